#pragma once

#include "engine/core/enumeration.h"
#include "framework/namespace.h"

namespace Torvex {

TORVEX_ENUM(NetType, None = 0, Wifi = 1, Mobile = 2);

namespace NetUtil {

bool IsNet();
Torvex::NetType NetType();

}  // namespace NetUtil
}  // namespace Torvex
