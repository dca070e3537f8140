#pragma once

#include <span>
#include <vector>

#include "engine/core/enumeration.h"

namespace Engine {

/// How a row or column spends the room that its children leave along its own direction.
TORVEX_ENUM(Justify, Start, Center, End, Between, Evenly);

/// What one child of a row or column asks for along that direction.
struct FlexItem {
    float size = 0;
    /// Above 0, the child ignores `size` and takes this share of the room that the others leave.
    float grow = 0;
    /// Gives way, in proportion to its size, when the line is too short.
    bool canShrink = false;
};

struct FlexSpan {
    float start = 0;
    float size = 0;
};

/// The shortest line in which every item gets at least its size.
float FlexLength(std::span<const FlexItem> items, float gap);

std::vector<FlexSpan> DistributeFlex(std::span<const FlexItem> items, float length, float gap, Justify justify);

}  // namespace Engine
