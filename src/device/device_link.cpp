/*
 * Carries calls out to the installed link by class and method name, and queues answers for the
 * main thread, where each runs on a receiver looked up by name from SdkSystem's object.
 */
#include "device/device_link.h"

#include "device/desktop/desktop_device.h"
#include "device/sdk_system.h"
#include "device/thread_helper.h"
#include "framework/core/types/type_util.h"

namespace SDK {
namespace {

Ptr<DeviceLink>& Installed() {
    // Allocated and never freed, so that the link can still be reached while other statics are
    // destroyed at exit.
    static auto& link = *new Ptr<DeviceLink>;
    return link;
}

}  // namespace

DeviceLink& DeviceLink::Current() {
    if (!Installed()) Installed() = New<DesktopDevice>();
    return *Installed();
}

void DeviceLink::Install(Ptr<DeviceLink> link) {
    Installed() = std::move(link);
}

void DeviceLink::SendMessage(std::string receiver, std::string method, std::string text) {
    // Captures copies of the texts, since the call runs after this function returns. The method is
    // sought on the object's first component only.
    ThreadHelper::Instance().CallInMain([=] {
        const Ref<SceneObject> object = SdkSystem::Instance().Owner().Find(receiver);
        ReflectionEx::RunMethod(object->ComponentAt(0), method, {text});
    });
}

Value DeviceObject::Call(std::string_view method, Args args) const {
    for (Value& argument : args) {
        if (argument.GetKind() == Value::Kind::Enum) argument = argument.ToString();
    }
    return DeviceLink::Current().Call(className_, method, args);
}

void StorePair(Answer& storedSuccess, Answer& storedFail, const Answer& success, const Answer& fail) {
    if (!success || !fail) return;
    storedSuccess = success;
    storedFail = fail;
}

}  // namespace SDK
