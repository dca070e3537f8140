#pragma once

#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "game/data/game_const.h"
#include "game/namespace.h"

namespace Game {

/// Whether what has touched a trigger is the player's role.
inline bool IsRole(const Collider& other) {
    return other.Owner().Tag() == GameConst::Tag_Player;
}

}  // namespace Game
