/*
 * Fits the first run's settings to the device and turns a quality preset into live values.
 * `Default` reads the device's language and hardware facts, picks a preset from them and applies
 * it through `InitQuality`. That method copies a constant, or the record's own `customData`, over
 * the base part of the record, where the live quality values lie.
 */
#include "game/startup/game_setting_data.h"

#include "device/sdk_system.h"
#include "engine/core/reflection.h"
#include "engine/host/host.h"
#include "engine/io/json.h"
#include "framework/core/log/game_log.h"
#include "game/data/player_tag_system.h"

namespace Game {

TORVEX_STRUCT(GameSettingCustomData, textureQuality, effectQuality, isRealTimeLighting, isGlow, isDepthOfField,
              isAntiAliasing, resolution, fps);
TORVEX_STRUCT(GameSettingData, cameraSensitivity, isAuxiliaryTargeting, isJoystickFollow, isShowJoystick, shootType,
              curGameQualityType, textureQuality, effectQuality, isRealTimeLighting, isGlow, isDepthOfField,
              isAntiAliasing, resolution, fps, customData, isMainVoiceOpen, mainVoiceValue, isUiVoiceOpen, uiVoiceValue,
              isBattleVoiceOpen, battleVoiceValue, isBgMusicOpen, bgMusicValue, isVibrations, languageType);

namespace {

// Each preset names just the values that differ from the struct's defaults, so a changed default
// also changes the presets that leave it out. `fps`, for one, is 60 here and in `kEquilibrium` by
// default.
constexpr GameSettingCustomData kHigh{.textureQuality = TextureQuality::High,
                                      .effectQuality = EffectQuality::High,
                                      .isRealTimeLighting = true,
                                      .isGlow = true,
                                      .isDepthOfField = true,
                                      .isAntiAliasing = true,
                                      .resolution = 1080};
constexpr GameSettingCustomData kEquilibrium{
    .textureQuality = TextureQuality::Mid, .isRealTimeLighting = true, .isAntiAliasing = true};
constexpr GameSettingCustomData kPerformance{.effectQuality = EffectQuality::Low, .resolution = 480, .fps = 30};

constexpr double kEquilibriumGigahertz = 2.2;
constexpr double kEquilibriumGigabytes = 3;

std::string PlatformInfo() {
    return SDK::SdkSystem::Instance().MyCommonSDK->GetPlatformInfo();
}

// Both limits must be met for `Equilibrium`, and `High` is never picked. A `maxCpuFreq` of 2400000
// gives 2.4 and a `totalMemory` of 4194304 gives 4, which is enough; a memory of 2097152 gives 2,
// and the result is `Performance`.
GameQuality DeviceQuality() {
    // Text that can't be parsed is replaced by an empty value, and a number that can't be read
    // counts as 0, which leads to `Performance`.
    const Json facts = Json::TryParse(PlatformInfo()).value_or(Json());
    const double gigahertz = facts["maxCpuFreq"].DoubleOr(0) / 1000 / 1000;
    const double gigabytes = facts["totalMemory"].DoubleOr(0) / 1024 / 1024;
    const bool isStrong = gigahertz >= kEquilibriumGigahertz && gigabytes >= kEquilibriumGigabytes;
    GameLog::LogFormat(isStrong ? "手机的最大cpu频率={0},总内存={1}，可用内存={2},使用均衡模式"
                                : "手机的最大cpu频率={0},总内存={1}，可用内存={2},使用性能模式",
                       gigahertz, gigabytes, facts["availableMemory"].DoubleOr(0) / 1024 / 1024);
    return isStrong ? GameQuality::Equilibrium : GameQuality::Performance;
}

LanguageType DeviceLanguage() {
    switch (Host::Facts().language) {
        case SystemLanguage::Russian:
            return LanguageType::Russian;
        case SystemLanguage::Spanish:
            return LanguageType::Spanish;
        case SystemLanguage::ChineseSimplified:
            return LanguageType::ChineseSimplified;
        case SystemLanguage::ChineseTraditional:
            return LanguageType::ChineseTraditional;
        default:
            return LanguageType::English;
    }
}

}  // namespace

GameSettingData GameSettingData::Default() {
    GameSettingData data;
    data.customData = GameSettingCustomData();
    data.languageType = DeviceLanguage();
    data.curGameQualityType = DeviceQuality();
    data.InitQuality(data.curGameQualityType);
    return data;
}

void GameSettingData::TagPost(const std::string& quality) {
    PlayerTagSystem::Instance().PostPhoneInfo(quality, PlatformInfo());
}

void GameSettingData::InitQuality(GameQuality preset) {
    // The reference covers the base alone, so an assignment below replaces the eight quality
    // values and leaves `customData`, sound, controls and language as they were.
    // `curGameQualityType` isn't set here; `Default` sets it itself.
    GameSettingCustomData& live = *this;
    switch (preset) {
        case GameQuality::High:
            live = kHigh;
            break;
        case GameQuality::Equilibrium:
            live = kEquilibrium;
            break;
        case GameQuality::Performance:
            live = kPerformance;
            break;
        case GameQuality::Custom:
            live = Custom();
            break;
    }
}

GameSettingCustomData& GameSettingData::Custom() {
    // A new record takes the live resolution, 30 fps and the defaults for the rest: at a live 1080
    // it gets 1080, 30, `Low` textures and `Mid` effects. An existing record is returned
    // unchanged.
    if (!customData) customData = GameSettingCustomData{.resolution = resolution, .fps = kPerformance.fps};
    return *customData;
}

}  // namespace Game
