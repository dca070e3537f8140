#pragma once

#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/date_time.h"
#include "framework/core/pools/prefab_poolable.h"
#include "framework/core/time/timer_slot.h"
#include "framework/ui/panels/pop_panel.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class Slider;
class Text;
class UIRect;
}  // namespace Engine

namespace Game {
class Task;
}

namespace Game::UI {

class ItemPrefab;
class PopPVPRoadTask;

/// One task of the season road: its goal, progress and reward, with the claim, go and claimed buttons.
class PvpRoadTaskPrefab final : public PrefabPoolable<PvpRoadTaskPrefab> {
public:
    static Ref<PvpRoadTaskPrefab> Allocate(std::string_view name = "PvpRoadTaskPrefab");

    void SetTrans(const Ref<SceneObject>& trans);
    void Init(const Ptr<Task>& shown, const Ref<PopPVPRoadTask>& window);

    Ref<Button> yBtn;
    Ref<Button> gBtn;
    Ref<Button> bBtn;
    Color finishColor;
    Color cantColor;
    Ref<Text> finishCountText;
    Ref<Text> nameText;
    Ref<Text> sliderText;
    Ref<Slider> slider;
    Ref<ItemPrefab> itemPrefab;
    Ref<SceneObject> finishObj;
    Ref<SceneObject> cantGetObj;

    Ptr<Task> task;
    Ref<PopPVPRoadTask> popPVPRoad;
    int needCount = 0;
    int curCount = 0;

protected:
    void OnCreated() override;

private:
    void OnYBtn();
    void OnGBtn();
};

/// The season road's tasks with their progress, the season's time left and the road points of the week.
class PopPVPRoadTask final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;
    void Refresh();
    /// Claimable first, then those in progress, then those claimed, each in the task system's order.
    static std::vector<Ptr<Task>> OrderForDisplay(const std::vector<Ptr<Task>>& tasks);

    Ref<Button> closeBtn;
    Ref<Text> leftText;
    Ref<Text> sliderText;
    Ref<Slider> slider;
    Ref<UIRect> trans;
    std::string taskPrefab = "PvpRoadTaskPrefab";
    Color color1;
    Color color2;

    std::vector<Ref<PvpRoadTaskPrefab>> taskPrefabsList;
    std::vector<Ptr<Task>> doingTaskList;
    std::vector<Ptr<Task>> curTaskList;
    TimeSpan timeSpan;

private:
    void OnOpen(const Args& args) override;
    void OnClose() override;

    TimerSlot dayTask_;
};

}  // namespace Game::UI
