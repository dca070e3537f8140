#pragma once

#include <string_view>

#include "framework/namespace.h"

namespace Torvex::RedDotTree {

inline void UpdateRedDot(std::string_view /*name*/) {}  // PENDING(RedDotTree)

}  // namespace Torvex::RedDotTree
