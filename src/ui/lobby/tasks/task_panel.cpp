/*
 * Runs the task screen: four tabs with lists of tasks, and a conquer page beside them. For a task
 * tab, BuildList sorts the tasks of the kind into curTaskList, RefreshRows puts them on reusable
 * rows, and ShowFirstTaskInfo selects the first row or shows the finished state; they must run in
 * that order, each reading what the one before left. curType holds the tab's kind, or
 * kConquerPage. Changes reported by TaskSystem rebuild the list at any time, but touch the details
 * only while a task page is on view.
 */
#include "ui/lobby/tasks/task_panel.h"

#include <array>

#include "engine/animation/tween_animation.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/enumeration.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/time/daily.h"
#include "framework/core/time/time_task.h"
#include "framework/core/time/time_util.h"
#include "framework/ui/panels/ui_mgr.h"
#include "framework/ui/pictures/render_texture_mgr.h"
#include "framework/ui/red_dot/red_dot_tree.h"
#include "game/data/config/common_data.h"
#include "game/data/config/task_data.h"
#include "game/data/enums/screen_names.h"
#include "game/engagement/task.h"
#include "game/engagement/task_system.h"
#include "game/startup/common_system.h"
#include "game/startup/setting_system.h"
#include "ui/character/wz_message.h"
#include "ui/lobby/tasks/task_conquer.h"
#include "ui/lobby/tasks/task_info_show.h"
#include "ui/lobby/top_menu_panel.h"
#include "ui/showcase/stage_picture.h"
#include "ui/showcase/ui3d_characters.h"
#include "ui/showcase/ui3d_npc_system.h"

namespace Game::UI {

TORVEX_SCREEN(Task, everyDayTastBtn, activityTastBtn, weeklyBtn, extensionBtn, conquerBtn, selctImageList, textList,
              selectColor, nomorColor, counquerSelect, counquerText, task, conquer, leftObj, taskPrefab,
              taskPrefabTrans, taskInfoShow, taskFinishImage, showFinishText, task_Counquer, taskRawImage, tween,
              tweens);
TORVEX_TYPE(TaskPrefab, Component, bg, taskImage, selectImage, image1, finishImage, taskTypeText, taskNameText,
            doingText, rewardText, finishText, prefabBtn, selectDoingColor, selectColor, finishColor, rewardColor,
            nomorColor, typeList);

namespace {

/// The picture of the character behind the tasks.
constexpr char kNpcTexture[] = "TaskPanelView";

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

/// The kinds of the four task tabs, in the order of their highlights and labels.
constexpr std::array kTabKinds{TaskType::EveryDay, TaskType::Activity, TaskType::Weekly, TaskType::Branch};
// The activity status under which its tasks are shown; with any other, the tab shows its finished
// state.
constexpr int kActivityOpen = 1;
constexpr int kDaysOfWeek = 7;

void SayNoNetworkTime() {
    WzMessage::ShowMsgById("extips59", 1, NotifyType::Top, NotifySubType::Red);
}

/// The kind that an opening argument names, when its text is a kind's name.
std::optional<TaskType> KindNamed(const Args& args) {
    if (args.empty()) return std::nullopt;
    const std::string text = args.at(0).ToString();
    for (const auto& member : EnumTypeOf<TaskType>().Members()) {
        if (member.name == text) return static_cast<TaskType>(member.value);
    }
    return std::nullopt;
}

// Pads to two digits, so 7 becomes "07".
std::string TwoDigits(int value) {
    return Format("{0:D2}", value);
}

}  // namespace

// Rows

Ref<TaskPrefab> TaskPrefab::Allocate(std::string_view name) {
    return PoolableUtil::AllocatePrefab<TaskPrefab>(name);
}

void TaskPrefab::OnCreated() {
    prefabBtn->onClick.Add(Bind(this, &TaskPrefab::OnSlect));
}

void TaskPrefab::TaskPrefabShow(const Ref<SceneObject>& trans) {
    Owner().SetParent(trans, Keep::Local);
    Owner().SetLocalPosition(Vector3(0, 0, 0));
    // Rows are created in list order, so placing each new one last keeps the order on screen equal
    // to that of the list.
    Owner().MoveToLastSibling();
}

// Rows are reused, so everything that depends on the task is written again here, and the row,
// hidden by RefreshRows, is shown at the end.
void TaskPrefab::TaskInit(const Ptr<Task>& task, const Ref<TaskInfoShow>& taskInfo,
                          const Ref<TaskPanelView>& taskPanelView) {
    taskItem = task;
    taskInfoShow = taskInfo;
    taskPanel = taskPanelView;
    const auto kind = static_cast<std::size_t>(task->data()->type);
    // The kind's number is the index into typeList; a kind beyond its end gets an empty label.
    taskTypeText->SetText(kind < typeList.size() ? ToLocalizationText(typeList[kind]) : std::string());
    taskNameText->SetText(ToLocalizationText(task->data()->name));
    SetItemColor();
    SetTextShow();
    Show(this);
}

// Follows the task now on the row, so the key changes when the row is reused.
std::string TaskPrefab::redKey() const {
    return taskItem ? std::to_string(taskItem->data()->ID) : std::string();
}

void TaskPrefab::SetColor(Color color) {
    taskImage->color = color;
    taskTypeText->color = color;
    taskNameText->color = color;
    bg->color = color;
}

void TaskPrefab::SetItemColor() {
    // Only a finished task with an unclaimed reward stands out; tasks in progress and claimed ones
    // share the normal color.
    SetColor(taskItem && taskItem->isDone() && !taskItem->isReward() ? rewardColor : nomorColor);
}

void TaskPrefab::SetTextShow() {
    // Everything is hidden first, because a reused row still shows the state of its former task.
    Hide(rewardText);
    Hide(doingText);
    Hide(finishText);
    Hide(finishImage);
    if (!taskItem->isDone()) {
        Show(doingText);
    } else if (taskItem->isReward()) {
        Show(finishText);
        Show(finishImage);
    } else {
        Show(rewardText);
    }
}

void TaskPrefab::OnSlect() {
    // The old selection has to be cleared first: in the other order, the pass over the rows would
    // find this one selected and clear it too.
    SelectedImageHide();
    SelectImageShow();
    if (taskPanel) taskPanel->RestartTween();
}

// Selects like a click but without restarting the tweens; SelectTaskBtn does that itself once the
// list is built.
void TaskPrefab::OnFirst() {
    SelectedImageHide();
    SelectImageShow();
}

void TaskPrefab::SelectedImageHide() {
    if (!taskPanel) return;
    for (const Ref<TaskPrefab>& row : taskPanel->GetTaskPrefabList()) {
        if (!row || !row->isSelect) continue;
        row->isSelect = false;
        Hide(row->selectImage);
        // Brings back the color for the task's state, which the selection color had covered.
        row->SetItemColor();
    }
}

void TaskPrefab::SelectImageShow() {
    isSelect = true;
    SetColor(selectColor);
    Show(selectImage);
    image1->color = selectColor;
    // This is where a selection reaches the details on the right side.
    if (taskInfoShow) taskInfoShow->TaskInfoRefresh(taskItem);
    if (!taskItem->isDone()) doingText->color = nomorColor;
}

// The panel

void TaskPanelView::OnInit(const PanelInfo& info) {
    PanelView::OnInit(info);
    TaskPanelViewComponent& view = Widgets();
    view.everyDayTastBtn->onClick.Add(Bind(this, [this] {
        // Without network time the daily tab does not open, and the page on view stays.
        if (!TimeUtil::isGetNetTime) return SayNoNetworkTime();
        OnTaskTab(TaskType::EveryDay);
    }));
    view.activityTastBtn->onClick.Add(Bind(this, [this] { OnTaskTab(TaskType::Activity); }));
    view.weeklyBtn->onClick.Add(Bind(this, [this] { OnTaskTab(TaskType::Weekly); }));
    view.extensionBtn->onClick.Add(Bind(this, [this] { OnTaskTab(TaskType::Branch); }));
    // OnConquerBtn loads the page and clears the four task tabs; ShowConquerPage then makes it
    // visible and sets curType.
    view.conquerBtn->onClick.Add(Bind(this, [this] {
        OnConquerBtn();
        ShowConquerPage();
    }));
    // Registered once for the panel and not removed on hiding, so the handler also runs while the
    // panel is hidden and has to check for that.
    TaskSystem::Instance().AddOnDoingTaskChangedListener(Bind(this, &TaskPanelView::RefreshDoingTaskList));
    SettingSystem::Instance().onSetChanged.Add(
        Bind(this, [](SettingItem item) { StagePicture::OnSquareSetChanged(kNpcTexture, item); }));
}

// Opens on the tab of the kind named in the arguments, or else on the conquer page.
void TaskPanelView::OnOpen(const Args& args) {
    PanelView::OnOpen(args);
    isShowing_ = true;
    RenderTextureMgr::AllocateRenderTexture(kNpcTexture, UI3DNpcSystem::Instance().lightCamera,
                                            StagePicture::kSquareSide, StagePicture::kSquareSide, 0,
                                            {Widgets().taskRawImage});
    UIMgr::OpenUI(UIName::TopMenu, true);
    doingTaskList = TaskSystem::Instance().doingTaskList;
    // Comes before the conquer page's Init, which turns the vigor item of the top bar on again.
    if (TopMenuPanelView::topMenuPanelView) TopMenuPanelView::topMenuPanelView->HideAllItem();

    // The top bar and the recruit window pass a page of another screen; only Weekly and Activity also name a kind.
    const std::optional<TaskType> kind = KindNamed(args);
    if (!kind) {
        Widgets().task_Counquer->Init(this);
        curType = kConquerPage;
        ShowConquerPage();
        return;
    }

    // Set directly and not through SelectTaskBtn, which does nothing when the kind is already the
    // current one; opening has to rebuild the list in any case.
    curType = *kind;
    ShowSelectBtn();
    BuildList(curType);
    RefreshRows();
    ShowFirstTaskInfo();
    // Only a notice: unlike the daily button, opening with a kind goes on without network time.
    if (!TimeUtil::isGetNetTime) SayNoNetworkTime();
    Hide(Widgets().conquer);
    Show(Widgets().task);
}

void TaskPanelView::OnHideComplete(UICloseMode closeMode) {
    PanelView::OnHideComplete(closeMode);
    isShowing_ = false;
    // With the kind reset, the next press of any task tab counts as a change and rebuilds its
    // list.
    curType = kConquerPage;
    ShowSelectBtn();
    // The countdown would otherwise go on writing to a hidden panel every second.
    StopFinishTask();
    if (const Ref<UI3DNpc>& npc = UI3DNpcSystem::Instance().npcLight) npc->StopTimeTask();
}

// The list is ready before the task page is shown. The lines after SelectTaskBtn run even when the
// kind is unchanged.
void TaskPanelView::OnTaskTab(TaskType type) {
    TaskPanelViewComponent& view = Widgets();
    SelectTaskBtn(type);
    if (TopMenuPanelView::topMenuPanelView) TopMenuPanelView::topMenuPanelView->HideAllItem();
    Show(view.task);
    Hide(view.conquer);
    Hide(view.counquerSelect);
    view.counquerText->color = view.nomorColor;
}

void TaskPanelView::ShowConquerPage() {
    TaskPanelViewComponent& view = Widgets();
    // Leaving the former kind here lets its tab be pressed again later, as SelectTaskBtn ignores
    // the current kind.
    curType = kConquerPage;
    Hide(view.task);
    Show(view.conquer);
    Show(view.counquerSelect);
    StopFinishTask();
    view.counquerText->color = view.selectColor;
}

void TaskPanelView::OnConquerBtn() {
    TaskPanelViewComponent& view = Widgets();
    view.task_Counquer->Init(this);
    for (const Ref<Text>& label : view.textList)
        label->color = view.nomorColor;
    for (const Ref<Image>& highlight : view.selctImageList)
        Hide(highlight);
}

void TaskPanelView::SelectTaskBtn(TaskType taskType) {
    // Pressing the current tab again keeps the selected row and does not replay the tweens.
    if (taskType == curType) return;
    curType = taskType;
    ShowSelectBtn();
    BuildList(curType);
    RefreshRows();
    ShowFirstTaskInfo();
    RestartTween();
}

void TaskPanelView::RestartTween() {
    TaskPanelViewComponent& view = Widgets();
    if (view.tween) view.tween->Restart();
    for (const Ref<TweenAnimation>& animation : view.tweens) {
        if (animation) animation->Restart();
    }
}

void TaskPanelView::ShowSelectBtn() {
    TaskPanelViewComponent& view = Widgets();
    // Marks the tab whose kind equals curType. The images and labels are bounded separately, so
    // either list may be shorter than the tabs.
    for (std::size_t i = 0; i < kTabKinds.size(); ++i) {
        const bool isChosen = kTabKinds[i] == curType;
        if (i < view.selctImageList.size()) ShowIfOrHide(view.selctImageList[i], isChosen);
        if (i < view.textList.size()) view.textList[i]->color = isChosen ? view.selectColor : view.nomorColor;
    }
}

// Compares calendar dates, so the day changes at midnight and not at the reset hour.
bool TaskPanelView::IsClaimedToday(const Task& task, DateTime now) {
    return task.getTime().Date() == now.Date();
}

// Orders the tasks of a kind as claimable, in progress, claimed today. With A in progress, B
// claimable, C claimed yesterday and D claimed today, the result is B, A, D; C is dropped. The
// first two groups stay in members, because ShowFirstTaskInfo needs to know whether anything is
// still open.
void TaskPanelView::BuildList(TaskType type) {
    rewardTaskList.clear();
    notDoneTaskList.clear();
    std::vector<Ptr<Task>> claimed;
    // Read once, so all tasks are measured against the same day even around midnight.
    const DateTime now = TimeUtil::NetNow();
    for (const Ptr<Task>& task : doingTaskList) {
        if (!task || task->data()->type != type) continue;
        if (!task->isDone()) {
            notDoneTaskList.push_back(task);
        } else if (!task->isReward()) {
            rewardTaskList.push_back(task);
        } else if (IsClaimedToday(*task, now)) {
            claimed.push_back(task);
        }
    }
    curTaskList = rewardTaskList;
    curTaskList.insert(curTaskList.end(), notDoneTaskList.begin(), notDoneTaskList.end());
    curTaskList.insert(curTaskList.end(), claimed.begin(), claimed.end());
}

// Rows are kept and reused, never removed. With five rows and three tasks, rows 0 to 2 are filled
// and shown again while 3 and 4 stay hidden, so taskPrefabsList can be longer than curTaskList.
void TaskPanelView::RefreshRows() {
    TaskPanelViewComponent& view = Widgets();
    for (const Ref<TaskPrefab>& row : taskPrefabsList)
        Hide(row);
    for (std::size_t i = 0; i < curTaskList.size(); ++i) {
        if (i >= taskPrefabsList.size()) {
            const Ref<TaskPrefab> row = TaskPrefab::Allocate(view.taskPrefab);
            // Named by position, for the guides and the journeys.
            row->Owner().SetName(std::to_string(i));
            taskPrefabsList.push_back(row);
            row->TaskPrefabShow(view.taskPrefabTrans);
        }
        taskPrefabsList[i]->TaskInit(curTaskList[i], view.taskInfoShow, this);
    }
    // A row that was shown already keeps its badge until told that it shows another task.
    RedDotTree::UpdateRedDot("RedDotTask4");
}

void TaskPanelView::RefreshDoingTaskList() {
    RefreshDoingTask();
    // A change while the panel is hidden or on the conquer page leaves the right side, and its timer, alone.
    if (IsTaskPageShown()) ShowFirstTaskInfo();
}

// Takes the current list from TaskSystem and redraws the rows without selecting one; callers
// choose what the details show.
void TaskPanelView::RefreshDoingTask() {
    doingTaskList = TaskSystem::Instance().doingTaskList;
    BuildList(curType);
    RefreshRows();
}

bool TaskPanelView::IsTaskPageShown() const {
    return isShowing_ && curType != kConquerPage;
}

void TaskPanelView::ShowFirstTaskInfo() {
    TaskPanelViewComponent& view = Widgets();
    // Stops the old countdown first: it would overwrite the text of the new tab, and a second one
    // may be started below.
    StopFinishTask();
    const bool isActivityOpen = TaskSystem::Instance().GetActivityTaskInfo().status == kActivityOpen;
    const bool hasOpenTask = !rewardTaskList.empty() || !notDoneTaskList.empty();
    // Activity tasks stay on view when all are claimed, as long as the activity is open. The other
    // kinds need at least one unclaimed task; a list of only claimed ones gives the finished
    // state.
    const bool showsTask =
        curType == TaskType::Activity ? !curTaskList.empty() && isActivityOpen : !curTaskList.empty() && hasOpenTask;
    if (showsTask) {
        Show(view.taskInfoShow);
        // Shown before the selection, because OnFirst refreshes the details, and IsGetBtnShow
        // there has the last word on the button.
        Show(view.taskInfoShow->getBtn);
        Hide(view.taskFinishImage);
        Show(view.leftObj);
        // A first row surely exists here, as curTaskList is not empty and RefreshRows has made a
        // row for each of its tasks.
        taskPrefabsList.front()->OnFirst();
        return;
    }

    if (curType == TaskType::Activity || curType == TaskType::Branch) {
        // Branch tasks come back with the game's progress, not with a reset: there is no countdown.
        if (curType == TaskType::Activity) Hide(view.leftObj);
        view.showFinishText->SetText(ToLocalizationText("uits14"));
    } else {
        Hide(view.leftObj);
        // Written once now, as the timer first calls back after a second and the old text would
        // show until then.
        WriteCountdown();
        finishTask = TimeTask::Allocate(1, TimeTask::kForever, false)
                         ->AddEndListener(Bind(this, &TaskPanelView::WriteCountdown))
                         .Start();
    }
    ShowFinished();
}

void TaskPanelView::ShowFinished() {
    TaskPanelViewComponent& view = Widgets();
    Show(view.taskFinishImage);
    // The details are about to be hidden, so the activity timer they may have started is stopped
    // as well.
    view.taskInfoShow->StopTimers();
    Hide(view.taskInfoShow->getBtn);
    Hide(view.taskInfoShow);
}

// Gives hours, minutes and seconds, with the days in front for the weekly kind. It takes the time
// and the kind as arguments and reads no state of the panel.
std::string TaskPanelView::CountdownText(TaskType type, TimeSpan left, DateTime now) {
    std::string clock =
        Format("{0}:{1}:{2}", TwoDigits(left.Hours()), TwoDigits(left.Minutes()), TwoDigits(left.Seconds()));
    if (type != TaskType::Weekly) return clock;
    // The week turns on Monday's reset: from Sunday that is the next reset, not a week away.
    const int weekday = static_cast<int>(now.DayOfWeek());
    // On a Wednesday, weekday 3, with 5:07:09 left to Thursday's reset, this adds (7 - 3) % 7 = 4
    // days, and the text is "04:05:07:09". The outer remainder turns Sunday's 7 into 0.
    const int days = left.Days() + (kDaysOfWeek - weekday) % kDaysOfWeek;
    return Format("{0}:{1}", TwoDigits(days), clock);
}

// With a reset at 5, the result is 2 hours at 3:00 and 23 hours at 6:00. At 5:00 sharp it is
// already the next day's reset, a full 24 hours away.
TimeSpan TaskPanelView::TimeToNextReset(int refreshHour, DateTime now) {
    const DateTime today = now.Date().AddHours(refreshHour);
    return (now < today ? today : today.AddDays(1)) - now;
}

void TaskPanelView::WriteCountdown() {
    // The daily key stops counting down once the day's reset has run, so the time left is taken from its hour.
    const Ptr<Daily> daily = TaskSystem::Instance().daily();
    // Without a daily, the hour comes from the common data, so the countdown can still be written.
    const int refreshHour = daily ? daily->refreshHour() : CommonSystem::Instance().commonData->dailyRefreshTime;
    // One reading serves both the time left and the weekday, so the two cannot fall on different
    // days.
    const DateTime now = TimeUtil::NetNow();
    Widgets().showFinishText->SetText(
        ToLocalizationTextFormat("uits22", CountdownText(curType, TimeToNextReset(refreshHour, now), now)));
}

// Can be called with no countdown running. Clearing the handle keeps a stopped timer from being
// stopped again.
void TaskPanelView::StopFinishTask() {
    if (finishTask) finishTask->Stop();
    finishTask = nullptr;
}

// Lets the conquer page hide this panel once its battle has started.
void TaskPanelView::UIHide() {
    Back(UICloseMode::Hide);
}

}  // namespace Game::UI
