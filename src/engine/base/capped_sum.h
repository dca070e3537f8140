#pragma once

#include <algorithm>
#include <limits>

namespace Engine {

/// `value + amount` as progress towards `limit`: never below 0 and never above `limit`. A sum past the range of int
/// stops at its end instead of wrapping round.
constexpr int AddUpTo(int value, int amount, int limit) {
    int sum = 0;
    if (__builtin_add_overflow(value, amount, &sum)) {
        sum = amount > 0 ? std::numeric_limits<int>::max() : 0;
    }
    return std::max(std::min(sum, limit), 0);
}

}  // namespace Engine
