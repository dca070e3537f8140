#pragma once

#include "engine/core/enumeration.h"
#include "framework/namespace.h"

namespace Torvex {

TORVEX_ENUM(DeviceType, High = 0, Mid = 1, Low = 2);

/// The least that a device needs to belong to a class.
struct DeviceInfo {
    /// In gigabytes.
    int systemMemorySize = 0;
    /// In megahertz.
    float processorFrequency = 0;
    int processorCount = 0;
};

/// One entry of "DeviceDataJson.json".
struct DeviceConfig {
    DeviceType deviceType = DeviceType::High;
    DeviceInfo deviceInfo;
};

}  // namespace Torvex
