/*
 * Shows the recruit tasks day by day, with claims for single tasks, for a whole day and for the
 * final reward. On opening, the window looks for a day with something to claim and otherwise takes
 * the current day; afterwards the day buttons choose. ShowDay loads the chosen day into the
 * window's fields, from which the task rows and reward icons are then drawn, so it has to run
 * first. A row handles its own claim and can send the player to the screen where its task is done.
 * Days count from 0 inside and from 1 on screen.
 */
#include "ui/popups/pop_recruit_task.h"

#include <algorithm>

#include "engine/base/text.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/log/game_log.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/ui/guide/guide_mgr.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/task_data.h"
#include "game/data/enums/hint.h"
#include "game/data/enums/player_enums.h"
#include "game/data/enums/screen_names.h"
#include "game/data/player/player_level_data.h"
#include "game/data/player/player_statistics_data.h"
#include "game/data/player/player_task_data.h"
#include "game/engagement/recruit_task_system.h"
#include "game/engagement/task.h"
#include "game/engagement/task_system.h"
#include "game/items/rewards/reward.h"
#include "game/modes/battle_mode_system.h"
#include "game/progression/level_system.h"
#include "game/progression/unlock_function_system.h"
#include "game/services/statistics_system.h"
#include "game/startup/audio_system.h"
#include "ui/character/item_prefab.h"
#include "ui/character/player_panel.h"
#include "ui/character/reward_list.h"
#include "ui/character/wz_message.h"
#include "ui/lobby/main_panel.h"
#include "ui/lobby/top_menu_panel.h"

namespace Game::UI {

TORVEX_TYPE(RecruitTaskItem, Component, finishColor, noFinishColor, lockColor, getBtn, btn1, btn2, text, requireText,
            requireCountText, rewardIcon, icons, countTexts, pop);
TORVEX_TYPE(PopRecruitTask, PopPanel, dayBtns, closeBtn, todayRewardBtn, lastGetRewardBtn, lastRewardBtn, infoBtn,
            todayRewardIcon, lastRewardIcon, lastRewardReceived, befoDayIcons, curDayIcons, affterDayIcons,
            selectDayIcons, scheduleIcons, finishIcons, dayTexts, curDayRewardText, lastRewardText1, lastRewardText2,
            text, text2, texts, texts2, todayColor, befoColor, affterColor, lockColor, unLockColor1, unLockColor2,
            unLockColor3, unLockColor4, recruitTaskItems, itemPrefabs);

namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

// Index of the fifth day, counted from 0.
constexpr int kLastDay = 4;
/// Past this level the modes screen is where battles start.
constexpr int kModesLevel = 110106;
/// The daily tasks open with this level.
constexpr int kDailyTasksLevel = 110105;
constexpr int kMapGuide = 401;
constexpr int kFirstChapter = 1;
constexpr int kDealShopGoldTab = 2;

// A level without a record counts as not passed.
bool IsPassed(int levelId) {
    const Ptr<PlayerLevelData> record = LevelSystem::Instance().GetPlayerLevelData(levelId);
    return record && record->isPass;
}

void ShowGranted(const ItemShows& rows) {
    UIMgr::Pop(PopPanel::Create(PopName::PopGetItems, {rows}), PopType::Now);
}

void ToastRed(std::string_view key) {
    WzMessage::ShowMsgById(key, 1, NotifyType::Top, NotifySubType::Red);
}

void OpenLobbyPanel(UIName name, UISubPage page) {
    if (TopMenuPanelView::topMenuPanelView) TopMenuPanelView::topMenuPanelView->OpenPanel(name, page);
}

void CloseLobbyViews() {
    if (PlayerPanelView::staticView) PlayerPanelView::staticView->CloseUI();
    if (MainPanelView::staView) UIMgr::CloseUI(UIName::Main);
}

void OpenLevelChoice() {
    UIMgr::OpenUI(UIName::LevelChose, true, {BattleMode::BattleMode_Main});
}

// A missing reward gives an empty list, so callers can loop over the result without a check.
ItemShows RowsOf(const Ptr<Reward>& reward) {
    return reward ? reward->GetAllItemShow() : ItemShows();
}

// An empty list counts as done, because all_of is true for no elements; a null task makes the day
// unfinished.
bool AllTasksDone(const RecruitTask& day) {
    return std::ranges::all_of(day.taskList, [](const Ptr<Task>& task) { return task && task->isDone(); });
}

}  // namespace

// A task row

void RecruitTaskItem::OnCreated() {
    getBtn->onClick.Add(Bind(this, &RecruitTaskItem::OnGetBtn));
    btn1->onClick.Add(Bind(this, [this] {
        if (!itemshow.empty()) ShowItemInfo(itemshow.front());
    }));
    btn2->onClick.Add(Bind(this, &RecruitTaskItem::OpenPanel));
}

// Fills a row that is reused when another day is chosen, so icons and buttons are set both ways,
// shown or hidden. The open flag touches only the text colour and the progress count; the buttons
// follow the task's own state. The task must not be null, which SetTaskList checks.
void RecruitTaskItem::Init(const Ptr<Task>& shown, bool open, int curday, int /*selectDay*/) {
    task = shown;
    isOpen = open;
    index = curday;
    itemshow = shown->reward() ? RowsOf(shown->reward()->reward()) : ItemShows();
    requireText->SetText(ToLocalizationText(shown->data()->require));

    // A progress text without "/" reads as not reached.
    const std::string progress = shown->taskAsk();
    // "3/5" splits into 3 and 5 and takes noFinishColor; "5/5" is no longer below and takes
    // finishColor.
    const std::vector<std::string> parts = Split(progress, '/');
    const bool isBelow = parts.size() < 2 || ToInt(parts[0]) < ToInt(parts[1]);
    requireCountText->SetText(progress);
    requireCountText->color = isBelow ? noFinishColor : finishColor;

    // With two rewards and three icons, the third icon is hidden. countTexts may be shorter than
    // icons, hence its separate bound.
    for (std::size_t i = 0; i < icons.size(); ++i) {
        const bool hasRow = i < itemshow.size();
        ShowIfOrHide(icons[i], hasRow);
        if (i < countTexts.size()) ShowIfOrHide(countTexts[i], hasRow);
        if (!hasRow) continue;
        icons[i]->sprite = itemshow[i]->GetSprite();
        if (i < countTexts.size()) countTexts[i]->SetText(Format("*{0}", itemshow[i]->count));
    }

    // A task moves through three marks: btn2 while it is not done, getBtn when it is done but
    // unclaimed, and rewardIcon once it is claimed.
    ShowIfOrHide(getBtn, shown->isDone() && !shown->isReward());
    ShowIfOrHide(rewardIcon, shown->isReward());
    // The way to the task stands where the claim will stand once it is done.
    ShowIfOrHide(btn2, !shown->isDone());
    ShowIfOrHide(requireCountText, open && !shown->isDone());
    text->color = open ? kWhite : lockColor;
}

// The row switches its own marks, since the window does not call Init again after a claim. The
// pop-up uses the list stored by Init, so it shows the items the row displayed.
void RecruitTaskItem::OnGetBtn() {
    // The marks follow a claim that is allowed, and only then.
    if (!task || !task->isDone() || task->isReward()) return;
    task->GetReward();
    Hide(requireCountText);
    Hide(getBtn);
    Show(rewardIcon);
    ShowGranted(itemshow);
}

void RecruitTaskItem::ShowItemInfo(const Ptr<ItemShow>& itemShow) {
    UIMgr::Pop(PopPanel::Create(PopName::PopItemBaseInfo, {itemShow}).SetBlur(true), PopType::Now);
}

void RecruitTaskItem::CloseWindow() {
    if (pop) pop->Close();
}

// Sends the player to the screen that suits the task's kind. Locks are checked before CloseWindow,
// so a refusal leaves the window open with a toast. Kinds without a case do nothing.
void RecruitTaskItem::OpenPanel() {
    if (!task) return;
    const UnlockFunctionSystem& unlocks = UnlockFunctionSystem::Instance();
    switch (task->data()->subType) {
        case TaskSubType::CollectItems:
        case TaskSubType::KillMonsters:
        case TaskSubType::UseWeaponKillMonster:
        case TaskSubType::KillMonstersInTime:
        case TaskSubType::Clearance:
        case TaskSubType::KillMonsterByMode:
        case TaskSubType::KillMonsterInLevel:
        case TaskSubType::PickSceneSupply:
            // Once kModesLevel is passed, the modes screen opens. Before that the guide decides:
            // unfinished, it gives a toast; finished, the lobby views close and the level choice
            // of the main mode opens.
            if (IsPassed(kModesLevel)) {
                CloseWindow();
                return OpenLobbyPanel(UIName::ModeChose, UISubPage::None);
            }
            if (!GuideMgr::IsGuideDone(kMapGuide)) return ToastRed("uisk02");
            CloseLobbyViews();
            CloseWindow();
            return OpenLevelChoice();
        case TaskSubType::SignByMonth:
            CloseWindow();
            return OpenLobbyPanel(UIName::SignIn, UISubPage::Activity);
        case TaskSubType::CompleteEveryDayTask:
            if (!IsPassed(kDailyTasksLevel)) return ToastRed("recruit07");
            CloseWindow();
            return OpenLobbyPanel(UIName::Task, UISubPage::None);
        case TaskSubType::PetStrengthen:
        case TaskSubType::PetSeek:
        case TaskSubType::PetRename:
            if (!unlocks.IsUnlockFunction(FunctionName::Pet)) return ToastRed("recuittips129");
            CloseWindow();
            return OpenLobbyPanel(UIName::Pet, UISubPage::None);
        case TaskSubType::GetScoreInTown:
            // The tower has to be unlocked in the first chapter; it is opened by its own call
            // instead of by a screen name.
            if (!BattleModeSystem::Instance().IsUnlockBattleMode(kFirstChapter, BattleMode::BattleMode_Tower)) {
                return ToastRed("recuittips125");
            }
            CloseWindow();
            if (TopMenuPanelView::topMenuPanelView) TopMenuPanelView::topMenuPanelView->OpenTower();
            return;
        case TaskSubType::GetLevelGift:
            CloseWindow();
            return OpenLobbyPanel(UIName::SignIn, UISubPage::levelReward);
        case TaskSubType::UseGodSkill:
            if (!unlocks.IsUnlockFunction(FunctionName::Pet)) return ToastRed("recuittips129");
            CloseWindow();
            CloseLobbyViews();
            if (IsPassed(kModesLevel)) return OpenLobbyPanel(UIName::ModeChose, UISubPage::None);
            return OpenLevelChoice();
        case TaskSubType::GetHellWayCount:
            CloseWindow();
            return OpenLobbyPanel(UIName::HellWay, UISubPage::None);
        case TaskSubType::GetVipCount:
            CloseWindow();
            return OpenLobbyPanel(UIName::SignIn, UISubPage::Vip);
        case TaskSubType::GetAchievementCount:
            CloseWindow();
            return OpenLobbyPanel(UIName::Summary, UISubPage::PlayerAchievement);
        case TaskSubType::GetFreeSoulFragment:
            if (!unlocks.IsUnlockFunction(FunctionName::DealShop)) return ToastRed("recuittips127");
            CloseWindow();
            if (TopMenuPanelView::topMenuPanelView) {
                TopMenuPanelView::topMenuPanelView->OpenDealShop(UISubPage::GoldPackage, kDealShopGoldTab);
            }
            return;
        default:
            return;
    }
}

// The window

int PopRecruitTask::CurDayOf(int gameTime) {
    // A gameTime of 1 gives index 0, 4 gives 3, and 5 or more stays at 4. For 0 the result is held
    // at 0 instead of -1, which also covers a missing statistics record.
    return gameTime > kLastDay ? kLastDay : std::max(gameTime - 1, 0);
}

void PopRecruitTask::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    for (std::size_t i = 0; i < dayBtns.size(); ++i) {
        // i is captured by value, so each button keeps its own zero-based day.
        dayBtns[i]->onClick.Add(Bind(this, [this, i] { OnBtn(static_cast<int>(i)); }));
    }
    closeBtn->onClick.Add(Closer());
    todayRewardBtn->onClick.Add(Bind(this, &PopRecruitTask::OnTodayRewardBtn));
    lastGetRewardBtn->onClick.Add(Bind(this, &PopRecruitTask::OnlastGetRewardBtn));
    lastRewardBtn->onClick.Add(Bind(this, &PopRecruitTask::OnLastRewardBtn));
    infoBtn->onClick.Add(Bind(this, &PopRecruitTask::OnInfoBtn));
    for (const Ref<RecruitTaskItem>& row : recruitTaskItems)
        row->pop = this;
}

void PopRecruitTask::OnOpen(const Args& /*args*/) {
    AudioSystem::PlayAudio("us_xinshou");
    // Leaves befoDay counted from 1, with 0 meaning that no day was found; it is turned into an
    // index further down.
    OpenBefoInfo();
    recruitTaskList = RecruitTaskSystem::Instance().recruitTaskList;
    const Ptr<PlayerStatisticsData> statistics = StatisticsSystem::Instance().playerStatisticsData();
    curDay = CurDayOf(statistics ? statistics->gameTime : 0);
    SetDayItemIcon();

    // From here befoDay is an index: 3 becomes 2, and 0 falls back to curDay. The clamp below fits
    // it to a shorter list, so curDay 4 with three days gives 2.
    befoDay = befoDay > 0 ? befoDay - 1 : curDay;
    // Without days only the day marks are drawn, as the clamp and ShowDay need at least one entry.
    if (recruitTaskList.empty()) return;
    befoDay = std::min(befoDay, static_cast<int>(recruitTaskList.size()) - 1);
    SetSelectIcon(befoDay);
    ShowDay(befoDay);
    SetTaskList(true);
    SetRewardItem();
    SetTextColor(true);
    curDayRewardText->SetText(ToLocalizationTextFormat("recruit02", befoDay + 1));
    ShowLastReward();
    for (std::size_t i = 0; i < finishIcons.size(); ++i) {
        ShowIfOrHide(finishIcons[i], i < recruitTaskList.size() && AllTasksDone(*recruitTaskList[i]));
    }
}

// Finds the day to open on. The first finished but unclaimed recruit task decides; failing that,
// the first day whose tasks are all done while its own reward is untaken. It reads the system's
// list directly, because OnOpen fills recruitTaskList only afterwards.
void PopRecruitTask::OpenBefoInfo() {
    befoDay = 0;
    TaskSystem& taskSystem = TaskSystem::Instance();
    for (const Ptr<PlayerTaskData>& row : taskSystem.GetTaskCompleted()) {
        const Ptr<TaskData> data = taskSystem.GetTaskDataById(row->taskId);
        if (data && data->type == TaskType::Recruit && row->isDone && !row->isGetReward) {
            befoDay = taskSystem.GetTaskDaysIndex(row->taskId);
            break;
        }
    }
    if (befoDay > 0) return;

    const std::vector<Ptr<RecruitTask>>& days = RecruitTaskSystem::Instance().recruitTaskList;
    // Comparing k + 1 with the size avoids subtracting from an unsigned zero when the list is
    // empty. The last day is not examined: of five days, indexes 0 to 3 are.
    for (std::size_t k = 0; k + 1 < days.size(); ++k) {
        if (AllTasksDone(*days[k]) && !days[k]->isReward()) {
            befoDay = static_cast<int>(k) + 1;
            return;
        }
    }
}

// The length of befoDayIcons sets how many days are drawn; the other lists may be shorter, so each
// has its own bound. With curDay 2, days 0 and 1 are past, 2 is today, and 3 and 4 lie ahead.
void PopRecruitTask::SetDayItemIcon() {
    for (std::size_t i = 0; i < befoDayIcons.size(); ++i) {
        const int day = static_cast<int>(i);
        if (i < curDayIcons.size()) ShowIfOrHide(curDayIcons[i], day == curDay);
        ShowIfOrHide(befoDayIcons[i], day < curDay);
        if (i < affterDayIcons.size()) ShowIfOrHide(affterDayIcons[i], day > curDay);
        if (i < dayTexts.size()) {
            dayTexts[i]->SetText(ToLocalizationTextFormat("signin09", day + 1));
            dayTexts[i]->color = day == curDay ? todayColor : day < curDay ? befoColor : affterColor;
        }
        if (i < scheduleIcons.size()) ShowIfOrHide(scheduleIcons[i], day < curDay);
    }
}

void PopRecruitTask::SetSelectIcon(int day) {
    for (std::size_t i = 0; i < selectDayIcons.size(); ++i)
        ShowIfOrHide(selectDayIcons[i], static_cast<int>(i) == day);
}

// Needs a valid index, since at throws on any other: OnOpen clamps it and OnBtn returns early.
// Only the day's claim button and taken mark are drawn here; the rows and reward icons wait for
// SetTaskList and SetRewardItem, which read the fields set here.
void PopRecruitTask::ShowDay(int day) {
    recruitTask = recruitTaskList.at(static_cast<std::size_t>(day));
    tasks = recruitTask->taskList;
    rewardItemShows = RowsOf(recruitTask->reward);
    ShowIfOrHide(todayRewardBtn, AllTasksDone(*recruitTask) && !recruitTask->isReward());
    ShowIfOrHide(todayRewardIcon, recruitTask->isReward());
}

// Rows without a task are hidden, which also clears those left over from a longer day.
void PopRecruitTask::SetTaskList(bool open) {
    for (std::size_t i = 0; i < recruitTaskItems.size(); ++i) {
        const bool hasTask = i < tasks.size() && tasks[i];
        ShowIfOrHide(recruitTaskItems[i], hasTask);
        if (hasTask) recruitTaskItems[i]->Init(tasks[i], open, curDay, selectDay);
    }
}

void PopRecruitTask::SetRewardItem() {
    itemPrefabs->Show(rewardItemShows, Hint::Sign);
    // Every count is written, a single item's too.
    const std::vector<Ref<ItemPrefab>>& icons = itemPrefabs->Icons();
    // Stops at the shorter list, as the icons and the rewards need not match in number.
    for (std::size_t i = 0; i < icons.size() && i < rewardItemShows.size(); ++i) {
        icons[i]->SetItemCountText(std::to_string(rewardItemShows[i]->count));
    }
}

void PopRecruitTask::SetTextColor(bool open) {
    for (const Ref<Text>& caption : texts)
        caption->color = open ? unLockColor1 : lockColor;
    for (const Ref<Text>& caption : texts2)
        caption->color = open ? unLockColor3 : lockColor;
    curDayRewardText->color = open ? unLockColor2 : lockColor;
    text->color = open ? unLockColor4 : lockColor;
    text2->color = open ? unLockColor4 : lockColor;
}

// Reads the state anew from the system, so it serves both on opening and after the last claim.
void PopRecruitTask::ShowLastReward() {
    const RecruitTaskSystem& system = RecruitTaskSystem::Instance();
    ShowIfOrHide(lastGetRewardBtn, system.CanReceiveLastReward());
    ShowIfOrHide(lastRewardText1, !system.isCompleteAllTask());
    ShowIfOrHide(lastRewardText2, !system.isCompleteAllTask());
    lastRewardReceived->SetActive(system.HaveLastReward());
    GameLog::LogFormat("新兵任务第六天按钮显隐：{0}", system.HaveLastReward());
}

// A button beyond the list is ignored. A day still ahead can be viewed but is drawn locked: with
// curDay 2, index 3 gives open false, while 0 to 2 give true. ShowDay must come before SetTaskList
// and SetRewardItem, or they would draw the previous day.
void PopRecruitTask::OnBtn(int day) {
    if (day >= static_cast<int>(recruitTaskList.size())) return;
    selectDay = day + 1;
    curDayRewardText->SetText(ToLocalizationTextFormat("recruit02", day + 1));
    ShowDay(day);
    const bool open = curDay >= day;
    SetTaskList(open);
    SetTextColor(open);
    SetRewardItem();
    SetSelectIcon(day);
}

void PopRecruitTask::OnTodayRewardBtn() {
    if (!recruitTask) return;
    // The taken mark follows a claim that paid.
    recruitTask->GetReward(Bind(this, [this](const ItemShows& rows) {
        // Switched directly, because a claim does not run ShowDay again.
        Hide(todayRewardBtn);
        Show(todayRewardIcon);
        ShowGranted(rows);
    }));
}

// The final reward's button and marks are refreshed in the callback, so they show the state after
// the claim.
void PopRecruitTask::OnlastGetRewardBtn() {
    RecruitTaskSystem::Instance().GetTheLastReward(Bind(this, [this](const ItemShows& rows) {
        ShowLastReward();
        ShowGranted(rows);
    }));
}

// Previews the final reward without claiming it: a reward is built from the data to list its
// items, and the first one opens in the information pop-up. Missing data or an empty list leaves
// the tap without effect.
void PopRecruitTask::OnLastRewardBtn() {
    const Ptr<RecruitTaskData> last = RecruitTaskSystem::Instance().GetRecruitTaskData(RecruitTaskSystem::kFinalId);
    if (!last) return;
    const ItemShows rows = RowsOf(Reward::CreateReward(last->reward, RewardFrom::Recruit));
    if (rows.empty()) return;
    UIMgr::Pop(PopPanel::Create(PopName::PopItemBaseInfo, {rows.front()}), PopType::Now);
}

void PopRecruitTask::OnInfoBtn() {
    UIMgr::Pop(PopPanel::Create(PopName::PopCountInfoShow, {UIName::Main, Hint::RecruitTask}), PopType::Now);
}

}  // namespace Game::UI
