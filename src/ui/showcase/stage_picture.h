#pragma once

#include <string>
#include <vector>

#include "game/startup/game_setting_data.h"

namespace Game::UI::StagePicture {

/// The size at which a screen of the role first shows the stage.
inline constexpr int kWidth = 2400;
inline constexpr int kHeight = 1080;

/// The download keys of the look worn: the booth first, then the role skin, then the melee skin.
std::vector<std::string> WornLookKeys();

/// Follows a change of the quality settings with the size of the screen's picture of the stage.
void OnSetChanged(const std::string& textureKey, SettingItem item);
/// The same for a square picture of a small stage: 720 at good quality, 640 at performance or the lowest resolution.
void OnSquareSetChanged(const std::string& textureKey, SettingItem item);

/// The side of a square picture of a small stage.
inline constexpr int kSquareSide = 720;

}  // namespace Game::UI::StagePicture
