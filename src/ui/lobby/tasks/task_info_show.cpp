/*
 * Shows the details of one task and handles claiming its reward or swapping it for another.
 * TaskInfoRefresh is the entry: it stores the task and its reward in members, and the drawing
 * steps after it read them from there. A claim or a swap goes through TaskSystem, and a finished
 * swap comes back in OnRefreshed, which updates the panel's list and then draws the new task. An
 * activity task also starts a timer for its time left, which must be stopped when another task or
 * page takes over.
 */
#include "ui/lobby/tasks/task_info_show.h"

#include "engine/base/text.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "framework/ui/red_dot/red_dot_tree.h"
#include "game/data/config/task_data.h"
#include "game/data/enums/hint.h"
#include "game/data/enums/screen_names.h"
#include "game/data/enums/shop_enums.h"
#include "game/engagement/task.h"
#include "game/engagement/task_system.h"
#include "game/items/rewards/reward.h"
#include "ui/character/reward_list.h"
#include "ui/character/wz_message.h"
#include "ui/lobby/tasks/task_panel.h"

namespace Game::UI {

TORVEX_TYPE(TaskRequirePrefab, Component, requireText, taskRequiredNumText, taskRequireNumText, colorRed, colorGreen);
TORVEX_TYPE(TaskInfoShow, Component, taskName, taskDescribeText, moneyText, expText, taskRequirePrefabs, requireTrans,
            itemPrefabList, getBtn, refreshBtn, redDot, taskRequiredNumText, taskRequireNumText, color1, color2,
            dayText1, hourText1, minuteText1, monthText, dayText, leftText, hourAndMinuteText);

namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

constexpr float kActivityRefreshSeconds = 60;

// Only an unfinished daily or weekly task can be swapped, and not one whose row marks it as
// isAlwaysExist.
bool CanBeSwapped(const Task& task) {
    const TaskType type = task.data()->type;
    return (type == TaskType::EveryDay || type == TaskType::Weekly) && !task.isDone() && !task.data()->isAlwaysExist;
}

}  // namespace

void TaskRequirePrefab::Init(const std::string& require, const std::string& requiteed, const std::string& requireNum,
                             const Ref<SceneObject>& trans) {
    Owner().SetParent(trans, Keep::World);
    // The texts are compared as numbers: 3 of 5 is red, 5 of 5 green. As text, "10" would come
    // before "9".
    taskRequiredNumText->color = ToInt(requiteed) < ToInt(requireNum) ? colorRed : colorGreen;
    requireText->SetText(ToLocalizationText(require));
    taskRequiredNumText->SetText(requiteed);
    taskRequireNumText->SetText(Format("/{0}", requireNum));
    Show(taskRequiredNumText);
    Show(taskRequireNumText);
}

// Used for a requirement without progress. Init shows both numbers again when the line is reused.
void TaskRequirePrefab::HideText() {
    Hide(taskRequiredNumText);
    Hide(taskRequireNumText);
}

std::string TaskInfoShow::TabRedDot(TaskType type) {
    switch (type) {
        case TaskType::EveryDay:
            return "RedDotTask2";
        case TaskType::Activity:
            return "RedDotTask3";
        case TaskType::Weekly:
            return "RedDotTask5";
        case TaskType::Branch:
            return "RedDotTask6";
        default:
            // OnGetBtn takes the empty key as having no red dot to update.
            return {};
    }
}

void TaskInfoShow::OnCreated() {
    getBtn->onClick.Add(Bind(this, &TaskInfoShow::OnGetBtn));
    refreshBtn->onClick.Add(Bind(this, &TaskInfoShow::OnRefreshBtn));
}

// Expects a task with data, as both are used without a check. The members are set before the
// drawing steps run, since those take no arguments.
void TaskInfoShow::TaskInfoRefresh(const Ptr<Task>& task) {
    taskItem = task;
    // The timer may belong to an activity task shown before and would go on writing its time left.
    if (timeTask) timeTask->Stop();
    const TaskData& data = *task->data();
    taskDescribeText->SetText(ToLocalizationText(data.describe));
    taskName->SetText(ToLocalizationText(data.name));
    ShowIfOrHide(refreshBtn, CanBeSwapped(*task));

    reward = task->reward() ? task->reward()->reward() : nullptr;
    // A reward may lack gold or experience, or be missing altogether; the text then reads 0
    // instead of keeping the last task's amount.
    moneyText->SetText(std::to_string(reward && reward->demonGoldReward ? reward->demonGoldReward->gold : 0));
    expText->SetText(std::to_string(reward && reward->expReward ? reward->expReward->exp : 0));
    ShowIfOrHide(redDot, !task->isReward());
    itemShows = reward ? reward->GetAllItemShow() : ItemShows();

    InitTaskRequirePrefab();
    RewardItemRefresh();
    IsGetBtnShow();
    SetTextShowOrHide();
}

// Pairs requirements and progress by position. Two keys with the progress "3/5@1/1" give a first
// line of 3 of 5 and a second of 1 of 1. Prefabs beyond the number of keys are hidden, and keys
// beyond the prefabs are not shown.
void TaskInfoShow::InitTaskRequirePrefab() {
    const std::string& require = taskItem->data()->require;
    // An empty requirement is kept away from Split, so that the result has no keys.
    const std::vector<std::string> keys = require.empty() ? std::vector<std::string>() : Split(require, '@');
    const std::vector<std::string> progress = Split(taskItem->taskAsk(), '@');
    for (std::size_t i = 0; i < taskRequirePrefabs.size(); ++i) {
        const Ref<TaskRequirePrefab>& line = taskRequirePrefabs[i];
        if (i >= keys.size()) {
            Hide(line);
            continue;
        }
        // A progress text that is short or has no "/" shows the requirement without numbers.
        const std::vector<std::string> parts =
            i < progress.size() ? Split(progress[i], '/') : std::vector<std::string>();
        if (!parts.empty() && !parts[0].empty()) {
            line->Init(keys[i], parts[0], parts.size() > 1 ? parts[1] : "0", requireTrans);
        } else {
            line->requireText->SetText(ToLocalizationText(keys[i]));
            line->HideText();
        }
        Show(line);
        line->Owner().SetLocalScale(Vector3(1, 1, 0));
    }
}

void TaskInfoShow::RewardItemRefresh() {
    itemPrefabList->Show(itemShows, Hint::Sign);
}

void TaskInfoShow::IsGetBtnShow() {
    const bool isDone = taskItem->isDone();
    taskRequiredNumText->color = isDone ? color1 : color2;
    taskRequireNumText->color = isDone ? color1 : color2;
    // The claim is offered only between finishing the task and taking its reward.
    ShowIfOrHide(getBtn, isDone && !taskItem->isReward());
}

void TaskInfoShow::SetTextShowOrHide() {
    const bool isActivity = taskItem->data()->type == TaskType::Activity;
    for (const Ref<Text>& text : {dayText1, hourText1, minuteText1, monthText, dayText, leftText, hourAndMinuteText}) {
        ShowIfOrHide(text, isActivity);
    }
    // The other kinds have no time left to show, so no timer is started for them.
    if (!isActivity) return;

    // Written at once, because the timer calls its listener only after its interval.
    WriteActivityTimeLeft();
    monthText->SetText(TaskSystem::Instance().GetActivityTaskDurationTime());
    // The handle is about to be replaced, and a timer still running under it could no longer be
    // stopped from here.
    if (timeTask) timeTask->Stop();
    timeTask = TimeTask::Allocate(kActivityRefreshSeconds, 1, false)
                   ->AddEndListener(Bind(this, &TaskInfoShow::WriteActivityTimeLeft))
                   .Start();
}

// With 2 days, 3 hours and 5 minutes left, the day text is "2" and the other "3 : 5"; the numbers
// are not padded.
void TaskInfoShow::WriteActivityTimeLeft() {
    const TimeSpan left = TaskSystem::Instance().GetActivityTaskLeftTime();
    dayText->SetText(std::to_string(left.Days()));
    hourAndMinuteText->SetText(Format("{0} : {1}", left.Hours(), left.Minutes()));
}

void TaskInfoShow::OnGetBtn() {
    // Tests the task's state again at the click, so a reward already taken is not asked for twice.
    if (!taskItem || !taskItem->isDone() || taskItem->isReward()) return;
    // Holds on to the claimed task, so that the red dot below is the one of its kind even if
    // taskItem is replaced during the claim.
    const Ptr<Task> task = taskItem;
    Hide(redDot);
    UIMgr::Pop(PopPanel::Create(PopName::PopGetItems, {itemShows}), PopType::Now);
    task->GetReward();
    if (const std::string key = TabRedDot(task->data()->type); !key.empty()) RedDotTree::UpdateRedDot(key);
}

void TaskInfoShow::OnRefreshBtn() {
    if (!taskItem) return;
    const TaskType type = taskItem->data()->type;
    // Nothing is paid for a swap that has no other task to draw.
    if (!TaskSystem::Instance().CanRefreshTask(type)) return WzMessage::ShowMsgById("task_refresh_none");
    const Ptr<Task> task = taskItem;
    UIMgr::Pop(PopPanel::Create(PopName::PopAD, {ADType::AD_TaskRefresh})
                   .AddListener(Bind(this,
                                     [this, type, task] {
                                         // The swap waits for the popup's listener. The task and
                                         // its kind are captured at the click, so selecting
                                         // another row meanwhile does not change which task is
                                         // swapped.
                                         TaskSystem::Instance().RefreshOneDayOrWeakTask(
                                             type, task, Bind(this, &TaskInfoShow::OnRefreshed));
                                     })),
               PopType::Now);
}

// Calls RefreshDoingTask and not RefreshDoingTaskList, as the latter would also select the first
// row. The new task is drawn last and so is the one that stays on view.
void TaskInfoShow::OnRefreshed(const Ptr<Task>& task) {
    if (const Ref<TaskPanelView> panel = UIMgr::GetUI(UIName::Task) ? parentPanelView : nullptr) {
        panel->RefreshDoingTask();
        panel->RestartTween();
    }
    if (task) TaskInfoRefresh(task);
}

// Called when the parent panel closes and when it shows its finished state, since neither has a
// use for running timers.
void TaskInfoShow::StopTimers() {
    if (timeTask) timeTask->Stop();
    if (refreshTask) refreshTask->Stop();
}

void TaskInfoShow::OnParentPanelClose() {
    SubPanelView::OnParentPanelClose();
    StopTimers();
}

}  // namespace Game::UI
