#pragma once

#include "device/desktop/sandbox.h"
#include "device/device_link.h"

namespace SDK {

/// What stands in for the device's library on a desktop. It answers every question, since the start and the shop wait
/// for that: facts come from the host, analytics go nowhere, and the store, the adverts and the platform login are a
/// sandbox.
class DesktopDevice : public DeviceLink {
public:
    Value Call(std::string_view className, std::string_view method, const Args& args) override;

private:
    Ptr<SandboxStore> store_ = New<SandboxStore>();
};

}  // namespace SDK
