#pragma once

#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/input/pointer.h"
#include "engine/scene/layers.h"
#include "framework/ui/guide/guide_panel.h"
#include "game/battle/battle_listeners.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class Image;
class InputField;
class VideoPlayer;
class ScrollView;
}  // namespace Engine

namespace Torvex {
class TimeTask;
}

namespace Game::UI {

struct BattlePanelViewComponent;

/// The general tutorial dialog. It closes by its button or after `duration` seconds of game time; closing it while
/// the first level after the tutorial is open and not passed starts that level.
class GuidePanelCommon final : public GuidePanel {
public:
    void Init(PopWinGuide& step) override;
    void Show() override;
    void CloseSelf();

    Ref<Button> sureBtn;
    float duration = 5;
    Ref<Image> maskImage;
    Ptr<TimeTask> timeTask;
    Ptr<TimeTask> maskTT;
};

/// The tutorial dialog with film clips, chosen by the step's name; it runs on real time, also in a paused battle.
class GuidePanelPop final : public GuidePanel {
public:
    void OnCreated() override;
    void Init(PopWinGuide& step) override;
    void SetVideo(const std::string& stepName);
    void OnBtn(int v);
    void CloseSelf();

    Ref<Button> leftBtn;
    Ref<Button> rightBtn;
    Ref<Button> sureBtn;
    float duration = 5;
    Ref<VideoPlayer> video;
    std::vector<std::string> guid01s;
    std::vector<std::string> guid02s;
    std::vector<std::string> guid18s;
    std::vector<std::string> guid17s;
    std::vector<std::string> guid181s;
    std::vector<std::string> guid401s;
    std::vector<std::string> guid1801004;
    std::vector<std::string> showLists;
    Ptr<TimeTask> timeTask;
    Ptr<TimeTask> closeTT;
    int index = 0;

private:
    void ShowClip();
};

/// The naming dialog of the tutorial. It stays open, telling why, until a name is set.
class GuidePanelReName final : public GuidePanel {
public:
    void Init(PopWinGuide& step) override;
    /// A random name from the list, two digits and two capitals.
    void OnRandemBtn();
    void OnReNameBtn();

    Ref<Button> sureBtn;
    Ref<Button> randemBtn;
    Ref<InputField> inputField;
    int textLength = 0;
    std::string randName;
    std::string playerRandomName;

private:
    void OnPlayerNameChanged(const std::string& name);
};

/// A plain notice.
class GuidePanelTips final : public GuidePanel {
public:
    void Init(PopWinGuide& step) override;
    void CloseSelf();

    Ref<Button> sureBtn;
};

/// Points at the stick; closes a second after it is first moved.
class GuidePanelBattleJoystick final : public GuidePanel, public IJoystickAddStateListener {
public:
    void Show() override;
    void OnJoystickAddState(JoystickState state, const Args& args) override;

    Ptr<TimeTask> delayTT;
};

/// Points at the look pad; closes at its first drag.
class GuidePanelBattleTouchPad final : public GuidePanel {
public:
    void OnCreated() override;
    void Show() override;

private:
    void OnDrag(Vector2 delta);
};

/// Points at the weapon-switch button, with the crosshair and the weapon in hand hidden; closes when it is pressed.
class GuidePanelBattleSwitchWeapon final : public GuidePanel {
public:
    void Show() override;

    Ref<BattlePanelViewComponent> view;

private:
    void OnClick(PointerEvent& pointer);
};

/// Closes once the player switches weapons, and shows the crosshair again.
class GuidePanelBattleSwitchWeapon2 : public GuidePanel, public IPlayerOperateListener {
public:
    void OnPlayerOperate(PlayerOperate operate, const Args& args) override;

    Ref<BattlePanelViewComponent> view;

private:
    void OnEnabled() override;
    void OnDisabled() override;
};

class GuidePanelBattleSwitchWeapon3 final : public GuidePanelBattleSwitchWeapon2 {};

/// A screen's behaviour that changes it while a named step runs.
class GuideStepListener : public Component {
public:
    virtual void OnGuidSetpStop(const std::string& step, GuideStepType stepType);
    virtual void OnGuidStepStart(const std::string& step, GuideStepType stepType);

protected:
    void OnCreated() override;
    void OnDestroyed() override;
};

/// Holds a list still during two steps of the lobby's tutorials.
class GuideDisableScrollRect final : public GuideStepListener {
public:
    void OnGuidSetpStop(const std::string& step, GuideStepType stepType) override;
    void OnGuidStepStart(const std::string& step, GuideStepType stepType) override;

    Ref<ScrollView> scrollRect;
    bool canVertical = false;
};

/// Points the battle's shooting hint at this object while its lesson's step runs: the hint follows the object on the
/// screen, a little above it, and hides while the object is out of view.
class GuideStep2020 final : public GuideStepListener {
public:
    void OnGuidSetpStop(const std::string& step, GuideStepType stepType) override;
    void OnGuidStepStart(const std::string& step, GuideStepType stepType) override;

    LayerMask ignoreLayer;
    Ref<BattlePanelViewComponent> view;
    bool isRun = false;

private:
    void OnLateFrame() override;
};

}  // namespace Game::UI
