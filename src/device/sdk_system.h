#pragma once

#include <string_view>

#include "device/account_bridges.h"
#include "device/ad_bridge.h"
#include "device/analytics_bridge.h"
#include "device/common_bridge.h"
#include "device/iap_bridge.h"
#include "device/support_bridges.h"
#include "framework/core/services/mono_singleton.h"

namespace SDK {

/// Owns the bridges to the device. Until `Init`, they are the variants that reach no device and answer neutrally.
class SdkSystem final : public MonoSingleton<SdkSystem> {
public:
    /// A redacted line of the game's log.
    static void Log(std::string_view ss);

    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;
    void OnSingletonInit() override;

    Ptr<AdSDKBase> MyAdSDK = New<AdSDKIOS>();
    Ptr<IAPSDKBase> MyIAPSDK = New<IAPSDKIOS>();
    Ptr<LoginSDKBase> MyLoginSDK = New<LoginSDKIOS>();
    Ptr<AnalyticsSDKBase> MyAnalyticsSDK = New<AnalyticsSDKIOS>();
    Ptr<CommonBase> MyCommonSDK = New<CommonIOS>();
    Ptr<ArchivedSDKBase> MyArchivedSDK = New<ArchivedSDKIOS>();
    Ptr<CDKSDKBase> MyCDKSDK = New<CDKSDKIOS>();
    Ptr<MailSDKBase> MyMailSDK = New<MailSDKIOS>();
    Ptr<PushSDKBase> MyPushSDK = New<PushSDKIOS>();
};

}  // namespace SDK
