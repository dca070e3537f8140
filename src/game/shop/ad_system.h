#pragma once

#include <optional>
#include <string>
#include <vector>

#include "device/ad_bridge.h"
#include "engine/core/signal.h"
#include "framework/core/services/singleton.h"
#include "framework/core/time/daily.h"
#include "game/data/config/shop_data.h"
#include "game/items/item_show.h"

namespace Torvex {
class TimeTask;
}

namespace Game {

class Reward;
struct PlayerAdData;

/// One place in the game at which an advert is offered, made from its `AdData` row. Each kind, named after its
/// `ADType`, decides when an advert may be shown and when a claim pays out.
class ADItem : public Object {
public:
    /// The placement of that advert point, of the kind its row names; none for an unknown point or kind.
    static Ptr<ADItem> CreateAdItem(const std::string& point);
    /// The player has never bought anything.
    static bool IsShowADItem();

    void Init(const std::string& point);

    /// The progress text stored into the player's record at each recorded view.
    virtual std::string ask() const { return {}; }
    /// Pushes new data into the placement.
    virtual void UpAdData(const Args& args) {}
    /// Receives the record's progress text once, when the placement is made; none without a record.
    virtual void OnInit(const std::optional<std::string>& args) {}
    /// An advert of the row's kind is ready.
    virtual bool IsCanPlay(const Args& args = {});
    /// The player holds an advert card.
    virtual bool IsCanJump(const Args& args = {});
    /// A claim would pay out.
    virtual bool IsCanReward(const Args& args = {}) = 0;
    /// Grants the reward `rewardCount` times and records the view; false, and an empty list to the callback, when the
    /// claim does not pay out.
    virtual bool GetReward(const Callback<void(const ItemShows&)>& callBack = nullptr);

    Ptr<AdData> adData;
    /// What a claim grants; none when the row names no reward.
    Ptr<Reward> reward;
    /// While a cool-down runs, its timer: `currentTime` is the seconds left.
    Ptr<TimeTask> timeTask;

protected:
    /// The player's record of this placement, read anew.
    Ptr<PlayerAdData> Record() const;
    /// A failed claim of this kind still counts the view.
    virtual bool IsCountedWhenRefused() const { return false; }
};

/// Adverts and their placements: one placement for each `AdData` row, one player record for each placement, the
/// readiness of rewarded videos, and the views' statistics.
class ADSystem final : public Singleton<ADSystem> {
public:
    using Report = Callback<void(SDK::E_AdCallBackState)>;
    static constexpr const char* dailyKey = "ADSystem";

    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;
    void OnSingletonDispose() override;

    /// The first placement of that kind; none when no row names it.
    Ptr<ADItem> GetItemBuyType(ADType adType) const;
    Ptr<AdData> GetAdDataByAdPoint(const std::string& adPoint) const;
    /// The player's record of that placement, or none before its first use.
    Ptr<PlayerAdData> GetPlayerAdData(const std::string& adPoint);
    /// The per-skin record of that kind.
    Ptr<PlayerAdData> GetItemBuyTypeAndID(ADType adType, int id) const;

    bool IsRewardedVideoAdReady() const;
    bool IsInterstitialAdReady() const;
    /// `type` decides how a paid view is recorded; only `Rewarded` reaches the callback.
    void PlayRewardedVideoAd(ADType type, const std::string& adPoint, const Report& callBack);
    /// Every report is counted as a view and reaches the callback.
    void PlayInterstitialAd(ADType type, const std::string& adPoint, const Report& callBack);

    /// Records one view of the placement of `type`; with a `skinId`, in that skin's record. `addTime` hours of
    /// cool-down are set on a skin-key record.
    void SetPlayerData(ADType type, const std::string& adPoint, int skinId, int addTime);
    /// Records one view, keeping the placement's sub type.
    void UpDataGoldAndSoul(ADType type, const std::string& adPoint);
    /// Saves a record that a placement hands in, or adds it when the player has none of its kind.
    void UpData(const Ptr<PlayerAdData>& data);

    /// Views over all records; never below 0, and at most the largest int, whatever a damaged save holds.
    int GetWatchAdCount() const;
    /// Interstitial views over all records.
    int GetInterstitialCount();

    void PauseTimeTask();
    void UnPauseTimeTask();

    std::vector<Ptr<AdData>> adDataList;
    /// One for each row, in the order of the rows.
    std::vector<Ptr<ADItem>> adItems;
    std::vector<Ptr<PlayerAdData>> playerAdDataList;
    bool isRewardedVideoAdReady = false;
    /// Whether a rewarded video has become ready to play, raised on each change.
    Signal<bool> onRewardedVideoAdReady;
    Ptr<Daily> daily;
    /// Read by the merchant's goods pop-up.
    int ad4LeftCount = 0;

private:
    void ReloadRecords();
    void PollReadiness();
    void RepairMainRecord();
    void ResetDaily();
    Ptr<PlayerAdData> FindRecord(ADType type, int adID) const;
    Ptr<PlayerAdData> AddRecord(ADType type, const std::string& adPoint, int adID, ADTypeSub subType,
                                const std::string& args);
    void Save(const Ptr<PlayerAdData>& record) const;

    Ptr<TimeTask> timeTaskAdReady_;
};

}  // namespace Game
