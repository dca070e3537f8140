#pragma once

#include <string_view>

#include "game/namespace.h"

/// The game's one way to sound.
namespace Game::AudioSystem {

inline void PlayAudio(std::string_view name, bool isLoop = false) {}  // PENDING(AudioSystem)

}  // namespace Game::AudioSystem
