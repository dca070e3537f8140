/*
 * Connects the switches, sliders and shoot-type toggles of the common and audio tabs to the game's
 * settings. Each tab's Init copies the stored record into its own flags and controls, so it has to
 * run before the player uses them. A press flips the tab's flag, hands the new value to
 * SettingSystem and redraws the switches; a slider passes its value straight on. Volumes are not
 * copied into the tabs but read from the record whenever they are needed.
 */
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/reflection.h"
#include "framework/core/text/type_cast_ex.h"
#include "game/startup/setting_system.h"
#include "ui/character/wz_message.h"
#include "ui/settings/settings_tabs.h"

namespace Game::UI {
namespace {

// Returns a reference to the live record, so a later call sees whatever has been changed since.
GameSettingData& Record() {
    return SettingSystem::Instance().settingData;
}

// Adds the listener to every group found below the tab and returns them for later use. A second
// call would add it again and report each choice twice, so it belongs in OnCreated.
std::vector<Ref<WzToggleGroup>> GroupsUnder(Component& tab,
                                            const Callback<void(ToggleGroupName, const std::string&)>& to) {
    std::vector<Ref<WzToggleGroup>> groups = tab.Owner().GetComponentsInChildren<WzToggleGroup>();
    for (const Ref<WzToggleGroup>& group : groups) {
        group->onValueChanged.Add(to);
    }
    return groups;
}

}  // namespace

TORVEX_TYPE(PopSetting_CommonSetting, Component, textList, images, onColor, offColor, nomorColor, cameraSlider,
            auxiliaryBtn, joystickBtn, freeAuxiliaryBtn, shootTypeBtn);
TORVEX_TYPE(PopSetting_AudioSetting, Component, mainSlider, bgSlider, uiSlider, battleSlider, mainBtn, bgBtn, uiBtn,
            battleBtn, shockBtn, textList, images, onColor, offColor, nomorColor);

void PopSetting_CommonSetting::OnCreated() {
    cameraSlider->onValueChanged.Add(Bind(this, &PopSetting_CommonSetting::OnValueChange));
    // The group is captured by value, so each button keeps its own after this function has
    // returned.
    const auto press = [this](ToggleGroupName group) { return Bind(this, [this, group] { OnBtn(group); }); };
    auxiliaryBtn->onClick.Add(press(ToggleGroupName::AuxiliaryTargetingGroup));
    joystickBtn->onClick.Add(press(ToggleGroupName::JoystickFollowGroup));
    freeAuxiliaryBtn->onClick.Add(press(ToggleGroupName::ShowJoystickGroup));
    shootTypeBtn->onClick.Add(press(ToggleGroupName::shootTypeGroup));
    groups_ = GroupsUnder(*this, Bind(this, &PopSetting_CommonSetting::OnToggleChanged));
}

// Brings the flags and the slider in line with the record. The flags must be set before SetImage,
// which draws from them and not from the record.
void PopSetting_CommonSetting::Init() {
    const GameSettingData& record = Record();
    isAuxiliary = record.isAuxiliaryTargeting;
    isJoyShow = record.isJoystickFollow;
    isShowJoyStick = record.isShowJoystick;
    SetImage();
    cameraSlider->SetValue(ToFloat(record.cameraSensitivity));
    shootType = record.shootType;
    // Only while the window's conmmonFirst is still set; later calls leave the toggle as it
    // stands. Without a window the step is skipped.
    if (popSetting && popSetting->conmmonFirst) SetAutoOrHand();
}

// The numbers are positions in the images and labels lists, two entries to a switch: switch 2 uses
// entries 4 and 5. Reordering the lists means changing these numbers too.
void PopSetting_CommonSetting::SetImage() {
    const SwitchDisplay switches = Switches();
    switches.Draw(0, isAuxiliary);
    switches.Draw(1, isJoyShow);
    switches.Draw(2, isShowJoyStick);
}

void PopSetting_CommonSetting::SetAutoOrHand() {
    for (const Ref<WzToggleGroup>& group : groups_) {
        if (group->groupType != ToggleGroupName::shootTypeGroup) continue;
        // Anything but Hand selects the automatic choice. A choice made from code is not reported,
        // so this does not come back through OnToggleChanged.
        group->OnToggle(Record().shootType == ShootType::Hand ? hand : autoName);
    }
}

// Flips the tab's own flag rather than the record's, so a flag that was not loaded by Init would
// send the wrong value.
void PopSetting_CommonSetting::OnBtn(ToggleGroupName group) {
    SettingSystem& settings = SettingSystem::Instance();
    switch (group) {
        case ToggleGroupName::AuxiliaryTargetingGroup:
            isAuxiliary = !isAuxiliary;
            settings.SetAuxiliaryTargeting(isAuxiliary);
            break;
        case ToggleGroupName::JoystickFollowGroup:
            isJoyShow = !isJoyShow;
            settings.SetJoystickFollow(isJoyShow);
            break;
        case ToggleGroupName::ShowJoystickGroup:
            isShowJoyStick = !isShowJoyStick;
            settings.SetJoystickShow(isShowJoyStick);
            break;
        default:
            // An unknown group changes nothing, so there is nothing to redraw.
            return;
    }
    SetImage();
}

void PopSetting_CommonSetting::OnToggleChanged(ToggleGroupName group, const std::string& toggleName) {
    // The listener sits on every toggle group below the tab, so choices of other groups arrive
    // here too and are dropped.
    if (group != ToggleGroupName::shootTypeGroup) return;
    if (toggleName == autoName) SettingSystem::Instance().SetShootType(ShootType::Auto);
    // A name that matches neither toggle leaves the shoot type unchanged.
    if (toggleName == hand) SettingSystem::Instance().SetShootType(ShootType::Hand);
}

void PopSetting_CommonSetting::OnValueChange(float value) {
    SettingSystem::Instance().SetCameraSensitivity(value);
}

void PopSetting_CommonSetting::OnAuxiliaryBtn() {
    WzMessage::ShowMsgById("extips17");
}

void PopSetting_AudioSetting::OnCreated() {
    const auto press = [this](ToggleGroupName group) { return Bind(this, [this, group] { OnBtn(group); }); };
    mainBtn->onClick.Add(press(ToggleGroupName::MainGroup));
    bgBtn->onClick.Add(press(ToggleGroupName::bgGroup));
    uiBtn->onClick.Add(press(ToggleGroupName::uiSoundGroup));
    battleBtn->onClick.Add(press(ToggleGroupName::battleSoundGroup));
    shockBtn->onClick.Add(press(ToggleGroupName::ShockGroup));
    mainSlider->onValueChanged.Add(Bind(this, &PopSetting_AudioSetting::OnMainSlider));
    bgSlider->onValueChanged.Add(Bind(this, &PopSetting_AudioSetting::OnBgSlider));
    uiSlider->onValueChanged.Add(Bind(this, &PopSetting_AudioSetting::OnUISlider));
    battleSlider->onValueChanged.Add(Bind(this, &PopSetting_AudioSetting::OnBattleSlider));
}

// The flags are loaded before the sliders are set because the slider handlers send the flag along
// with the volume; a value reported during SetValue then carries the right one.
void PopSetting_AudioSetting::Init() {
    const GameSettingData& record = Record();
    isMain = record.isMainVoiceOpen;
    isBg = record.isBgMusicOpen;
    isUI = record.isUiVoiceOpen;
    isBattle = record.isBattleVoiceOpen;
    isShock = record.isVibrations;
    SetImage();
    mainSlider->SetValue(mainSount());
    bgSlider->SetValue(bgSount());
    uiSlider->SetValue(uiSount());
    battleSlider->SetValue(battleSount());
}

// Five switches take ten images and ten labels; the last, for vibration, uses entries 8 and 9.
void PopSetting_AudioSetting::SetImage() {
    const SwitchDisplay switches = Switches();
    switches.Draw(0, isMain);
    switches.Draw(1, isBg);
    switches.Draw(2, isUI);
    switches.Draw(3, isBattle);
    switches.Draw(4, isShock);
}

// SetAudio takes the switch and the volume together, so a press sends the recorded volume with the
// new flag. With music on at 0.6, a press sends false and 0.6, and the level is not lost by
// switching off.
void PopSetting_AudioSetting::OnBtn(ToggleGroupName group) {
    SettingSystem& settings = SettingSystem::Instance();
    switch (group) {
        case ToggleGroupName::MainGroup:
            isMain = !isMain;
            settings.SetAudio(AudioType::Main, isMain, mainSount());
            break;
        case ToggleGroupName::bgGroup:
            isBg = !isBg;
            settings.SetAudio(AudioType::BG, isBg, bgSount());
            break;
        case ToggleGroupName::uiSoundGroup:
            isUI = !isUI;
            settings.SetAudio(AudioType::UISound, isUI, uiSount());
            break;
        case ToggleGroupName::battleSoundGroup:
            isBattle = !isBattle;
            settings.SetAudio(AudioType::BattleSound, isBattle, battleSount());
            break;
        case ToggleGroupName::ShockGroup:
            isShock = !isShock;
            // Vibration has no volume, so it goes through its own setter.
            settings.SetShock(isShock);
            break;
        default:
            return;
    }
    SetImage();
}

// The counterpart of OnBtn: the volume is new and the flag stays. Moving the slider of a sound
// that is off does not switch it on. The other three handlers work the same way.
void PopSetting_AudioSetting::OnMainSlider(float value) {
    SettingSystem::Instance().SetAudio(AudioType::Main, isMain, value);
}

void PopSetting_AudioSetting::OnBgSlider(float value) {
    SettingSystem::Instance().SetAudio(AudioType::BG, isBg, value);
}

void PopSetting_AudioSetting::OnUISlider(float value) {
    SettingSystem::Instance().SetAudio(AudioType::UISound, isUI, value);
}

void PopSetting_AudioSetting::OnBattleSlider(float value) {
    SettingSystem::Instance().SetAudio(AudioType::BattleSound, isBattle, value);
}

// Reads the record on each call, so a press after a slider move sends the volume SettingSystem
// holds by then, not the one Init saw.
float PopSetting_AudioSetting::mainSount() const {
    return ToFloat(Record().mainVoiceValue);
}

float PopSetting_AudioSetting::bgSount() const {
    return ToFloat(Record().bgMusicValue);
}

float PopSetting_AudioSetting::uiSount() const {
    return ToFloat(Record().uiVoiceValue);
}

float PopSetting_AudioSetting::battleSount() const {
    return ToFloat(Record().battleVoiceValue);
}

}  // namespace Game::UI
