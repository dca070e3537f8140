#pragma once

#include <string>

#include "device/ad_bridge.h"
#include "engine/core/signal.h"
#include "framework/core/services/singleton.h"
#include "game/data/config/shop_data.h"
#include "game/items/item_show.h"

namespace Torvex {
class TimeTask;
}

namespace Game {

class Reward;
struct PlayerAdData;

/// One place in the game at which an advert is offered.
class ADItem : public Object {
public:
    virtual bool IsCanPlay(const Args& args = {}) { return false; }  // PENDING(ADItem)
    /// The player holds an advert card.
    virtual bool IsCanJump(const Args& args = {}) { return false; }  // PENDING(ADItem)
    /// A claim would pay out: the placement is below its daily limit.
    virtual bool IsCanReward(const Args& args = {}) { return false; }  // PENDING(ADItem)
    // PENDING(ADItem)
    virtual bool GetReward(const Callback<void(const ItemShows&)>& callBack = nullptr) { return false; }

    Ptr<AdData> adData;  // PENDING(ADItem)
    /// What watching grants.
    Ptr<Reward> reward;  // PENDING(ADItem)
    /// While a cool-down runs, its timer: `currentTime` is the seconds left.
    Ptr<TimeTask> timeTask;  // PENDING(ADItem)
};

/// Adverts and their rewards.
class ADSystem final : public Singleton<ADSystem> {
public:
    using Report = Callback<void(SDK::E_AdCallBackState)>;

    // PENDING(ADSystem)
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override {
        process->SetCompelete(true);
        return process;
    }
    Ptr<ADItem> GetItemBuyType(ADType adType) const { return nullptr; }                           // PENDING(ADSystem)
    void PlayRewardedVideoAd(ADType type, const std::string& adPoint, const Report& callBack) {}  // PENDING(ADSystem)
    void PlayInterstitialAd(ADType type, const std::string& adPoint, const Report& callBack) {}   // PENDING(ADSystem)
    /// Records a view of that placement paid for with an advert card.
    void SetPlayerData(ADType type, const std::string& adPoint, int count, int time) {}  // PENDING(ADSystem)
    /// The player's record of that placement, or none before its first use.
    Ptr<PlayerAdData> GetPlayerAdData(const std::string& adPoint) const { return nullptr; }  // PENDING(ADSystem)

    /// Interstitial adverts watched so far.
    int GetInterstitialCount() const { return 0; }  // PENDING(ADSystem)

    /// Whether a rewarded video has become ready to play.
    Signal<void(bool)> onRewardedVideoAdReady;  // PENDING(ADSystem)
};

}  // namespace Game
