/*
 * Lists the fields of both device structs for reflection, under their C++ names.
 */
#include "framework/data/device_config.h"

#include "engine/core/reflection.h"

namespace Torvex {

TORVEX_STRUCT(DeviceInfo, systemMemorySize, processorFrequency, processorCount);
TORVEX_STRUCT(DeviceConfig, deviceType, deviceInfo);

}  // namespace Torvex
