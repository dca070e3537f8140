#pragma once

/// What a fresh save starts with. The ids are rows of the configuration.
namespace Game::NewPlayer {

inline constexpr int kChapter = 1;
inline constexpr int kTutorialLevel = 110100;
inline constexpr int kFirstLevel = 110101;

inline constexpr int kRoleSkin = 101;
inline constexpr int kMeleeWeaponSkin = 201;
inline constexpr int kBooth = 301;
inline constexpr int kBattleEndAnimation = 401;
inline constexpr int kHeadPicture = 1;
inline constexpr int kRoleGarnisher = 1;
inline constexpr int kPetSkin = 1;

inline constexpr int kPistol = 31001201;
inline constexpr int kRifle = 31101201;

inline constexpr int kVigor = 8;

}  // namespace Game::NewPlayer
