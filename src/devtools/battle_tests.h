#pragma once

#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "framework/resources/animation/animator_component.h"
#include "framework/resources/effects/particle_render_ctrl.h"
#include "game/namespace.h"
#include "game/scene/machines/interactive_object.h"

namespace Engine {
class Button;
class Graphic;
class Text;
}  // namespace Engine

namespace Game {
class ScrollPanel;
class SkillTips;
class TouchPad;
}  // namespace Game

namespace Game::UI {
class MenuJoystick;
}  // namespace Game::UI

namespace Game::Devtools {

/// Brings up the scheduler and the configuration files. A and B are read and do nothing.
class BattleKitTest final : public Component {
private:
    void OnStarted() override;
    void OnFrame() override;
};

/// A holder for trials of the role, which has none yet.
class RoleTest final : public Component {
public:
    void Test1() {}
    void Test2() {}
    void Test3() {}
};

/// Logs the left stick's movement, once its handlers are attached; nothing attaches them.
class Battle final : public Component {
public:
    Ref<UI::MenuJoystick> joystickleft;
    Ref<TouchPad> touchPad;

    void onMoveStart();
    void onMove(Vector2 direction);
    void onMoveEnd();

private:
    void OnStarted() override;
};

/// The interaction button and the prompt of a scene's interactive objects.
class BattleUI final : public Component {
public:
    Ref<Text> text;
    Ref<Button> clickBtn;
    /// The object the button acts on; empty until one is shown.
    Ref<InteractiveObject> io;

    void OnClick();
    void ShowInteractiveButton(Ref<InteractiveObject> object);
    void HideInteractiveButton();
    void ShowInteractiveTips(Ref<InteractiveObject> object);
    void HideInteractiveTips(Ref<InteractiveObject> object);

private:
    void OnStarted() override;
    Ref<Graphic> ButtonImage() const;
};

/// A asks for an interactive object of a fixed configuration, and logs when it is there.
class InteractiveTest final : public Component {
public:
    InteractiveObjectInfo interactiveObjectInfo;

private:
    void OnStarted() override;
    void OnFrame() override;
    Routine StartUp();

    bool isReady_ = false;
};

/// A shows a circular skill warning of radius 10 and 60 degrees that fills in five seconds. It ticks the timers itself.
class SkillTipsTest final : public Component {
private:
    void OnStarted() override;
    void OnFrame() override;
    Routine StartUp();

    Ptr<SkillTips> tips_;
};

/// Brings up the scheduler, with the log on.
class JoystickTest final : public Component {
private:
    void OnStarted() override;
};

/// Switches between the sticks of the first-person layout (F) and that of the third-person layout (T).
class FTPS final : public Component {
public:
    std::vector<Ref<ScrollPanel>> FirstCtrl;
    Ref<ScrollPanel> ThreedCtrl;
    Ref<SceneObject> camera;

private:
    void OnFrame() override;
};

/// A gives each of `gos` its own gravity: the world's, turned by `x`, `y` and `z` degrees and scaled by `gravity`. B
/// blasts their bodies away from `explosition`.
class PhysicsTest final : public Component {
public:
    std::vector<Ref<SceneObject>> gos;
    Ref<SceneObject> explosition;
    float x = 0;
    float y = 0;
    float z = 0;
    float gravity = -20;

private:
    void OnFrame() override;
};

/// Thins its particles with the distance to `target1`.
class ParticleDistanceControllerTest final : public ParticleRenderCtrl_MaxParticles {
public:
    Ref<SceneObject> target1;

protected:
    Ref<SceneObject> SetTarget() override { return target1; }
};

/// Range holders that only carry values.
class AI1 final : public DrawRangeComponent {
public:
    int a = 1;
    float b = 0.5f;
};

class AI2 final : public DrawRangeComponent {
public:
    float A = 9;
    std::string B = "b";
};

}  // namespace Game::Devtools
