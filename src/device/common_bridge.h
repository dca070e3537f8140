/*
 * Declares what the game can ask of the device or have it do, with a default for each method.
 * Commands default to empty bodies and questions to fixed or config-based answers, so a caller
 * needs no check for the platform. CommonIOS takes every default, while CommonAndroid overrides
 * most of them and forwards to the device.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "device/device_link.h"

namespace SDK {

/// Facts about the device, and small things it can do.
class CommonBase : public Object {
public:
    /// True only during the two seconds around `expireTime`, which is in seconds since 1970 on the local clock.
    static bool IsTokenExpire(std::int64_t expireTime);

    virtual void InitCommon() {}
    virtual std::string GetVersionName() { return {}; }
    virtual std::string GetChannelName() { return {}; }
    virtual void Review() {}
    virtual void GotoAPPMarket(const std::string& appPackageName, const std::string& marketPackageName) {}
    virtual void GotoAPPMarket() {}
    virtual void StartVibrate(std::int64_t milliseconds) {}
    virtual void StartVibrate(const std::vector<std::int64_t>& pattern, int repeat) {}
    virtual void CancelVibrate() {}
    // A fixed figure rather than a measurement, so where this default stands a caller cannot learn
    // that the disk is full.
    virtual std::int64_t GetFreeDiskSpace() { return 1024; }
    virtual void Share(const std::string& url, const std::string& shareText) {}
    virtual void SkipQQChat(const std::string& number) {}
    virtual void SkipWeChat(const std::string& officialAccount) {}
    virtual void OpenEmail() {}
    /// Whether the screen has a notch.
    virtual bool GetBangsInfo() { return false; }
    // CommonAndroid does not override this, so the answer is true there as well.
    virtual bool IsSDKLog() { return true; }
    virtual void RestartApp() {}
    virtual void HideSplash() {}
    // A platform without its own check counts as online.
    virtual bool IsNetwork() { return true; }
    virtual std::string GetServerURL();
    /// A JSON object; its frequencies are in kilohertz and its memory sizes in kilobytes.
    virtual std::string GetPlatformInfo() { return {}; }
    virtual void PresentForm() {}
    virtual bool IsEU() { return false; }
};

class CommonIOS final : public CommonBase {};

class CommonAndroid final : public CommonBase {
public:
    std::string GetVersionName() override;
    std::string GetChannelName() override;
    void Review() override;
    void GotoAPPMarket(const std::string& appPackageName, const std::string& marketPackageName) override;
    void GotoAPPMarket() override;
    // Both forms are overridden together; declaring one alone would hide the other from calls made
    // through CommonAndroid.
    void StartVibrate(std::int64_t milliseconds) override;
    void StartVibrate(const std::vector<std::int64_t>& pattern, int repeat) override;
    void CancelVibrate() override;
    std::int64_t GetFreeDiskSpace() override;
    void Share(const std::string& url, const std::string& shareText) override;
    bool GetBangsInfo() override;
    void RestartApp() override;
    void HideSplash() override;
    bool IsNetwork() override;
    std::string GetServerURL() override;
    std::string GetPlatformInfo() override;
    void PresentForm() override;
    bool IsEU() override;

private:
    // Static, as it needs no state beyond the static constant below.
    static Value Ask(std::string_view method, std::string_view logFormat);

    static constexpr DeviceObject jo{DeviceClass::CommonManager};
};

}  // namespace SDK
