#pragma once

#include <string>
#include <vector>

#include "framework/data/device_config.h"

/// Facts about the device, and its performance tier.
namespace Torvex::Device {

/// Made on first use, and kept in the preferences.
std::string DeviceId();

/// The rows of DeviceDataJson.json, which the resource manager puts here at start-up.
std::vector<Torvex::DeviceConfig>& DeviceConfig();
/// The best tier whose minimums the device meets, else `Low`.
DeviceType GetDeviceType();

/// The screen's diagonal is at least seven inches.
bool IsPad();
int ScreenWidth();
int ScreenHeight();
/// The height as a percentage of the width.
int CurrentScreenRatio();

std::string Language();
std::string CurrentDeviceModel();
void SetFPS(int fps);

}  // namespace Torvex::Device
