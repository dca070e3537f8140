#pragma once

// The tabs of the settings window. Each shows the settings record when it is chosen and changes it through the
// settings system, whose listeners apply the values at once.

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "framework/core/pools/prefab_poolable.h"
#include "framework/core/time/timer_slot.h"
#include "ui/settings/pop_setting.h"

namespace Engine {
class Button;
class Image;
class Slider;
class Text;
}  // namespace Engine

namespace Game::UI {

/// The battle controls: aim assist, the joystick, the fire control and the camera sensitivity.
class PopSetting_CommonSetting final : public Component {
public:
    void Init();
    void OnBtn(ToggleGroupName group);
    void OnToggleChanged(ToggleGroupName group, const std::string& toggleName);
    void OnValueChange(float value);
    /// A refusal that the template may bind.
    void OnAuxiliaryBtn();

    Ref<PopSetting> popSetting;
    std::vector<Ref<Text>> textList;
    std::vector<Ref<Image>> images;
    Color onColor;
    Color offColor;
    Color nomorColor;
    Ref<Slider> cameraSlider;
    Ref<Button> auxiliaryBtn;
    Ref<Button> joystickBtn;
    Ref<Button> freeAuxiliaryBtn;
    Ref<Button> shootTypeBtn;

    bool isAuxiliary = false;
    bool isJoyShow = false;
    bool isShowJoyStick = false;
    ShootType shootType = ShootType::Auto;

    static constexpr char hand[] = "hand";
    static constexpr char autoName[] = "auto";

private:
    void OnCreated() override;
    void SetImage();
    void SetAutoOrHand();
    SwitchDisplay Switches() const { return {images, textList, onColor, nomorColor, offColor}; }

    std::vector<Ref<WzToggleGroup>> groups_;
};

/// The four sound channels, each a switch and a volume, and the vibration.
class PopSetting_AudioSetting final : public Component {
public:
    void Init();
    void OnBtn(ToggleGroupName group);
    void OnMainSlider(float value);
    void OnBgSlider(float value);
    void OnUISlider(float value);
    void OnBattleSlider(float value);

    // The stored volumes.
    float mainSount() const;
    float bgSount() const;
    float uiSount() const;
    float battleSount() const;

    Ref<Slider> mainSlider;
    Ref<Slider> bgSlider;
    Ref<Slider> uiSlider;
    Ref<Slider> battleSlider;
    Ref<Button> mainBtn;
    Ref<Button> bgBtn;
    Ref<Button> uiBtn;
    Ref<Button> battleBtn;
    Ref<Button> shockBtn;
    std::vector<Ref<Text>> textList;
    std::vector<Ref<Image>> images;
    Color onColor;
    Color offColor;
    Color nomorColor;

    bool isMain = false;
    bool isBg = false;
    bool isUI = false;
    bool isBattle = false;
    bool isShock = false;

private:
    void OnCreated() override;
    void SetImage();
    SwitchDisplay Switches() const { return {images, textList, onColor, nomorColor, offColor}; }
};

/// The graphics presets and, under the custom one, each value on its own.
class PopSetting_QualitySetting final : public Component {
public:
    void Init(Ref<PopSetting> window);
    void OnSelectBtn(GameQuality quality);
    void OnBtn(ToggleGroupName group);
    void OnToggleChanged(ToggleGroupName group, const std::string& toggleName);
    /// Every toggle group shows the record's value.
    void AutoSetQuality();
    /// The custom switches show the record's values.
    void SetImage();
    /// The overlay of a preset change, which the window stops when it closes.
    void StopOverlay();

    Ref<Button> highBtn;
    Ref<Button> equilibriumBtn;
    Ref<Button> performanceBtn;
    Ref<Button> customBtn;
    std::vector<Ref<Image>> selectImage;
    Ref<SceneObject> blackImage;
    Ref<Button> realTimeLightBtn;
    Ref<Button> glowBtn;
    Ref<Button> depthOfFieldBtn;
    Ref<Button> antiAliasingBtn;
    std::vector<Ref<Image>> images;
    std::vector<Ref<Text>> textList;
    Color onColor;
    Color offColor;
    Color nomorColor;

    Ref<PopSetting> popSetting;
    GameQuality curQuality = GameQuality::Equilibrium;
    bool isRealTimeLight = false;
    bool isGlow = false;
    bool isDepth = false;
    bool isAntiAliasing = false;

    static constexpr char toggleLow[] = "low";
    static constexpr char togglemid[] = "mid";
    static constexpr char toggleHigt[] = "high";
    static constexpr char toggleFps30[] = "fps30";
    static constexpr char toggleFps60[] = "fps60";
    static constexpr char toggleResolution480[] = "resolution480";
    static constexpr char toggleResolution720[] = "resolution720";
    static constexpr char toggleResolution1080[] = "resolution1080";
    static constexpr int fps1 = 30;
    static constexpr int fps2 = 60;
    static constexpr int resolution1 = 720;
    static constexpr int resolution2 = 1080;
    static constexpr int resolution3 = 480;

private:
    void OnCreated() override;
    /// The switch states, from the record.
    void CopySwitches();
    SwitchDisplay Switches() const { return {images, textList, onColor, nomorColor, offColor}; }

    std::vector<Ref<WzToggleGroup>> groups_;
    TimerSlot qualityTask_;
};

class LanguageSettingPrefab;

/// One cell for each language; the chosen one switches every text of the game.
class PopSetting_LanguageSetting final : public Component {
public:
    void Init(Ref<PopSetting> window);
    void InitPrefab();
    void SetDataList();
    const std::vector<Ref<LanguageSettingPrefab>>& SetList() const { return prefabList; }
    void SetNowText();

    Ref<LanguageSettingPrefab> languageSettingPrefab;
    Ref<SceneObject> trans;

    Ref<PopSetting> popSetting;
    std::vector<Ref<LanguageSettingPrefab>> prefabList;
    std::vector<std::string> languageSettings;
};

/// A language of the list.
class LanguageSettingPrefab final : public PrefabPoolable<LanguageSettingPrefab> {
public:
    static Ref<LanguageSettingPrefab> Allocate(const std::string& name);
    void SetTrans(const Ref<SceneObject>& parent);
    void SetInit(const std::string& name, Ref<PopSetting_LanguageSetting> tab);
    /// Marks the cell of the stored language.
    void SetNowSelectLanguage();
    void OnSelect();

    Ref<Button> selectBtn;
    Ref<Image> selectImage;
    Ref<Text> nameText;
    Color selectColor;
    Color nomorColor;
    Color selectTextColor;
    Color nomorTextColor;

    std::string nowLanguage;
    LanguageType languageType = LanguageType::English;
    LanguageType curLanguage = LanguageType::English;
    bool isShow = false;
    Ref<PopSetting_LanguageSetting> setting;

private:
    void OnCreated() override;
    void Draw(bool isSelected) const;
    const std::vector<Ref<LanguageSettingPrefab>>& Cells() const;

    TimerSlot qualityTask_;
};

}  // namespace Game::UI
