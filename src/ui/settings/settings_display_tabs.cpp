/*
 * Runs the graphics and language tabs: presses become calls on SettingSystem, and the controls are
 * redrawn from its settingData record. In the quality tab, choosing a preset stores it, redraws
 * toggles and switches from the record, then refreshes the tab's own switch copies, which OnBtn
 * flips. The language tab fills its list with one pooled cell per LanguageType member, and the
 * cells reach each other through the tab's prefabList to move the mark. Init gives each tab the
 * window whose processing overlay covers a change until a timer hides it.
 */
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/reflection.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_task.h"
#include "game/startup/setting_system.h"
#include "ui/character/wz_message.h"
#include "ui/settings/settings_tabs.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

// Seconds the overlay stays up after a preset or language change. It is a fixed time: nothing here
// waits for the change itself to finish.
constexpr float kOverlaySeconds = 2;

// Returns a reference to the live record, so a value read after a SettingSystem call reflects what
// that call stored. Callers here just read it and leave writing to the system's setters.
GameSettingData& Record() {
    return SettingSystem::Instance().settingData;
}

// Inverse of QualityLevel: 0 gives "high", 1 gives "mid", and 2 or any unexpected number falls
// back to "low".
const char* QualityToggle(int level) {
    switch (level) {
        case 0:
            return PopSetting_QualitySetting::toggleHigt;
        case 1:
            return PopSetting_QualitySetting::togglemid;
        default:
            return PopSetting_QualitySetting::toggleLow;
    }
}

/// The level of "high", "mid" or "low", which texture and effect quality number alike.
std::optional<int> QualityLevel(const std::string& toggleName) {
    if (toggleName == PopSetting_QualitySetting::toggleHigt) return 0;
    if (toggleName == PopSetting_QualitySetting::togglemid) return 1;
    if (toggleName == PopSetting_QualitySetting::toggleLow) return 2;
    // Names of other groups, such as "fps30", have no level, so OnToggleChanged can tell them from
    // level 0.
    return std::nullopt;
}

}  // namespace

TORVEX_TYPE(PopSetting_QualitySetting, Component, highBtn, equilibriumBtn, performanceBtn, customBtn, selectImage,
            blackImage, realTimeLightBtn, glowBtn, depthOfFieldBtn, antiAliasingBtn, images, textList, onColor,
            offColor, nomorColor);
TORVEX_TYPE(PopSetting_LanguageSetting, Component, languageSettingPrefab, trans);
TORVEX_TYPE(LanguageSettingPrefab, Component, selectBtn, selectImage, nameText, selectColor, nomorColor,
            selectTextColor, nomorTextColor);

void PopSetting_QualitySetting::OnCreated() {
    // The assignment stores the groups in groups_ and yields that same member for the loop.
    // AutoSetQuality walks the stored list later instead of searching the children again.
    for (const Ref<WzToggleGroup>& group : groups_ = Owner().GetComponentsInChildren<WzToggleGroup>()) {
        group->onValueChanged.Add(Bind(this, &PopSetting_QualitySetting::OnToggleChanged));
    }
    // The inner lambda copies its group, so each button keeps its own value after this function
    // returns; choose below does the same with the preset.
    const auto press = [this](ToggleGroupName group) { return Bind(this, [this, group] { OnBtn(group); }); };
    realTimeLightBtn->onClick.Add(press(ToggleGroupName::RealTimeLightGroup));
    glowBtn->onClick.Add(press(ToggleGroupName::GlowGroup));
    depthOfFieldBtn->onClick.Add(press(ToggleGroupName::DepthOFfieldGroup));
    antiAliasingBtn->onClick.Add(press(ToggleGroupName::AntiAliasingGroup));
    const auto choose = [this](GameQuality quality) { return Bind(this, [this, quality] { OnSelectBtn(quality); }); };
    highBtn->onClick.Add(choose(GameQuality::High));
    equilibriumBtn->onClick.Add(choose(GameQuality::Equilibrium));
    performanceBtn->onClick.Add(choose(GameQuality::Performance));
    customBtn->onClick.Add(choose(GameQuality::Custom));
}

void PopSetting_QualitySetting::Init(Ref<PopSetting> window) {
    popSetting = window;
    // While isFirst is set, the stored preset is chosen again to fill the whole tab. popSetting
    // has to be assigned before this, because OnSelectBtn reads isFirst from it to leave out the
    // overlay.
    if (popSetting->isFirst) OnSelectBtn(Record().curGameQualityType);
    CopySwitches();
}

void PopSetting_QualitySetting::CopySwitches() {
    const GameSettingData& record = Record();
    isRealTimeLight = record.isRealTimeLighting;
    isGlow = record.isGlow;
    isDepth = record.isDepthOfField;
    isAntiAliasing = record.isAntiAliasing;
}

// Marks the chosen preset, stores it and redraws everything that depends on it. The images are
// matched by the name of their object, which must equal the enum member's name: with no match,
// neither curQuality nor the stored preset changes.
void PopSetting_QualitySetting::OnSelectBtn(GameQuality quality) {
    for (const Ref<Image>& image : selectImage) {
        if (image->Owner().Name() != EnumName(quality)) {
            Hide(image);
            continue;
        }
        // The toggle and switch handlers pass curQuality along with most values, so it has to
        // follow the marked preset.
        curQuality = quality;
        Show(image);
        SettingSystem::Instance().SetQuality(quality);
        // The cover is shown over the single values for every preset but Custom.
        ShowIfOrHide(blackImage, quality != GameQuality::Custom);
    }
    // The first fill passes without an overlay, as does a call made before Init has set the
    // window.
    if (popSetting && !popSetting->isFirst) {
        popSetting->ShowProcessing("uiset45");
        // Ignoring the time scale lets the overlay go away even while game time is slowed or
        // stopped.
        qualityTask_.Start(kOverlaySeconds, Bind(this, [this] { popSetting->HideProcessing(); }))
            .SetIgnoreTimeScale(true);
    }
    // The redraw comes after SetQuality because both calls read the record, which must hold the
    // new preset by then.
    AutoSetQuality();
    SetImage();
    // The switches show the preset's values now, so the next press must flip those.
    CopySwitches();
}

// Turns each stored value back into the name of its toggle, the reverse of OnToggleChanged.
void PopSetting_QualitySetting::AutoSetQuality() {
    const GameSettingData& record = Record();
    for (const Ref<WzToggleGroup>& group : groups_) {
        switch (group->groupType) {
            case ToggleGroupName::TextureQualityGroup:
                group->OnToggle(QualityToggle(static_cast<int>(record.textureQuality)));
                break;
            case ToggleGroupName::EffectQualityGroup:
                group->OnToggle(QualityToggle(static_cast<int>(record.effectQuality)));
                break;
            case ToggleGroupName::FpsGroup:
                // A stored rate other than 30 or 60 matches neither line and leaves the group's
                // selection as it was; the resolutions below work alike.
                if (record.fps == fps1) group->OnToggle(toggleFps30);
                if (record.fps == fps2) group->OnToggle(toggleFps60);
                break;
            case ToggleGroupName::ResolutionGroup:
                if (record.resolution == resolution1) group->OnToggle(toggleResolution720);
                if (record.resolution == resolution2) group->OnToggle(toggleResolution1080);
                if (record.resolution == resolution3) group->OnToggle(toggleResolution480);
                break;
            default:
                break;
        }
    }
}

// The indexes 0 to 3 stand for real-time light, glow, depth of field and anti-aliasing. OnBtn uses
// the same numbers, so images and textList must keep this order.
void PopSetting_QualitySetting::SetImage() {
    const GameSettingData& record = Record();
    const SwitchDisplay switches = Switches();
    switches.Draw(0, record.isRealTimeLighting);
    switches.Draw(1, record.isGlow);
    switches.Draw(2, record.isDepthOfField);
    switches.Draw(3, record.isAntiAliasing);
}

void PopSetting_QualitySetting::StopOverlay() {
    // Cancels the pending hide and nothing more; whether the overlay is visible is not changed
    // here.
    qualityTask_.Stop();
}

// Translates a toggle's name into a value for the settings system. A name that does not belong to
// its group stores nothing: "mid" in the texture group stores level 1, while "fps60" there has no
// level and is dropped.
void PopSetting_QualitySetting::OnToggleChanged(ToggleGroupName group, const std::string& toggleName) {
    SettingSystem& settings = SettingSystem::Instance();
    const std::optional<int> level = QualityLevel(toggleName);
    switch (group) {
        case ToggleGroupName::TextureQualityGroup:
            if (level) settings.SetTextureQuality(static_cast<TextureQuality>(*level), curQuality);
            break;
        case ToggleGroupName::EffectQualityGroup:
            if (level) settings.SetEffectQuality(static_cast<EffectQuality>(*level));
            break;
        case ToggleGroupName::FpsGroup:
            if (toggleName == toggleFps30) settings.SetFPS(fps1, curQuality);
            if (toggleName == toggleFps60) settings.SetFPS(fps2, curQuality);
            break;
        case ToggleGroupName::ResolutionGroup:
            if (toggleName == toggleResolution720) settings.SetCustomResolution(resolution1);
            if (toggleName == toggleResolution1080) settings.SetCustomResolution(resolution2);
            if (toggleName == toggleResolution480) settings.SetCustomResolution(resolution3);
            break;
        default:
            break;
    }
}

// Flips the tab's own copy, draws it and then stores it. With isGlow false, a press makes it true,
// draws switch 1 as on and passes true to SetGlow. A copy out of step with the record would make
// the press store the value already in force.
void PopSetting_QualitySetting::OnBtn(ToggleGroupName group) {
    SettingSystem& settings = SettingSystem::Instance();
    const SwitchDisplay switches = Switches();
    switch (group) {
        case ToggleGroupName::RealTimeLightGroup:
            switches.Draw(0, isRealTimeLight = !isRealTimeLight);
            settings.SetRealTimeLight(isRealTimeLight, curQuality);
            break;
        case ToggleGroupName::GlowGroup:
            switches.Draw(1, isGlow = !isGlow);
            settings.SetGlow(isGlow, curQuality);
            break;
        case ToggleGroupName::DepthOFfieldGroup:
            switches.Draw(2, isDepth = !isDepth);
            settings.SetDepthOfField(isDepth, curQuality);
            break;
        case ToggleGroupName::AntiAliasingGroup:
            switches.Draw(3, isAntiAliasing = !isAntiAliasing);
            settings.SetAntiAliasing(isAntiAliasing, curQuality);
            break;
        default:
            break;
    }
}

void PopSetting_LanguageSetting::Init(Ref<PopSetting> window) {
    popSetting = window;
    SetDataList();
    InitPrefab();
}

void PopSetting_LanguageSetting::SetDataList() {
    // Init may run again, and without clearing, each language would be listed twice.
    languageSettings.clear();
    for (const auto& member : EnumTypeOf<LanguageType>().Members()) {
        languageSettings.push_back(member.name);
    }
}

void PopSetting_LanguageSetting::InitPrefab() {
    // On the first call prefabList is empty, so a cell is made for each language. Later calls find
    // enough cells and reuse them.
    if (prefabList.size() < languageSettings.size()) {
        for (const std::string& name : languageSettings) {
            const Ref<LanguageSettingPrefab> cell =
                LanguageSettingPrefab::Allocate(languageSettingPrefab->Owner().Name());
            cell->SetTrans(trans);
            // The cell joins the list before SetInit, because SetInit marks cells by walking this
            // list and would otherwise miss the new one.
            prefabList.push_back(cell);
            cell->SetInit(name, this);
        }
        return;
    }
    for (size_t i = 0; i < prefabList.size(); ++i) {
        // Cells beyond the number of languages are hidden rather than removed, and keep their
        // place for reuse.
        ShowIfOrHide(prefabList[i], i < languageSettings.size());
        if (i < languageSettings.size()) prefabList[i]->SetInit(languageSettings[i], this);
    }
}

void PopSetting_LanguageSetting::SetNowText() {
    popSetting->nowSetText->SetText(ToLocalizationText("uiset05"));
}

Ref<LanguageSettingPrefab> LanguageSettingPrefab::Allocate(const std::string& name) {
    return PoolableUtil::AllocatePrefab<LanguageSettingPrefab>(name);
}

void LanguageSettingPrefab::OnCreated() {
    selectBtn->onClick.Add(Bind(this, &LanguageSettingPrefab::OnSelect));
}

void LanguageSettingPrefab::SetTrans(const Ref<SceneObject>& parent) {
    GameObjectEx::SetParentZero(&Owner(), parent);
    Show(&Owner());
}

// Binds the cell to one language. The name must be a LanguageType member, as it serves as enum
// value, text id and the key compared when marking. The tab is set before the marking, which
// reaches the other cells through it.
void LanguageSettingPrefab::SetInit(const std::string& name, Ref<PopSetting_LanguageSetting> tab) {
    nowLanguage = name;
    Owner().SetName(name);
    languageType = ToEnum<LanguageType>(name);
    setting = tab;
    nameText->SetText(ToLocalizationText(name));
    SetNowSelectLanguage();
}

const std::vector<Ref<LanguageSettingPrefab>>& LanguageSettingPrefab::Cells() const {
    // The function returns a reference, so the empty list for a cell without a tab must outlive
    // the call.
    static const std::vector<Ref<LanguageSettingPrefab>> none;
    return setting ? setting->prefabList : none;
}

// Redraws all cells of the tab, not just this one, but updates curLanguage in this cell alone.
void LanguageSettingPrefab::SetNowSelectLanguage() {
    const LanguageType stored = Record().languageType;
    for (const Ref<LanguageSettingPrefab>& cell : Cells()) {
        cell->isShow = cell->nowLanguage == EnumName(stored);
        if (cell->isShow) curLanguage = stored;
        cell->Draw(cell->isShow);
    }
}

void LanguageSettingPrefab::Draw(bool isSelected) const {
    selectImage->color = isSelected ? selectColor : nomorColor;
    nameText->color = isSelected ? selectTextColor : nomorTextColor;
}

// Moves the mark to this cell, then applies its language if it differs from the one marked before.
void LanguageSettingPrefab::OnSelect() {
    for (const Ref<LanguageSettingPrefab>& cell : Cells()) {
        if (!cell->isShow) continue;
        cell->Draw(false);
        cell->isShow = false;
        // The old language is taken from the marked cell, since this cell's own curLanguage may be
        // out of date: another cell may have made the last change.
        curLanguage = cell->languageType;
    }
    isShow = true;
    Draw(true);
    // Pressing the marked cell clears and redraws its mark, then ends here without a language
    // change or overlay.
    if (curLanguage == languageType) return;

    SettingSystem::Instance().SetLanguage(languageType);
    curLanguage = languageType;
    setting->SetNowText();
    // Runs after SetLanguage so that the cells' names are looked up again and the mark follows the
    // newly stored language.
    setting->InitPrefab();
    const Ref<PopSetting> window = setting->popSetting;
    window->ShowPlainVersion();
    window->ShowProcessing("uiset45");
    qualityTask_
        .Start(kOverlaySeconds, Bind(this,
                                     [window] {
                                         // The window may be gone after the two seconds, so it is
                                         // checked first; the message is shown either way.
                                         if (window) window->HideProcessing();
                                         WzMessage::ShowMsgById("uiset56", 1, NotifyType::Top, NotifySubType::Blue);
                                     }))
        .SetIgnoreTimeScale(true);
}

}  // namespace Game::UI
