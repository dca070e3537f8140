#pragma once

#include <map>
#include <string>
#include <vector>

#include "device/desktop/desktop_device.h"

namespace Testing {

/// The desktop's stand-in, with a record of the calls and with answers that the test scripts.
///
///     auto device = Testing::ScriptedDevice::Start();
///     device->Script("Purchase");  // silence
///     SDK::DeviceLink::SendMessage("IAPUACommunication", "PurchaseCallBack", R"({"isPurchase":false})");
class ScriptedDevice final : public SDK::DesktopDevice {
public:
    /// Installs one, and starts `SdkSystem` on it.
    static Engine::Ptr<ScriptedDevice> Start();

    /// From now on the method does nothing but return `result`.
    void Script(const std::string& method, Engine::Value result = {}) { scripted_[method] = std::move(result); }
    /// The calls since the last `TakeCalls` that begin with `prefix`, each as "OnEvent(Launch, FireBase)".
    std::vector<std::string> TakeCalls(std::string_view prefix = {});

    Engine::Value Call(std::string_view className, std::string_view method, const Engine::Args& args) override;

private:
    std::map<std::string, Engine::Value, std::less<>> scripted_;
    std::vector<std::string> calls_;
};

}  // namespace Testing
