#include "game/support/scripted_device.h"

#include "device/sdk_system.h"
#include "engine/base/text.h"

using namespace SDK;

namespace Testing {

Ptr<ScriptedDevice> ScriptedDevice::Start() {
    const Ptr<ScriptedDevice> device = New<ScriptedDevice>();
    // Installed first, so that calls made during `Init` are recorded too.
    Install(device);
    SdkSystem::Instance().Init(nullptr);
    return device;
}

std::vector<std::string> ScriptedDevice::TakeCalls(std::string_view prefix) {
    // Calls without the prefix are dropped as well, not kept for a later `TakeCalls`.
    std::erase_if(calls_, [&](const std::string& call) { return !call.starts_with(prefix); });
    return std::exchange(calls_, {});
}

Value ScriptedDevice::Call(std::string_view className, std::string_view method, const Args& args) {
    std::vector<std::string> texts;
    for (const Value& argument : args) {
        texts.push_back(argument.ToString());
    }
    calls_.push_back(std::string(method) + "(" + Join(texts, ", ") + ")");

    const auto scripted = scripted_.find(method);
    return scripted != scripted_.end() ? scripted->second : DesktopDevice::Call(className, method, args);
}

}  // namespace Testing
