/*
 * Answers, on a desktop, the calls meant for the device's library. DesktopDevice::Call picks a
 * handler by class name: facts come back as the return value, while the login, the store and the
 * adverts report their outcome through messages to the receivers. A class without a branch, such
 * as the analytics one, gets an empty Value and nothing else happens.
 */
#include "device/desktop/desktop_device.h"

#include <filesystem>

#include "device/receivers.h"
#include "device/thread_helper.h"
#include "engine/base/log.h"
#include "engine/core/loop.h"
#include "engine/host/host.h"
#include "engine/io/json.h"
#include "engine/io/paths.h"
#include "framework/core/config/game_config.h"
#include "framework/core/net/net_util.h"

namespace SDK {
namespace {

constexpr char kUnavailable[] = "not available on a desktop";
constexpr char kStorePageLine[] = "The store would open the game's page here.";

// The JSON is in kilohertz and kilobytes while the host counts in megahertz and megabytes: 3000
// MHz goes out as 3000000, and 16384 MB as 16777216. One frequency serves as both the highest and
// the lowest.
std::string PlatformInfo() {
    constexpr std::int64_t kKilohertzPerMegahertz = 1000;
    constexpr std::int64_t kKilobytesPerMegabyte = 1024;
    const HostFacts& facts = Host::Facts();
    return Json::Object({{"model", facts.deviceModel},
                         {"manufacturer", facts.manufacturer},
                         {"maxCpuFreq", facts.processorMegahertz * kKilohertzPerMegahertz},
                         {"minCpuFreq", facts.processorMegahertz * kKilohertzPerMegahertz},
                         {"cpuModel", facts.processorModel},
                         {"cpuNuclearNumber", facts.processorCount},
                         {"totalMemory", facts.memoryMegabytes * kKilobytesPerMegabyte},
                         {"availableMemory", facts.availableMemoryMegabytes * kKilobytesPerMegabyte}})
        .Dump();
}

// The shift turns bytes into whole megabytes, rounding down: 5368709120 bytes give 5120. A failed
// query sets the error code instead of throwing, and gives 0.
std::int64_t FreeMegabytes() {
    std::error_code error;
    const std::filesystem::space_info space = std::filesystem::space(Paths::DataDir(), error);
    return error ? 0 : static_cast<std::int64_t>(space.available >> 20);
}

Value CallCommon(std::string_view method) {
    if (method == "GetVersionName") return GameConfig::IsLoaded() ? GameConfig::Config().version : "";
    if (method == "GetServerURL") return GameConfig::IsLoaded() ? GameConfig::ServerAdress() : "";
    if (method == "GetChannelName") return "desktop";
    if (method == "GetFreeDiskSpace") return FreeMegabytes();
    if (method == "IsNetwork") return NetUtil::IsNet();
    if (method == "GetBangsInfo" || method == "IsEU") return false;
    if (method == "RestartApp") Loop::RequestQuit();
    // A desktop has no store to send the player to for an update.
    if (method == "GotoAPPMarket") Engine::Log::Info(kStorePageLine);
    return {};
}

// A login that the sandbox takes over returns early, because the sandbox sends its own result.
// With the sandbox off, ManualLogin gives false and the call falls through to LoginFailCallBack,
// so the caller still gets an answer. IsLogin stays false even after a confirmed login, as no
// session is kept.
Value CallLogin(std::string_view method, const Args& args) {
    if (method == "IsLogin") return false;
    if (method == "ManualLogin" && !args.empty() && SandboxLogin::ManualLogin(args[0].ToString())) return {};
    if (method == "LoginOut") {
        ThreadHelper::Instance().CallInMain([] { LoginUACommunication::LoginOutCallBack(""); });
    } else {
        DeviceLink::SendMessage("LoginUACommunication", "LoginFailCallBack", kUnavailable);
    }
    return {};
}

}  // namespace

Value DesktopDevice::Call(std::string_view className, std::string_view method, const Args& args) {
    if (className == DeviceClass::PlatformInfo) return PlatformInfo();
    if (className == DeviceClass::CommonManager) return CallCommon(method);
    if (className == DeviceClass::LoginManager) return CallLogin(method, args);
    if (className == DeviceClass::AdManager) return SandboxAdverts::Call(method);
    // The outcome of this branch and the two below goes out as messages, so the caller gets the
    // empty Value at the end.
    if (className == DeviceClass::IAPManager) store_->Call(method, args);
    if (className == DeviceClass::CDKManager) SendMessage("CDKUACommunication", "RedeemFailCallBack", kUnavailable);
    if (className == DeviceClass::MailManager) SendMessage("MailUACommunication", "SendMailFailCallBack", kUnavailable);
    return {};
}

}  // namespace SDK
