#pragma once

// The settings window and what its tabs share: the toggle groups that tell their choices by name, and the way an on/off
// switch is drawn.

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "framework/core/time/timer_slot.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/widgets/choice_controls.h"
#include "game/data/enums/hint.h"
#include "game/startup/game_setting_data.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Torvex {
class MButton;
}

namespace Game::UI {

TORVEX_ENUM(SettingTab, Common = 0, Quality = 1, Audio = 2, Language = 3);

/// Which setting a toggle group or an on/off switch of the settings tabs edits.
TORVEX_ENUM(ToggleGroupName, AuxiliaryTargetingGroup = 0, JoystickFollowGroup = 1, RealTimeLightGroup = 2,
            TextureQualityGroup = 3, EffectQualityGroup = 4, GlowGroup = 5, FpsGroup = 6, DepthOFfieldGroup = 7,
            ResolutionGroup = 8, AntiAliasingGroup = 9, MainGroup = 10, bgGroup = 11, uiSoundGroup = 12,
            battleSoundGroup = 13, ShockGroup = 14, ShowJoystickGroup = 15, shootTypeGroup = 16);

/// The exclusive choices of the settings tabs. A choice made from code is not reported.
class WzToggleGroup final : public MToggleGroup<ToggleGroupName> {};

/// Switch `index` of a tab: an image and a label for "on", and another pair for "off", at 2 × index and 2 × index + 1.
struct SwitchDisplay {
    void Draw(int index, bool isOn) const;

    const std::vector<Ref<Image>>& images;
    const std::vector<Ref<Text>>& labels;
    Color onColor;
    Color nomorColor;
    Color offColor;
};

class PopSetting_CommonSetting;
class PopSetting_AudioSetting;
class PopSetting_QualitySetting;
class PopSetting_LanguageSetting;
class PopSetting_ID;
class PopSetting_Conversion;
class PopSetting_Discord;
class PopSetting_Policy;
class PopSetting_BattleDIY;

/// The settings window: a column of tab buttons beside the tab that is shown. Only the close button writes the settings
/// file. {Hint::Main or Hint::Battle}.
class PopSetting final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;

    /// Shows the tab object of that name alone.
    void OnSelectBtn(const std::string& name);
    void OnCloseBtn();
    /// Shows the processing overlay with that text. The tab that shows it hides it again.
    void ShowProcessing(const std::string& key);
    void HideProcessing();
    /// Once the save on the device has been replaced: neither close nor back leaves the window, only quit.
    void KeepOnlyQuit();
    /// Shows the redeem-code tab's button while the game server offers redeem codes on this device's channel.
    void SetConversionBtnShow();

    Ref<SceneObject> trans;
    Ref<SceneObject> diyTrans;
    Ref<Button> closeBtn;
    Ref<Button> conmmonBtn;
    Ref<Button> qualityBtn;
    Ref<Button> audioBtn;
    Ref<Button> languageBtn;
    Ref<Button> idBtn;
    Ref<Button> conversionBtn;
    Ref<Button> discordBtn;
    Ref<Button> policyBtn;
    Ref<Button> panelDIYBtn;
    Ref<Button> quitGameBtn;
    Ref<Button> commentBtn;
    Ref<MButton> clackBtn;
    Ref<Text> nowSetText;
    Ref<Text> versionText;
    Ref<SceneObject> changIngeObj;
    Ref<Text> changerText;
    Color selectTextColor;
    Color nomorTextColor;
    std::vector<Ref<Image>> selectImage;
    std::vector<Ref<SceneObject>> objList;
    std::vector<Ref<Text>> nameTextList;
    Ref<PopSetting_CommonSetting> commonSetting;

    /// Until the Quality tab is first shown in this window.
    bool isFirst = true;
    /// Until the Common tab button is first pressed.
    bool conmmonFirst = true;
    std::string curSelect = "Common";
    Hint hint = Hint::Main;
    bool isOnlyQuit = false;

    Ref<PopSetting_AudioSetting> audioPrefab;
    Ref<PopSetting_QualitySetting> qualityPrefab;
    Ref<PopSetting_LanguageSetting> languagePrefab;
    Ref<PopSetting_ID> idPrefab;
    Ref<PopSetting_Conversion> conversionPrefab;
    Ref<PopSetting_Discord> discordPrefab;
    Ref<PopSetting_Policy> policy;
    Ref<PopSetting_BattleDIY> diyPrefab;

    /// The version line, in the current language.
    void ShowPlainVersion();

private:
    void OnOpen(const Args& args) override;
    void OnClose() override;

    void OnCommonBtn();
    void OnQualityBtn();
    void OnAudioBtn();
    void OnLanguageBtn();
    void OnIdBtn();
    void OnConversionBtn();
    void OnDiscordBtn();
    void OnPolicyBtn();
    void OnPanelDIYBtn();
    /// Runs `show` now, or once half a second later when the tab has not arrived yet. An absent tab is never shown.
    void WhenLoaded(bool isLoaded, void (PopSetting::*show)());
    void ShowQuality();
    void ShowAudio();
    void ShowLanguage();
    void ShowPolicy();
    void SetTitle(std::string_view key);

    void LoadTab(size_t index);
    void AddTab(size_t index, Ref<SceneObject> tab);
    void LoadLayoutEditor();
    void OnSetChanged(SettingItem item);

    void OnVersionHeld(float presses);
    void OnVersionReleased();

    TimerSlot hideTask_;
    TimerSlot waitTask_;
};

}  // namespace Game::UI
