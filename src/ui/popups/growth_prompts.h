#pragma once

// Prompts that send the player to grow before going on.

#include "framework/core/time/timer_slot.h"
#include "framework/ui/panels/pop_panel.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Game::UI {

/// A combat score below the level's: {isDefo}. Callback 0 plays anyway, and callback 1 goes to grow.
class PopUpCombatScore final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;

    Ref<Button> yesBtn;
    Ref<Button> yesBtn2;
    Ref<Button> goBtn;
    Ref<Button> closeBtn;
    Ref<Button> closeBtn2;
    Ref<SceneObject> defoObj;
    Ref<SceneObject> tagcObj;
    bool isDefo = false;

private:
    void OnOpen(const Args& args) override;
};

/// Where vigor, or divine-skill points, come from: {isVigor}. Callback 0 goes on.
class PopVigorAndTalent final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;
    /// Counts down to the next vigor point, every second.
    void SetVigor();

    Ref<Text> totleText;
    Ref<Text> vigorText;
    Ref<Button> closeBtn;
    Ref<Button> goOnBtn;
    Ref<SceneObject> vigorObj;
    Ref<SceneObject> devilObj;
    bool isVigor = false;

private:
    void OnOpen(const Args& args) override;
    void OnClose() override { task_.Stop(); }
    void ShowCountDown();

    TimerSlot task_;
};

/// Confirms an upgrade. Callback 0 upgrades.
class PopUpGrade final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;

    Ref<Button> upGradeBtn;
    Ref<Button> cancelBtn;
    Ref<Button> closeBtn1;
    Ref<Button> closeBtn2;
    Ref<Text> nowLevelText;
    Ref<Text> nextLevelText;

private:
    void OnUpGrade();
};

}  // namespace Game::UI
