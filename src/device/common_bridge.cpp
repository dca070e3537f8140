/*
 * Answers questions about the device and passes small commands to it. On Android the commands go
 * out without waiting for a result, while most questions go through Ask, which logs the answer
 * before the caller converts it to its own type. HideSplash and GetPlatformInfo address other
 * device classes than the rest.
 */
#include "device/common_bridge.h"

#include <cmath>

#include "device/sdk_log.h"
#include "device/sdk_system.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "framework/core/config/game_config.h"

namespace SDK {

bool CommonBase::IsTokenExpire(std::int64_t expireTime) {
    const double now = (Clock::Now() - DateTime::UnixEpoch()).TotalSeconds();
    return std::abs(static_cast<double>(expireTime) - now) < 1;
}

// Config() is read only once the config is loaded; before that the address is an empty string. The
// Android override replaces this with the device's own answer.
std::string CommonBase::GetServerURL() {
    return GameConfig::IsLoaded() ? GameConfig::Config().serverUrlDebug : "";
}

// Returns the answer unconverted, so one method serves text, numbers and flags; the caller's As
// picks the type, which has to fit what the device gives. The answer fills {0} in logFormat: for a
// version of 1.2.0 the line ends in "versionName = 1.2.0".
Value CommonAndroid::Ask(std::string_view method, std::string_view logFormat) {
    Value answer = jo.Call(method);
    Log::D(Format(logFormat, answer));
    return answer;
}

std::string CommonAndroid::GetVersionName() {
    return Ask("GetVersionName", "CommonAndroid --- GetVersionName  versionName = {0}").As<std::string>();
}

std::string CommonAndroid::GetChannelName() {
    return Ask("GetChannelName", "CommonAndroid --- GetChannelName  channelName = {0}").As<std::string>();
}

void CommonAndroid::Review() {
    jo.Call("Review");
}

void CommonAndroid::GotoAPPMarket(const std::string& appPackageName, const std::string& marketPackageName) {
    jo.Call("GotoAPPMarket", {appPackageName, marketPackageName});
}

void CommonAndroid::GotoAPPMarket() {
    jo.Call("GotoAPPMarket");
}

void CommonAndroid::StartVibrate(std::int64_t milliseconds) {
    jo.Call("StartVibrate", {milliseconds});
}

void CommonAndroid::StartVibrate(const std::vector<std::int64_t>& pattern, int repeat) {
    jo.Call("StartVibrate", {pattern, repeat});
}

void CommonAndroid::CancelVibrate() {
    jo.Call("CancelVibrate");
}

std::int64_t CommonAndroid::GetFreeDiskSpace() {
    return Ask("GetFreeDiskSpace", "CommonAndroid --- GetFreeDiskSpace  diskSpace = {0}").As<std::int64_t>();
}

void CommonAndroid::Share(const std::string& url, const std::string& shareText) {
    jo.Call("Share", {url, shareText});
}

bool CommonAndroid::GetBangsInfo() {
    return Ask("GetBangsInfo", "CommonAndroid --- GetBangsInfo  bangsInfo = {0}").As<bool>();
}

void CommonAndroid::RestartApp() {
    SdkSystem::Log("CommonAndroid --- RestartApp");
    jo.Call("RestartApp");
}

void CommonAndroid::HideSplash() {
    Log::D("CommonAndroid --- HideSplash");
    DeviceObject(DeviceClass::Activity).Call("HideSplash");
}

bool CommonAndroid::IsNetwork() {
    return Ask("IsNetwork", "CommonAndroid --- IsNetwork  isNetwork: {0}").As<bool>();
}

std::string CommonAndroid::GetServerURL() {
    return Ask("GetServerURL", "CommonAndroid --- GetServerURL  url: {0}").As<std::string>();
}

std::string CommonAndroid::GetPlatformInfo() {
    return DeviceObject(DeviceClass::PlatformInfo).Call("GetPlatformInfo").As<std::string>();
}

void CommonAndroid::PresentForm() {
    jo.Call("presentForm");
}

// Does not go through Ask, so the answer leaves no log line here.
bool CommonAndroid::IsEU() {
    return jo.Call("IsEU").As<bool>();
}

}  // namespace SDK
