/*
 * Shows the road's tasks in a popup, with the week's progress against its cap and the season time
 * left. Refresh does the main work: it runs on every opening and whenever the task system reports
 * a change, sorts the tasks, and hands each one to a pooled row. A row's Init derives its
 * progress, reward, colours and buttons from the task's state. Rows keep a reference to the window
 * so that one of their buttons can close it.
 */
#include "ui/pvp/pop_pvp_road_task.h"

#include <string>

#include "engine/base/text.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_rect.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/enums/screen_names.h"
#include "game/engagement/task.h"
#include "game/engagement/task_system.h"
#include "game/items/rewards/reward.h"
#include "game/modes/pvp/pvp_system.h"
#include "game/progression/player_system.h"
#include "game/startup/common_system.h"
#include "ui/character/item_prefab.h"
#include "ui/character/wz_message.h"
#include "ui/pvp/season_time_left.h"

namespace Game::UI {

TORVEX_TYPE(PvpRoadTaskPrefab, Component, yBtn, gBtn, bBtn, finishColor, cantColor, finishCountText, nameText,
            sliderText, slider, itemPrefab, finishObj, cantGetObj);
TORVEX_TYPE(PopPVPRoadTask, PopPanel, closeBtn, leftText, sliderText, slider, trans, taskPrefab, color1, color2);

using GameObjectEx::ShowIfOrHide;

namespace {

// Keeps six characters of the colour's text after skipping the first, and puts its own # in front,
// so anything beyond those six is dropped from the tag.
std::string Coloured(const Color& color, int value) {
    return Format("<color={0}>{1}</color>", Format("#{0}", color.ToString().substr(1, 6)), value);
}

// A task without a reward, or whose reward holds no bundle, yields an empty list, which callers
// can test instead of checking pointers.
ItemShows RewardRows(const Task& task) {
    const Ptr<Reward> bundle = task.reward() ? task.reward()->reward() : nullptr;
    return bundle ? bundle->GetAllItemShow() : ItemShows{};
}

}  // namespace

// A row

Ref<PvpRoadTaskPrefab> PvpRoadTaskPrefab::Allocate(std::string_view name) {
    return PoolableUtil::AllocatePrefab<PvpRoadTaskPrefab>(name);
}

// Handlers are added here and not in Init, because Init runs again on every refresh and would
// stack a further handler each time. They read the row's current task when clicked.
void PvpRoadTaskPrefab::OnCreated() {
    yBtn->onClick.Add(Bind(this, &PvpRoadTaskPrefab::OnYBtn));
    gBtn->onClick.Add(Bind(this, &PvpRoadTaskPrefab::OnGBtn));
    bBtn->onClick.Add(Bind(this, [] { WzMessage::ShowMsgById("pvptask09", 1, NotifyType::Top, NotifySubType::Red); }));
}

void PvpRoadTaskPrefab::SetTrans(const Ref<SceneObject>& trans) {
    GameObjectEx::SetParentZero(&Owner(), trans);
}

void PvpRoadTaskPrefab::Init(const Ptr<Task>& shown, const Ref<PopPVPRoadTask>& window) {
    task = shown;
    popPVPRoad = window;
    const TaskData& data = *shown->data();
    nameText->SetText(ToLocalizationText(data.require));

    // The progress arrives as text: "3/10" gives curCount 3 and needCount 10. Without a slash
    // needCount stays 0.
    const std::vector<std::string> progress = Split(shown->taskAsk(), '/');
    curCount = progress.empty() ? 0 : ToInt(Value(progress[0]));
    needCount = progress.size() < 2 ? 0 : ToInt(Value(progress[1]));
    // For a rank task the current value comes from the player's record instead of the text, as the
    // number behind the rank enum. With no record it counts as R1.
    if (data.subType == TaskSubType::ReachPVPRank) {
        const Ptr<PlayerP2PData>& record = PVPSystem::Instance().pvpPlayerData;
        curCount = static_cast<int>(record ? record->rank : PVPRank::R1);
    }
    slider->SetMinValue(0);
    slider->SetMaxValue(static_cast<float>(needCount));
    slider->SetValue(static_cast<float>(curCount));
    sliderText->SetText(Format("{0}/{1}", curCount, needCount));

    const ItemShows rows = RewardRows(*shown);
    ShowIfOrHide(itemPrefab, !rows.empty());
    // Only the first reward row is drawn, even when the bundle holds several. An empty bundle
    // hides the item, and the item is then not touched again below.
    if (!rows.empty()) {
        itemPrefab->InitItemShow(rows.front(), Hint::PopNone);
        itemPrefab->SetItemCountText(std::to_string(rows.front()->count));
    }
    ShowIfOrHide(finishCountText, data.canReset);
    finishCountText->SetText(ToLocalizationTextFormat("pvptask08", shown->completeCount()));

    const bool isDone = shown->isDone();
    const bool isClaimed = shown->isReward();
    ShowIfOrHide(finishObj, isDone && !isClaimed);
    ShowIfOrHide(cantGetObj, isDone && isClaimed);
    // The three conditions exclude each other and cover every state, so exactly one button shows:
    // claim when done and unclaimed, close while unfinished, and a notice once claimed.
    ShowIfOrHide(yBtn, isDone && !isClaimed);
    ShowIfOrHide(gBtn, !isDone);
    ShowIfOrHide(bBtn, isDone && isClaimed);
    const Color color = isClaimed ? cantColor : finishColor;
    nameText->color = color;
    finishCountText->color = color;
    if (!rows.empty()) itemPrefab->SetGetImage(isClaimed);
}

void PvpRoadTaskPrefab::OnYBtn() {
    // The reward rows are read before GetReward runs, so the popup's contents do not depend on
    // what claiming does to the task.
    UIMgr::Pop(PopPanel::Create(PopName::PopGetItems, {RewardRows(*task)}), PopType::Now);
    task->GetReward();
}

void PvpRoadTaskPrefab::OnGBtn() {
    if (popPVPRoad) popPVPRoad->Close();
}

// The window

void PopPVPRoadTask::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    closeBtn->onClick.Add(Closer());
    TaskSystem::Instance().AddOnDoingTaskChangedListener(Bind(this, &PopPVPRoadTask::Refresh));
}

void PopPVPRoadTask::OnOpen(const Args& /*args*/) {
    timeSpan = SeasonTimeLeft();
    ShowSeasonTimeLeft(leftText, dayTask_);
    Refresh();
}

void PopPVPRoadTask::OnClose() {
    dayTask_.Stop();
}

// Makes three passes, one per group: claimable first, then unfinished, then claimed. Each pass
// keeps the incoming order within its group, and a task matches exactly one filter, so none is
// repeated or lost. Tasks in the states claimed, unfinished, claimable come out as claimable,
// unfinished, claimed. Tasks of other types are skipped.
std::vector<Ptr<Task>> PopPVPRoadTask::OrderForDisplay(const std::vector<Ptr<Task>>& tasks) {
    std::vector<Ptr<Task>> ordered;
    const auto add = [&](auto keep) {
        for (const Ptr<Task>& task : tasks) {
            if (task->data()->type == TaskType::PVPRoad && keep(*task)) ordered.push_back(task);
        }
    };
    add([](const Task& task) { return task.isDone() && !task.isReward(); });
    add([](const Task& task) { return !task.isDone(); });
    add([](const Task& task) { return task.isDone() && task.isReward(); });
    return ordered;
}

void PopPVPRoadTask::Refresh() {
    const Ptr<CommonData> common = CommonSystem::Instance().commonData;
    // Without the common data the cap is 0, and the slider's range is then empty.
    const int cap = common ? common->maxPVPRoadCount : 0;
    const int week = PlayerSystem::Instance().pvpRoadWeekCount();
    slider->SetMinValue(0);
    slider->SetMaxValue(static_cast<float>(cap));
    slider->SetValue(static_cast<float>(week));
    sliderText->SetText(Format("{0}/{1}", Coloured(color1, week), Coloured(color2, cap)));

    doingTaskList = TaskSystem::Instance().doingTaskList;
    curTaskList = OrderForDisplay(doingTaskList);
    // The row list grows but never shrinks. After 5 tasks drop to 3, all 5 rows remain, the last 2
    // hidden, ready for reuse at the next refresh.
    while (taskPrefabsList.size() < curTaskList.size()) {
        const Ref<PvpRoadTaskPrefab> row = PvpRoadTaskPrefab::Allocate(taskPrefab);
        row->SetTrans(&trans->Owner());
        taskPrefabsList.push_back(row);
    }
    for (std::size_t i = 0; i < taskPrefabsList.size(); ++i) {
        PvpRoadTaskPrefab& row = *taskPrefabsList[i];
        ShowIfOrHide(&row.Owner(), i < curTaskList.size());
        // Reused rows may have shown another task before, so each visible row is filled again in
        // full.
        if (i < curTaskList.size()) row.Init(curTaskList[i], this);
    }
}

}  // namespace Game::UI
