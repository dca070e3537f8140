#pragma once

#include <algorithm>
#include <limits>

namespace Engine {

/// `value + amount`, but never above `limit`. A sum past the range of int stops at its end instead of wrapping round.
constexpr int AddUpTo(int value, int amount, int limit) {
    int sum = 0;
    if (__builtin_add_overflow(value, amount, &sum)) {
        sum = amount > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    }
    return std::min(sum, limit);
}

}  // namespace Engine
