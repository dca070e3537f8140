#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "framework/ui/panels/panel_view.h"
#include "game/data/enums/task_enums.h"
#include "game/items/item_show.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Torvex {
class TimeTask;
}

namespace Game {
class Reward;
class Task;
}  // namespace Game

namespace Game::UI {

class RewardList;
class TaskPanelView;

/// One requirement of a task and its progress.
class TaskRequirePrefab final : public Component {
public:
    /// `requiteed` of `requireNum` reached, red until the target.
    void Init(const std::string& require, const std::string& requiteed, const std::string& requireNum,
              const Ref<SceneObject>& trans);
    void HideText();

    Ref<Text> requireText;
    Ref<Text> taskRequiredNumText;
    Ref<Text> taskRequireNumText;
    Color colorRed;
    Color colorGreen;
};

/// The selected task: its requirements and progress, its rewards, the claim and the swap of a daily or weekly task,
/// and for an activity task the activity's time left.
class TaskInfoShow final : public SubPanelView<TaskPanelView> {
public:
    void TaskInfoRefresh(const Ptr<Task>& task);
    void InitTaskRequirePrefab();
    void RewardItemRefresh();
    void IsGetBtnShow();
    void SetTextShowOrHide();
    void OnGetBtn();
    void OnRefreshBtn();
    void OnParentPanelClose() override;
    void StopTimers();

    /// The red dot of a task kind's tab; empty for kinds without a tab.
    static std::string TabRedDot(TaskType type);

    Ref<Text> taskName;
    Ref<Text> taskDescribeText;
    Ref<Text> moneyText;
    Ref<Text> expText;
    std::vector<Ref<TaskRequirePrefab>> taskRequirePrefabs;
    Ref<SceneObject> requireTrans;
    Ref<RewardList> itemPrefabList;
    Ref<Button> getBtn;
    Ref<Button> refreshBtn;
    Ref<SceneObject> redDot;
    Ref<Text> taskRequiredNumText;
    Ref<Text> taskRequireNumText;
    Color color1;
    Color color2;
    // The activity block: its labels, the period, and the days, hours and minutes left.
    Ref<Text> dayText1;
    Ref<Text> hourText1;
    Ref<Text> minuteText1;
    Ref<Text> monthText;
    Ref<Text> dayText;
    Ref<Text> leftText;
    Ref<Text> hourAndMinuteText;

    Ptr<Task> taskItem;
    Ptr<Reward> reward;
    ItemShows itemShows;
    Ptr<TimeTask> timeTask;
    Ptr<TimeTask> refreshTask;

private:
    void OnCreated() override;
    void WriteActivityTimeLeft();
    void OnRefreshed(const Ptr<Task>& task);
};

}  // namespace Game::UI
