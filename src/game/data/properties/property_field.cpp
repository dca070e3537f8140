/*
 * Converts doubles for int properties: -2.9 gives -2, and 3e9 gives 2147483647.
 */
#include "game/data/properties/property_field.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Game {

int TruncateProperty(double value) {
    // std::clamp would let NaN through, and casting NaN to int is undefined.
    if (std::isnan(value)) return 0;
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<double>(value, Limits::min(), Limits::max()));
}

}  // namespace Game
