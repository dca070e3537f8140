#pragma once

#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "game/role/controls/scroll_panel.h"

namespace Torvex {
class MButton;
class TimeLineObject;
enum class GuideStepType : int;
}  // namespace Torvex

namespace Game {

class Joystick;

/// Covers the battle screen. A finger on its right half turns the view, and one on its left half opens the joystick.
/// The template "TouchControls" has both, with their keys.
class TouchPad final : public ScrollPanel,
                       public IRoleAddStateListener,
                       public IRoleRemoveStateListener,
                       public IBattleFlowRestart,
                       public IBattleFlowExit {
public:
    void SetTarget(Ref<SceneObject> roleTransform, Ref<SceneObject> cameraRoot);
    void Enable(bool value);
    void Dispose();
    /// For a button over the pad, so that the finger that holds it can also aim.
    void ShareTouchesOf(MButton& button);
    void OnOverrideByOtherPanel() override;
    void OnOtherPanelClose() override;

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;

    void OnRoleAddState(RoleState state, const Args& args) override;
    void OnRoleRemoveState(RoleState state, const Args& args) override;
    void OnBattleFlowRestart() override;
    void OnBattleFlowExit() override;

    /// Every movement that turns the view, in pixels.
    static inline Signal<Vector2> onDrag;

    Ref<Joystick> joystick;
    /// Buttons over the pad whose touches are its touches too.
    std::vector<Ref<MButton>> mButtons;

    bool isEnable = true;
    bool isDragable = false;
    bool isDraging = false;

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnFrame() override { CheckClick(); }
    void OnDoubleClick() override;

    void EndDrag();
    void OnGuideStepStart(const std::string& name, GuideStepType kind);
    void OnGuideStepStop(const std::string& name, GuideStepType kind);
    void OnTimeLineBegan(Ref<TimeLineObject> timeLine);
    void OnTimeLinePlayComplete(Ref<TimeLineObject> timeLine);
};

}  // namespace Game
