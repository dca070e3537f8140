#pragma once

#include <optional>
#include <string>

#include "framework/ui/localization/localization_mgr.h"
#include "game/namespace.h"

namespace Game {

TORVEX_ENUM(GameQuality, High = 0, Equilibrium = 1, Performance = 2, Custom = 3);
TORVEX_ENUM(TextureQuality, High = 0, Mid = 1, Low = 2);
TORVEX_ENUM(EffectQuality, High = 0, Mid = 1, Low = 2);
TORVEX_ENUM(ShootType, Auto = 0, Hand = 1);
TORVEX_ENUM(AudioType, Main = 0, BG = 1, BattleSound = 2, UISound = 3);
TORVEX_ENUM(SettingItem, Quality = 0, Audio = 1, FPS = 2, Resolution = 3, TextureQuality = 4, RealTimeLight = 5,
            Glow = 6, DepthOfField = 7, AntiAliasing = 8, EffectQuality = 9);

/// The values of a quality preset. The defaults are those of the first run's custom one.
struct GameSettingCustomData {
    TextureQuality textureQuality = TextureQuality::Low;
    EffectQuality effectQuality = EffectQuality::Mid;
    bool isRealTimeLighting = false;
    bool isGlow = false;
    bool isDepthOfField = false;
    bool isAntiAliasing = false;
    int resolution = 720;
    int fps = 60;
};

/// The content of "SettingDataJson.json". Its base holds the live quality values, and decimal numbers are kept as text.
struct GameSettingData : GameSettingCustomData {
    std::string cameraSensitivity = "0.55";
    bool isAuxiliaryTargeting = false;
    bool isJoystickFollow = true;
    bool isShowJoystick = false;
    ShootType shootType = ShootType::Auto;
    GameQuality curGameQualityType = GameQuality::Equilibrium;
    /// Only a file can lack it, and applying `Custom` makes it.
    std::optional<GameSettingCustomData> customData;
    bool isMainVoiceOpen = true;
    std::string mainVoiceValue = "1";
    bool isUiVoiceOpen = true;
    std::string uiVoiceValue = "1";
    bool isBattleVoiceOpen = true;
    std::string battleVoiceValue = "1";
    bool isBgMusicOpen = true;
    std::string bgMusicValue = "1";
    bool isVibrations = true;
    LanguageType languageType = LanguageType::English;

    /// The first run's record, with the preset and the language that suit the device.
    static GameSettingData Default();
    /// Reports the device, and the name of the preset in use, to the game server.
    static void TagPost(const std::string& quality);

    /// Fills the live quality values from the preset.
    void InitQuality(GameQuality preset);
    /// `customData`, which is made if it is missing.
    GameSettingCustomData& Custom();
};

}  // namespace Game
