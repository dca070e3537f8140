#pragma once

#include "engine/core/enumeration.h"
#include "framework/namespace.h"

namespace Torvex {

TORVEX_ENUM(NetType, None = 0, Wifi = 1, Mobile = 2);

namespace NetUtil {

bool IsNet();
Torvex::NetType NetType();

/// Whether the game server's host answers an echo. Blocks for up to five seconds, and throws when none can be sent.
bool IsPingOk();

}  // namespace NetUtil
}  // namespace Torvex
