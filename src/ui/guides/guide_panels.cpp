/*
 * Runs the tutorial dialogs and the small behaviours that react to named tutorial steps. A dialog
 * gets its step through Init, attaches its listeners and timers, and waits for a press, a timeout
 * or a battle event before it hands itself to GuidePanel::CloseGuidePanel. Listeners added in Init
 * are taken off again before closing, so a panel that is initialised twice does not answer one
 * press twice. The weapon lessons share the battle panel's widgets: one hides the crosshair and
 * another shows it again. The step listeners work apart from the dialogs and follow GuideMgr's
 * start and stop events.
 */
#include "ui/guides/guide_panels.h"

#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/input_field.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/image.h"
#include "engine/core/reflection.h"
#include "engine/render/camera.h"
#include "engine/video/video_player.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/time/time_task.h"
#include "framework/resources/loading/res_mgr.h"
#include "framework/ui/guide/guide_mgr.h"
#include "framework/ui/guide/guide_tips.h"
#include "framework/ui/panels/ui_mgr.h"
#include "framework/ui/panels/ui_root.h"
#include "framework/ui/widgets/m_button.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/cameras/environment_camera.h"
#include "game/data/config/common_data.h"
#include "game/data/data_system.h"
#include "game/data/enums/screen_names.h"
#include "game/data/player/player_level_data.h"
#include "game/modes/battle_mode_system.h"
#include "game/progression/level_system.h"
#include "game/progression/player_system.h"
#include "game/role/controls/touch_pad.h"
#include "game/role/weapons/weapon4battle.h"
#include "game/role/weapons/weapon_view.h"
#include "game/screens/top_menu.h"
#include "game/startup/audio_system.h"
#include "ui/battle/battle_panel.h"
#include "ui/character/wz_message.h"

namespace Game::UI {
namespace {

constexpr int kFirstLevelAfterTutorial = 110101;
// Game seconds that maskImage stays up after GuidePanelCommon::Init.
constexpr float kMaskSeconds = 1;
// Real seconds before the film dialog's sureBtn appears, so a tap meant for the screen before
// cannot dismiss it.
constexpr float kButtonDelay = 1;
constexpr float kJoystickCloseDelay = 1;
/// The lesson step that shows where to shoot, and how far above its target the hint floats.
constexpr char kShootLessonStep[] = "18012";
constexpr float kShootTipsLift = 0.4f;

// Takes the pointer by reference and clears it, so stopping an empty or already stopped timer does
// nothing.
void StopTimer(Ptr<TimeTask>& timer) {
    if (timer) timer->Stop();
    timer = nullptr;
}

// The caller keeps the returned timer to be able to cancel the action. With isRealTime the wait
// ignores the time scale, so it also runs out while game time stands still.
Ptr<TimeTask> After(float seconds, bool isRealTime, const Action& action) {
    const Ptr<TimeTask> timer = TimeTask::Allocate(seconds, 1, false);
    timer->SetIgnoreTimeScale(isRealTime).AddEndListener(action).Start();
    return timer;
}

// Null while the battle panel has no view, so callers test the result. The lessons look it up when
// they need it instead of holding it from their creation.
Ref<BattlePanelViewComponent> BattleWidgets() {
    const Ref<BattlePanelView> view = UIMgr::GetUIView<BattlePanelView>(UIName::Battle);
    return view ? view->GetViewComponent<BattlePanelViewComponent>() : nullptr;
}

bool IsShown(UIName name) {
    const Ref<Panel> panel = UIMgr::GetUI(name);
    return panel && panel->View() && panel->View()->IsActive();
}

void ShowIf(const Ref<SceneObject>& object, bool isShown) {
    if (object) object->SetActive(isShown);
}

}  // namespace

// A step that is initialised again starts with fresh timers; a leftover timeTask would close the
// new step too early. With the default duration of 5, the mask goes after 1 second and the dialog
// after 5.
void GuidePanelCommon::Init(PopWinGuide& step) {
    GuidePanel::Init(step);
    if (maskImage) maskImage->Owner().SetActive(true);
    if (sureBtn) sureBtn->onClick.Add(Bind(this, &GuidePanelCommon::CloseSelf));
    StopTimer(timeTask);
    StopTimer(maskTT);
    timeTask = After(duration, false, Bind(this, &GuidePanelCommon::CloseSelf));
    maskTT = After(kMaskSeconds, false, Bind(this, [this] {
                       if (maskImage) maskImage->Owner().SetActive(false);
                   }));
}

void GuidePanelCommon::Show() {
    GuidePanel::Show();
    AudioSystem::PlayAudio("us_jiaoxue");
}

// Reached from the button as well as from the timeout, so it stops both timers itself.
void GuidePanelCommon::CloseSelf() {
    AudioSystem::PlayAudio("us_anjian3");
    if (sureBtn) sureBtn->onClick.Remove(Bind(this, &GuidePanelCommon::CloseSelf));
    // Before closing: the next step may show this panel again, with timers of its own.
    StopTimer(timeTask);
    StopTimer(maskTT);
    GuidePanel::CloseGuidePanel(this);

    const Ptr<PlayerLevelData> level = LevelSystem::Instance().GetPlayerLevelData(kFirstLevelAfterTutorial);
    // A level that is unknown or already passed ends the work here, with just the dialog closed.
    if (!level || level->isPass) return;

    // Has to be read before the menu is closed, because afterwards IsShown could no longer tell
    // whether there was one to bring back.
    const bool hadTopMenu = IsShown(UIName::TopMenu);
    UIMgr::CloseUI(UIName::TopMenu);
    UIMgr::OpenUIBlackMask(0, 1);
    const Ptr<BattleModeBase> mode =
        BattleModeSystem::Instance().SetBattleMode(BattleMode::BattleMode_Main, HardMode::Easy);
    // The main screen is closed after the battle has accepted the start, so a refusal still has it
    // to return to.
    if (mode && mode->StartBattle({kFirstLevelAfterTutorial})) {
        TopMenu::CloseTopPanel();
        UIMgr::CloseUI(UIName::Main);
        return;
    }
    // A refused start leaves the screen as it was, not under a black mask.
    UIMgr::CloseUIBlackMask(UIBlackMaskCloseMode::Always, 0);
    if (hadTopMenu) UIMgr::OpenUI(UIName::TopMenu, false);
}

// The arrows are bound once per panel, while sureBtn is bound in Init and unbound in CloseSelf for
// each showing.
void GuidePanelPop::OnCreated() {
    if (leftBtn) leftBtn->onClick.Add(Bind(this, [this] { OnBtn(-1); }));
    if (rightBtn) rightBtn->onClick.Add(Bind(this, [this] { OnBtn(1); }));
}

void GuidePanelPop::Init(PopWinGuide& step) {
    GuidePanel::Init(step);
    index = 0;
    if (video) video->ClearOutput();
    if (sureBtn) {
        sureBtn->onClick.Add(Bind(this, &GuidePanelPop::CloseSelf));
        sureBtn->Owner().SetActive(false);
    }
    StopTimer(timeTask);
    StopTimer(closeTT);
    // Both waits use real time. By default the button appears after 1 second and the dialog closes
    // by itself after 5.
    timeTask = After(kButtonDelay, true, Bind(this, [this] {
                         if (sureBtn) sureBtn->Owner().SetActive(true);
                     }));
    closeTT = After(duration, true, Bind(this, &GuidePanelPop::CloseSelf));
    // SetVideo has to come before ShowClip, which reads showLists at the index reset above.
    SetVideo(step.StepName);
    UIRoot::MGuideFilmTips()->Reset();
    ShowClip();
}

void GuidePanelPop::SetVideo(const std::string& stepName) {
    // Pairs a step's name with the member list that holds its clips; the pointers avoid copying
    // the lists that are not chosen.
    const std::pair<const char*, std::vector<std::string>*> lists[] = {
        {"101210", &guid01s},   {"4010000", &guid02s},  {"1801020", &guid18s},     {"1701020", &guid17s},
        {"1801012", &guid181s}, {"4011711", &guid401s}, {"1801004", &guid1801004},
    };
    for (const auto& [name, list] : lists) {
        if (stepName == name) showLists = *list;
    }
    AudioSystem::PlayAudio("us_tanwu");
    // With fewer than two clips there is nothing to page through, so the arrows are hidden.
    const bool hasChoice = showLists.size() > 1;
    if (leftBtn) leftBtn->Owner().SetActive(hasChoice);
    if (rightBtn) rightBtn->Owner().SetActive(hasChoice);
}

void GuidePanelPop::OnBtn(int v) {
    if (showLists.empty()) return;
    const int count = static_cast<int>(showLists.size());
    // Wraps in both directions. The remainder of a negative number is negative in C++, hence the
    // added count: with 3 clips, index 0 and v -1 give -1, then 2, the last clip; index 2 and v 1
    // give 0.
    index = ((index + v) % count + count) % count;
    ShowClip();
}

void GuidePanelPop::ShowClip() {
    if (!video) return;
    // Without a list there is no clip to show; the dialog still shows its texts.
    if (index < 0 || index >= std::ssize(showLists) || !ResMgr::Has(showLists[index], ResSuffix::mp4)) {
        // Drops the clip shown before, which would otherwise stay up for a name that has no file.
        video->SetClip(nullptr);
        return;
    }
    video->SetClip(ResMgr::LoadSync<VideoClip>(showLists[index], ResSuffix::mp4));
}

void GuidePanelPop::CloseSelf() {
    AudioSystem::PlayAudio("us_anjian3");
    if (sureBtn) sureBtn->onClick.Remove(Bind(this, &GuidePanelPop::CloseSelf));
    // Before closing: the next step may show this panel again.
    StopTimer(timeTask);
    StopTimer(closeTT);
    if (video) video->SetClip(nullptr);
    GuidePanel::CloseGuidePanel(this);
}

void GuidePanelReName::Init(PopWinGuide& step) {
    GuidePanel::Init(step);
    // The dialog closes through this event and not from the button, so a name the player system
    // does not take leaves it open.
    PlayerSystem::Instance().onPlayerNameChanged.Add(Bind(this, &GuidePanelReName::OnPlayerNameChanged));
    if (sureBtn) sureBtn->onClick.Add(Bind(this, &GuidePanelReName::OnReNameBtn));
    if (randemBtn) randemBtn->onClick.Add(Bind(this, &GuidePanelReName::OnRandemBtn));
    const Ptr<CommonData> common = DataSystem::GetConfigTable<CommonData>()->First();
    // Without a config row the limit is 0, and OnReNameBtn then refuses any name that gets as far
    // as the length check.
    textLength = common ? common->nameLength : 0;
    playerRandomName = common ? common->playerRandomName : std::string();
}

// Just fills the input field, replacing what was typed; the name still passes OnReNameBtn's checks
// when it is confirmed.
void GuidePanelReName::OnRandemBtn() {
    const std::vector<std::string> names = Split(playerRandomName, '_');
    Random& random = Random::Shared();
    randName = names.empty() ? std::string() : ToLocalizationText(names[random.Range(0, std::ssize(names))]);
    std::string name = randName;
    // The suffix makes equal picks from the list less likely to collide: a pick "Fox" may become
    // "Fox47KD".
    for (int i = 0; i < 2; ++i)
        name += static_cast<char>(random.Range('0', '9'));
    for (int i = 0; i < 2; ++i)
        name += static_cast<char>(random.Range('A', 'Z'));
    if (inputField) inputField->SetText(name);
}

void GuidePanelReName::OnReNameBtn() {
    const std::string text = inputField ? inputField->GetText() : std::string();
    // Starts as the success message, and the first check that fails replaces it. The player system
    // is asked last, about names that are filled in, free of "*" and short enough. The length
    // counts characters and not bytes, so a three-letter name in a non-Latin script counts as 3.
    std::string_view key = "extips20";
    if (text.empty()) {
        key = "extips62";
    } else if (Contains(text, "*")) {
        key = "extips19";
    } else if (Utf8Length(text) > textLength) {
        key = "extips50";
    } else if (!PlayerSystem::Instance().IsCanReName(text)) {
        key = "extips49";
    }
    const bool isSet = key == "extips20";
    WzMessage::ShowMsgById(key, 1, NotifyType::Top, isSet ? NotifySubType::Blue : NotifySubType::Red);
    // Setting the name raises the event that closes the dialog.
    if (isSet) PlayerSystem::Instance().SetPlayerName(text, false);
}

// Undoes the three bindings of Init, the event's own among them, before the panel closes.
void GuidePanelReName::OnPlayerNameChanged(const std::string&) {
    PlayerSystem::Instance().onPlayerNameChanged.Remove(Bind(this, &GuidePanelReName::OnPlayerNameChanged));
    if (sureBtn) sureBtn->onClick.Remove(Bind(this, &GuidePanelReName::OnReNameBtn));
    if (randemBtn) randemBtn->onClick.Remove(Bind(this, &GuidePanelReName::OnRandemBtn));
    GuidePanel::CloseGuidePanel(this);
}

void GuidePanelTips::Init(PopWinGuide& step) {
    GuidePanel::Init(step);
    if (sureBtn) sureBtn->onClick.Add(Bind(this, &GuidePanelTips::CloseSelf));
    AudioSystem::PlayAudio("us_reward");
}

void GuidePanelTips::CloseSelf() {
    if (sureBtn) sureBtn->onClick.Remove(Bind(this, &GuidePanelTips::CloseSelf));
    GuidePanel::CloseGuidePanel(this);
}

void GuidePanelBattleJoystick::Show() {
    GuidePanel::Show();
    AudioSystem::PlayAudio("us_chengzhe");
    BattleListenerMgr::Instance().RegisteListener(this);
}

void GuidePanelBattleJoystick::OnJoystickAddState(JoystickState, const Args&) {
    // The first report is enough. Unregistering here keeps further stick movement from restarting
    // the delay and holding the panel open.
    BattleListenerMgr::Instance().UnRegisteListener(this);
    StopTimer(delayTT);
    delayTT = After(kJoystickCloseDelay, false, Bind(this, [this] {
                        // The timer has ended by the time this runs, so the handle is dropped
                        // without stopping it.
                        delayTT = nullptr;
                        GuidePanel::CloseGuidePanel(this);
                    }));
}

void GuidePanelBattleTouchPad::OnCreated() {
    TouchPad::onDrag.Add(Bind(this, &GuidePanelBattleTouchPad::OnDrag));
}

void GuidePanelBattleTouchPad::Show() {
    GuidePanel::Show();
    AudioSystem::PlayAudio("us_chengzhe");
}

void GuidePanelBattleTouchPad::OnDrag(Vector2) {
    // A drag reports many times; unbinding first makes the panel close once.
    TouchPad::onDrag.Remove(Bind(this, &GuidePanelBattleTouchPad::OnDrag));
    GuidePanel::CloseGuidePanel(this);
}

void GuidePanelBattleSwitchWeapon::Show() {
    GuidePanel::Show();
    view = BattleWidgets();
    if (!view) return;
    view->controls->switchWeaponBtn->AddOnDownListener(Bind(this, &GuidePanelBattleSwitchWeapon::OnClick));
    // The crosshair stays hidden after this panel closes, until GuidePanelBattleSwitchWeapon2 sees
    // the switch happen.
    ShowIf(view->crosshair, false);
    if (const Ref<Weapon4Battle> weapon = BattleMediation::currentWeapon; weapon && weapon->weaponView) {
        weapon->weaponView->Owner().SetActive(false);
    }
}

void GuidePanelBattleSwitchWeapon::OnClick(PointerEvent&) {
    AudioSystem::PlayAudio("us_qiehuan");
    // The listener sits on the battle panel's own button, which goes on being used after the
    // lesson.
    if (view) view->controls->switchWeaponBtn->RemoveOnDownListener(Bind(this, &GuidePanelBattleSwitchWeapon::OnClick));
    GuidePanel::CloseGuidePanel(this);
}

void GuidePanelBattleSwitchWeapon2::OnEnabled() {
    // Registration follows the component's enabled state, so the switch is not heard while the
    // panel is disabled.
    BattleListenerMgr::Instance().RegisteListener(this);
}

void GuidePanelBattleSwitchWeapon2::OnDisabled() {
    BattleListenerMgr::Instance().UnRegisteListener(this);
}

void GuidePanelBattleSwitchWeapon2::OnPlayerOperate(PlayerOperate operate, const Args&) {
    if (operate != PlayerOperate::SwitchWeapon) return;
    // Looked up at the moment of the switch. If the battle panel is gone, the guide still closes.
    view = BattleWidgets();
    if (view) ShowIf(view->crosshair, true);
    GuidePanel::CloseGuidePanel(this);
}

void GuideStepListener::OnCreated() {
    // The handlers are virtual, so binding the base's methods reaches the derived overrides. The
    // events are static and can outlive this object, which is why OnDestroyed has to unbind both.
    GuideMgr::onGuidStepStart.Add(Bind(this, &GuideStepListener::OnGuidStepStart));
    GuideMgr::onGuidSetpStop.Add(Bind(this, &GuideStepListener::OnGuidSetpStop));
}

void GuideStepListener::OnDestroyed() {
    GuideMgr::onGuidStepStart.Remove(Bind(this, &GuideStepListener::OnGuidStepStart));
    GuideMgr::onGuidSetpStop.Remove(Bind(this, &GuideStepListener::OnGuidSetpStop));
}

// Both base handlers throw, so a derived listener must override the pair, even when it cares for
// one of them.
void GuideStepListener::OnGuidSetpStop(const std::string&, GuideStepType) {
    throw std::logic_error("a step listener handles the steps' ends itself");
}

void GuideStepListener::OnGuidStepStart(const std::string&, GuideStepType) {
    throw std::logic_error("a step listener handles the steps' starts itself");
}

void GuideDisableScrollRect::OnGuidStepStart(const std::string& step, GuideStepType) {
    if (!scrollRect) return;
    if (step == "401030") scrollRect->horizontal = false;
    // The vertical lock applies to lists marked canVertical; the stop handler tests the same flag,
    // so a list without it keeps its own setting.
    if (step == "402070" && canVertical) scrollRect->vertical = false;
}

void GuideDisableScrollRect::OnGuidSetpStop(const std::string& step, GuideStepType) {
    if (!scrollRect) return;
    if (step == "401030") scrollRect->horizontal = true;
    if (step == "402070" && canVertical) scrollRect->vertical = true;
}

// GuideMgr reports every step to each listener, so other steps are filtered out by name first.
void GuideStep2020::OnGuidStepStart(const std::string& step, GuideStepType) {
    if (step != kShootLessonStep) return;
    view = BattleWidgets();
    if (view) ShowIf(view->shootTips, true);
    isRun = true;
}

void GuideStep2020::OnGuidSetpStop(const std::string& step, GuideStepType) {
    if (step != kShootLessonStep || !view) return;
    ShowIf(view->shootTips, false);
    view = nullptr;
    isRun = false;
}

void GuideStep2020::OnLateFrame() {
    if (!isRun || !view || !view->shootTips || !BattleMediation::mainCamera) return;
    const Camera& camera = *BattleMediation::mainCamera->camera;
    // The lift runs along the object's own up axis, so a tilted target carries its hint to the
    // side with it.
    const Vector3 target = Owner().Position() + Owner().Up() * kShootTipsLift;
    // Whether the hint shows is the target's own place; only the hint itself floats above it.
    const Vector3 viewport = camera.WorldToViewportPoint(Owner().Position());
    // Viewport coordinates run from 0 to 1 across the screen, and z is the distance in front of
    // the camera. The z test matters because a point behind the camera can also project into that
    // range: (0.5, 0.5, -3) is hidden, (0.5, 0.5, 3) is shown.
    const bool isInView = viewport.z > 0 && viewport.x >= 0 && viewport.x <= 1 && viewport.y >= 0 && viewport.y <= 1;
    SceneObject& tips = *view->shootTips;
    if (isInView != tips.IsActive()) tips.SetActive(isInView);
    if (isInView) tips.SetPosition(camera.WorldToScreenPoint(target));
}

TORVEX_TYPE(GuidePanelCommon, GuidePanel, sureBtn, duration, maskImage);
// State that is set up while the dialog runs, such as the timers, index and showLists, is left out
// of the list of fields.
TORVEX_TYPE(GuidePanelPop, GuidePanel, leftBtn, rightBtn, sureBtn, duration, video, guid01s, guid02s, guid18s, guid17s,
            guid181s, guid401s, guid1801004);
TORVEX_TYPE(GuidePanelReName, GuidePanel, sureBtn, randemBtn, inputField);
TORVEX_TYPE(GuidePanelTips, GuidePanel, sureBtn);
TORVEX_TYPE(GuidePanelBattleJoystick, GuidePanel);
TORVEX_TYPE(GuidePanelBattleTouchPad, GuidePanel);
TORVEX_TYPE(GuidePanelBattleSwitchWeapon, GuidePanel);
TORVEX_TYPE(GuidePanelBattleSwitchWeapon2, GuidePanel);
TORVEX_TYPE(GuidePanelBattleSwitchWeapon3, GuidePanelBattleSwitchWeapon2);
TORVEX_TYPE(GuideStepListener, Component);
TORVEX_TYPE(GuideDisableScrollRect, GuideStepListener, scrollRect, canVertical);
TORVEX_TYPE(GuideStep2020, GuideStepListener, ignoreLayer);

}  // namespace Game::UI
