#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "framework/core/pools/prefab_poolable.h"
#include "framework/ui/panels/panel_view.h"
#include "framework/ui/red_dot/red_dot_tree.h"
#include "game/data/enums/task_enums.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class Image;
class RawImage;
class Text;
class TweenAnimation;
}  // namespace Engine

namespace Torvex {
class TimeTask;
}

namespace Game {
class Task;
}

namespace Game::UI {

class TaskInfoShow;
class TaskPanelView;
class Task_Counquer;

/// One task of the list: its kind, name and state; selecting it shows it on the right.
class TaskPrefab final : public PrefabPoolable<TaskPrefab>, public IRedDotKey {
public:
    static Ref<TaskPrefab> Allocate(std::string_view name);

    /// Under `trans`, as its last child.
    void TaskPrefabShow(const Ref<SceneObject>& trans);
    void TaskInit(const Ptr<Task>& task, const Ref<TaskInfoShow>& taskInfo, const Ref<TaskPanelView>& taskPanelView);
    void OnSlect();
    void OnFirst();
    void SetItemColor();
    void SetColor(Color color);
    void SetTextShow();
    void SelectedImageHide();
    void SelectImageShow();

    /// The task's ID; empty without a task.
    std::string redKey() const override;

    Ref<Image> bg;
    Ref<Image> taskImage;
    Ref<Image> selectImage;
    Ref<Image> image1;
    Ref<Image> finishImage;
    Ref<Text> taskTypeText;
    Ref<Text> taskNameText;
    Ref<Text> doingText;
    Ref<Text> rewardText;
    Ref<Text> finishText;
    Ref<Button> prefabBtn;
    Color selectDoingColor;
    Color selectColor;
    Color finishColor;
    Color rewardColor;
    Color nomorColor;
    /// Text keys by the value of `TaskType`.
    std::vector<std::string> typeList;

    bool isSelect = false;
    Ptr<Task> taskItem;
    Ref<TaskInfoShow> taskInfoShow;
    Ref<TaskPanelView> taskPanel;

private:
    void OnCreated() override;
};

TORVEX_PLAIN_PANEL(Task);

struct TaskPanelViewComponent final : PanelViewComponent {
    Ref<Button> everyDayTastBtn;
    Ref<Button> activityTastBtn;
    Ref<Button> weeklyBtn;
    Ref<Button> extensionBtn;
    Ref<Button> conquerBtn;
    /// The highlights and labels of the four task tabs, in the order daily, activity, weekly, branch.
    std::vector<Ref<Image>> selctImageList;
    std::vector<Ref<Text>> textList;
    Color selectColor;
    Color nomorColor;
    Ref<Image> counquerSelect;
    Ref<Text> counquerText;
    Ref<SceneObject> task;
    Ref<SceneObject> conquer;
    Ref<SceneObject> leftObj;
    /// The template of a row.
    std::string taskPrefab;
    Ref<SceneObject> taskPrefabTrans;
    Ref<TaskInfoShow> taskInfoShow;
    Ref<SceneObject> taskFinishImage;
    Ref<Text> showFinishText;
    Ref<Task_Counquer> task_Counquer;
    Ref<RawImage> taskRawImage;
    Ref<TweenAnimation> tween;
    std::vector<Ref<TweenAnimation>> tweens;
};

/// The player's tasks by kind, with the selected one on the right, and the conquer page.
class TaskPanelView final : public PanelViewOf<TaskPanelViewComponent> {
public:
    /// The kind that marks the conquer page.
    static constexpr TaskType kConquerPage = TaskType::Recruit;

    void OnInit(const PanelInfo& info) override;
    void OnOpen(const Args& args) override;
    void OnHideComplete(UICloseMode closeMode) override;

    void SelectTaskBtn(TaskType taskType);
    void RefreshDoingTaskList();
    /// As `RefreshDoingTaskList`, leaving the right side as it is.
    void RefreshDoingTask();
    const std::vector<Ref<TaskPrefab>>& GetTaskPrefabList() const { return taskPrefabsList; }
    void UIHide();
    void OnConquerBtn();
    /// Replays the animation of a row change.
    void RestartTween();

    /// The weekly countdown "dd:hh:mm:ss" or the daily "hh:mm:ss", from the time left until the next daily reset.
    static std::string CountdownText(TaskType type, TimeSpan left, DateTime now);
    /// From `now` to the next reset at that hour, today's or tomorrow's.
    static TimeSpan TimeToNextReset(int refreshHour, DateTime now);
    /// Whether a claimed task still shows: it was claimed on the day of `now`.
    static bool IsClaimedToday(const Task& task, DateTime now);

    TaskType curType = kConquerPage;
    std::vector<Ref<TaskPrefab>> taskPrefabsList;
    std::vector<Ptr<Task>> doingTaskList;
    std::vector<Ptr<Task>> rewardTaskList;
    std::vector<Ptr<Task>> notDoneTaskList;
    std::vector<Ptr<Task>> curTaskList;
    Ptr<TimeTask> finishTask;

private:
    void OnTaskTab(TaskType type);
    void ShowConquerPage();
    void ShowSelectBtn();
    void BuildList(TaskType type);
    void RefreshRows();
    void ShowFirstTaskInfo();
    void ShowFinished();
    void WriteCountdown();
    void StopFinishTask();
    bool IsTaskPageShown() const;

    bool isShowing_ = false;
};

}  // namespace Game::UI
