#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "framework/core/time/timer_slot.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Game::UI {

class BuffItem;
class RestartTransition;

/// The pause menu over the battle: resume, restart, leave, the settings and a rescue for a role that is stuck. The
/// battle is paused while it is open.
class SettingInBattle final : public Component {
public:
    /// The menu opens, and pauses the battle.
    void Show();
    /// The hide step of every way out.
    void Hide();

    /// The confirmed restart and exit.
    void RestartYes();
    void ExitYes();

    Ref<Button> restartBtn;
    Ref<Text> restartText;
    /// Of the restart button and its text where a restart is not allowed.
    Color restartColor{0.58f, 0.63f, 0.70f, 0.5f};
    Ref<Button> exitBtn;
    Ref<Button> cancelBtn;
    Ref<Button> settingBtn;
    Ref<Button> resetBtn;
    Ref<Text> resetText;
    /// The rescue button's colour during its cool-down.
    Color resetDisabledColor{0.58f, 0.63f, 0.70f, 0.5f};
    Ref<Button> buffBtn;
    Ref<SceneObject> rightObj;
    Ref<SceneObject> trans;
    /// The template of the buff icons.
    std::string buffPrefab = "BuffItem";
    std::vector<Ref<BuffItem>> buffItems;
    Ref<RestartTransition> restartTransition;

    /// The battle panel's clean-ups after a restart, and after leaving.
    Action RestartAction;
    Action ExitAction;

    /// The rescue is available.
    bool canAttack = true;

private:
    static constexpr int kRestartGuide = 1801;

    void OnCreated() override;
    void OnEnabled() override;

    void OnResume();
    void OnRestartRequest();
    void OnExitRequest();
    void OnSettingBtn();
    void OnBtn();
    void OnResetBtn();
    void SetResetReady(bool ready);
    void ShowTowerBuffs();

    struct Look {
        Color image;
        Color text;
    };

    Look restartLook_;
    Look resetLook_;
    TimerSlot restecTask_;
};

}  // namespace Game::UI
