#pragma once

#include <string>

#include "device/device_link.h"
#include "engine/core/signal.h"

namespace SDK {

/// A state text is one of these names, "_", and the revenue of the showing.
TORVEX_ENUM(E_AdCallBackState, LoadFailed = 0, LoadSuccess = 1, CallShow = 2, Start = 3, Display = 4, DisplayFailed = 5,
            Click = 6, Completed = 7, Rewarded = 8, Close = 9);

/// Adverts. The callback of a showing replaces all listeners of that kind of advert.
class AdSDKBase : public Object {
public:
    virtual void InitializeAdSDK() {}
    virtual bool InterstitialAdIsReady() { return false; }
    virtual void ShowInterstitialAd(const std::string& adPosition, const Answer& adCallBackState);
    virtual bool RewardedVideoAdIsReady() { return false; }
    virtual void ShowRewardedVideoAd(const std::string& adPosition, const Answer& adCallBackState);

    double GetAdRevenue() const;

    void OnInterstitialAdCallBackState(const std::string& state) { InterstitialAdCallBack.Raise(state); }
    void OnRewardedVideoAdCallBackState(const std::string& state) { RewardVideAdoCallBack.Raise(state); }

    Signal<const std::string&> InterstitialAdCallBack;
    Signal<const std::string&> RewardVideAdoCallBack;
    /// The figure reported last.
    double adRevenue = 0;
};

class AdSDKIOS final : public AdSDKBase {};

class AdSDKAndriod final : public AdSDKBase {
public:
    void InitializeAdSDK() override;
    bool InterstitialAdIsReady() override;
    void ShowInterstitialAd(const std::string& adPosition, const Answer& adCallBackState) override;
    bool RewardedVideoAdIsReady() override;
    void ShowRewardedVideoAd(const std::string& adPosition, const Answer& adCallBackState) override;

private:
    static constexpr DeviceObject jo{DeviceClass::AdManager};
};

}  // namespace SDK
