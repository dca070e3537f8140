/*
 * Answers questions about the device from the host, the screen and the preferences. The tier comes
 * from comparing the host's facts with the rows in DeviceConfig(). Those rows must be there before
 * GetDeviceType is called; without them it answers Low.
 */
#include "framework/core/config/device.h"

#include "engine/host/host.h"
#include "engine/host/screen.h"
#include "engine/io/encoding.h"
#include "engine/io/preferences.h"
#include "engine/render/graphics.h"
#include "framework/core/geometry/math_util.h"

namespace Torvex {
namespace {

// Under another key, devices that already have an id would get a new one.
constexpr std::string_view kDeviceIdKey = "guid";
constexpr float kPadInches = 7;
constexpr float kMegabytesPerGigabyte = 1024;

// All three minimums are inclusive, and memory is given in gigabytes: 4 needs 4096 megabytes.
bool Meets(const DeviceInfo& minimum) {
    const HostFacts& facts = Host::Facts();
    return kMegabytesPerGigabyte * minimum.systemMemorySize <= facts.memoryMegabytes &&
           minimum.processorFrequency <= facts.processorMegahertz && minimum.processorCount <= facts.processorCount;
}

}  // namespace

std::string Device::DeviceId() {
    if (Preferences::GetString(kDeviceIdKey).empty()) {
        Preferences::SetString(kDeviceIdKey, Base64Encode(MathUtil::NewUuid()));
        Preferences::Save();
    }
    return Preferences::GetString(kDeviceIdKey);
}

std::vector<DeviceConfig>& Device::DeviceConfig() {
    static std::vector<Torvex::DeviceConfig> rows;
    return rows;
}

DeviceType Device::GetDeviceType() {
    // High is tried on all rows before Mid, so the order of the rows does not matter.
    for (const DeviceType tier : {DeviceType::High, DeviceType::Mid}) {
        for (const Torvex::DeviceConfig& row : DeviceConfig()) {
            if (row.deviceType == tier && Meets(row.deviceInfo)) return tier;
        }
    }
    return DeviceType::Low;
}

bool Device::IsPad() {
    // 1536 by 2048 pixels have a diagonal of 2560; at 264 dots per inch that is about 9.7 inches,
    // so true.
    return glm::length(Screen::Size()) / Screen::Dpi() >= kPadInches;
}

int Device::ScreenWidth() {
    return Screen::Width();
}

int Device::ScreenHeight() {
    return Screen::Height();
}

int Device::CurrentScreenRatio() {
    // The fraction is cut off: 1080 by 1920 gives 177.
    return static_cast<int>(Screen::Size().y / Screen::Size().x * 100);
}

std::string Device::Language() {
    return std::string(Host::LanguageName(Host::Facts().language));
}

std::string Device::CurrentDeviceModel() {
    return Host::Facts().deviceModel;
}

void Device::SetFPS(int fps) {
    Graphics::Settings().targetFrameRate = fps;
}

}  // namespace Torvex
