/*
 * Passes advert requests to the Android device and keeps the listeners that hear how a showing
 * goes. The base class swaps the listeners and the Android class then asks for the advert, so the
 * states of a showing reach its own callback.
 */
#include "device/ad_bridge.h"

#include "device/sdk_system.h"
#include "engine/core/format.h"

namespace SDK {
namespace {

// With an empty listener the earlier ones stay and hear the next showing too.
void ReplaceListeners(Signal<const std::string&>& listeners, const Answer& listener) {
    if (!listener) return;
    listeners.Clear();
    listeners.Add(listener);
}

}  // namespace

void AdSDKBase::ShowInterstitialAd(const std::string& adPosition, const Answer& adCallBackState) {
    ReplaceListeners(InterstitialAdCallBack, adCallBackState);
}

void AdSDKBase::ShowRewardedVideoAd(const std::string& adPosition, const Answer& adCallBackState) {
    ReplaceListeners(RewardVideAdoCallBack, adCallBackState);
}

// Logs on every read, so it is not meant for each frame.
double AdSDKBase::GetAdRevenue() const {
    SdkSystem::Log(Format("AdSDKBase --- GetAdRevenue  adRevenue: {0}", adRevenue));
    return adRevenue;
}

void AdSDKAndriod::InitializeAdSDK() {
    jo.Call("InitAd");
}

bool AdSDKAndriod::InterstitialAdIsReady() {
    return jo.Call("InterstitialAdIsReady").As<bool>();
}

void AdSDKAndriod::ShowInterstitialAd(const std::string& adPosition, const Answer& adCallBackState) {
    AdSDKBase::ShowInterstitialAd(adPosition, adCallBackState);
    jo.Call("ShowInterstitialAd", {adPosition});
}

bool AdSDKAndriod::RewardedVideoAdIsReady() {
    // The device's method names differ from those here and must be kept as the device spells them.
    return jo.Call("RewardVideoAdReady").As<bool>();
}

void AdSDKAndriod::ShowRewardedVideoAd(const std::string& adPosition, const Answer& adCallBackState) {
    AdSDKBase::ShowRewardedVideoAd(adPosition, adCallBackState);
    jo.Call("ShowRewardVideoAd", {adPosition});
}

}  // namespace SDK
