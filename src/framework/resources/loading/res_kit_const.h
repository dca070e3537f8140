/*
 * Gives the suffixes that are joined to a resource's bare name to form its key in the resource
 * table, and the file names that are joined to the persistent folder's path to read the
 * configuration. All are compile-time character arrays, so static initialisers elsewhere can use
 * them without concern for order. The code that builds a table and the code that looks a name up
 * must agree on the suffix, or the lookup misses.
 */
#pragma once

#include "framework/namespace.h"

/// What follows a resource's name in the resource table. It tells the kind of resource, whatever file holds it.
namespace Torvex::ResSuffix {

// The dot belongs to the suffix: the name "hero" gives the key "hero.prefab".
inline constexpr char prefab[] = ".prefab";
inline constexpr char scene[] = ".scene";
inline constexpr char ogg[] = ".ogg";
inline constexpr char spriteatlas[] = ".spriteatlas";
inline constexpr char asset[] = ".asset";
inline constexpr char json[] = ".json";
inline constexpr char mat[] = ".mat";
inline constexpr char txt[] = ".txt";
inline constexpr char mp4[] = ".mp4";
inline constexpr char png[] = ".png";

}  // namespace Torvex::ResSuffix

/// The configuration files in the persistent "Res/" folder.
namespace Torvex::ResKitConst {

inline constexpr char SettingDataJson[] = "SettingDataJson.json";
inline constexpr char AudioDataJson[] = "AudioData.json";
inline constexpr char SoundPlayConfigJson[] = "SoundPlayConfig.json";
inline constexpr char UIDataJson[] = "UIConfig.json";
inline constexpr char ResDataJson[] = "ResData.json";
inline constexpr char GameConfigJson[] = "GameConfig.json";
inline constexpr char GameVersionJson[] = "GameVersion.json";
inline constexpr char LocalizationJson[] = "Localization.json";
inline constexpr char DynamicSpriteAtlasJson[] = "DynamicSpriteAtlasData.json";
inline constexpr char FbxDataJson[] = "FbxData.json";
inline constexpr char ShieldWordsJson[] = "ShieldWords.json";
inline constexpr char DeviceDataJson[] = "DeviceDataJson.json";
inline constexpr char UnlockFunctionConfigJson[] = "UnlockFunctionConfig.json";
inline constexpr char PlayerTagDataConfigJson[] = "PlayerTagDataConfig.json";
inline constexpr char GiftPackPushConfigJson[] = "GiftPackPushConfig.json";
inline constexpr char NormalGiftPackPushConfigJson[] = "NormalGiftPackPushConfigJson.json";

}  // namespace Torvex::ResKitConst
