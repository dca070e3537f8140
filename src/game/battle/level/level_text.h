#pragma once

#include <string>
#include <string_view>

#include "engine/base/math.h"
#include "game/namespace.h"

/// The texts in which level files write places. What is missing or unreadable counts as 0.
namespace Game::LevelText {

struct Pose {
    Vector3 position;
    Vector3 angles;
};

/// Reads "1_0_-3".
Vector3 ToVector(std::string_view text);
std::string FromVector(Vector3 vector);
/// Reads "1#0#-3_0#90#0".
Pose ToPose(std::string_view text);

}  // namespace Game::LevelText
