#pragma once

#include <string>
#include <vector>

#include "engine/base/ordered_map.h"
#include "framework/core/services/singleton.h"
#include "framework/core/time/daily.h"
#include "game/data/enums/item_enums.h"
#include "game/data/enums/shop_enums.h"
#include "game/data/player/player_cache_data.h"
#include "game/namespace.h"
#include "game/shop/deal_shop_item.h"

namespace Torvex {
template <class T>
class Table;
}

namespace Game {

struct DealShopData;
struct PlayerDealShopData;

/// The merchant's shop: its goods, their purchase records and limits, and the refreshes of the medal goods.
class DealShopSystem final : public Singleton<DealShopSystem>, public IDailyer {
public:
    static constexpr const char* dailyKey = "DealShopSystem";
    static constexpr const char* dayMedalKey = "DealShopItem_DayMedal";
    static constexpr const char* weakMedalKey = "DealShopItem_weakMedal";

    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;

    /// The system keeps no daily of its own.
    Ptr<Daily> daily() const override { return nullptr; }

    /// Purchases are within the good's limit: no limit, no record yet, or fewer than `limiteCount`.
    bool CanBuy(const std::string& sdk) const;
    /// The medal record of a good.
    Ptr<PlayerDealShopData> GetDealShopDataBuySdk(const std::string& sdk) const;
    /// Adds `count` to the record of the good in that currency, or starts one.
    void UpdatePlayerDealShop(const std::string& sdk, int count, CurrencyType currency, DealShopItemEnum kind);
    /// Sets the record of the good in that currency back to 0, or starts one with `count`.
    void UpdatePlayerDealShopMedal(const std::string& sdk, int count, CurrencyType currency, DealShopItemEnum kind);

    Ptr<Table<DealShopData>> dealShopDataTable;
    Ptr<Table<PlayerDealShopData>> playerDealShopDataTable;
    Ptr<PlayerDealShopData> playerData;
    std::vector<Ptr<DealShopData>> dealShopDatas;
    /// The goods by the kind of item sold, in table order.
    OrderedMap<ItemType, std::vector<Ptr<DealShopItem>>> items;
    Ptr<Daily> daily_DayMedal;
    Ptr<Daily> daily_weakMedal;

    int GetWeight(int /*chestId*/, int /*id*/) const { return -1; }  // PENDING(DealShopSystem)
    void UpdateDealChestWeight(int /*chestId*/, int /*id*/) {}       // PENDING(DealShopSystem)
    Ptr<PlayerCacheData> cacheData() { return nullptr; }             // PENDING(DealShopSystem)
    void UpdateUseCount(bool /*isGetIndex0*/) {}                     // PENDING(DealShopSystem)
    /// The skin-chest keys that the player holds.
    int GetSkinSecretKeyCount() const { return 0; }  // PENDING(DealShopSystem)

private:
    void BuildItems();
    void RegisterMedalRefreshes();
    /// Sets the medal records of one kind back to 0 and re-arms its refresh.
    void RefreshMedals(DealShopItemEnum kind, const Ptr<Daily>& refresh, int hour);
    Ptr<PlayerDealShopData> FindRecord(const std::string& sdk, CurrencyType currency) const;

    Ptr<DealShopData> dayMedal_;
    Ptr<DealShopData> weakData_;
};

}  // namespace Game
