#pragma once

#include <string>
#include <string_view>

#include "device/namespace.h"
#include "engine/core/value.h"

namespace SDK {

/// The classes of the device's library.
namespace DeviceClass {
inline constexpr char IAPManager[] = "orvella.sdk.iap.IAPManager";
inline constexpr char AdManager[] = "orvella.sdk.ad.AdManager";
inline constexpr char LoginManager[] = "orvella.sdk.login.LoginManager";
inline constexpr char AnalyticsManager[] = "orvella.sdk.analytics.AnalyticsManager";
inline constexpr char CommonManager[] = "orvella.sdk.common.CommonManager";
inline constexpr char PlatformInfo[] = "orvella.sdk.util.PlatformInfo";
inline constexpr char CDKManager[] = "orvella.sdk.cdk.CDKManager";
inline constexpr char MailManager[] = "orvella.sdk.mail.MailManager";
inline constexpr char Activity[] = "currentActivity";
}  // namespace DeviceClass

/// The far side of the bridges. Calls go out by class and method name, and answers come back by name.
class DeviceLink : public Object {
public:
    /// The desktop's stand-in, unless another has been installed.
    static DeviceLink& Current();
    static void Install(Ptr<DeviceLink> link);

    /// Hands `text` to a method of the receiver of that name, in the next frame.
    static void SendMessage(std::string receiver, std::string method, std::string text);

    virtual Value Call(std::string_view className, std::string_view method, const Args& args) = 0;
};

/// The one object of a class of the device's library.
class DeviceObject {
public:
    explicit constexpr DeviceObject(std::string_view className) : className_(className) {}

    /// Enumerations travel by name.
    Value Call(std::string_view method, Args args = {}) const;

private:
    std::string_view className_;
};

/// Replaces both stored callbacks, but only when both new ones are given.
void StorePair(Answer& storedSuccess, Answer& storedFail, const Answer& success, const Answer& fail);

}  // namespace SDK
