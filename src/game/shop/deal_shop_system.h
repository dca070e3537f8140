#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/base/ordered_map.h"
#include "framework/core/services/singleton.h"
#include "framework/core/time/daily.h"
#include "game/data/enums/item_enums.h"
#include "game/data/enums/shop_enums.h"
#include "game/data/player/player_cache_data.h"
#include "game/items/backpack/backpack_item.h"
#include "game/items/item_show.h"
#include "game/namespace.h"
#include "game/shop/deal_shop_item.h"

namespace Torvex {
template <class T>
class Table;
}

namespace Game {

struct AlloyBoxData;
struct DealChestData;
struct DealShopData;
struct PlayerBackupBackpackData;
struct PlayerDealChestData;
struct PlayerDealShopData;
class ConsumablesInfo_SkinSecretKey;
class IItemInfo;

/// The merchant's shop: its goods, their purchase records and limits, and the refreshes of the medal goods. It also
/// runs the merchant's chests: the alloy chest, the skin-chest keys and their counter, and the draw weights of the deal
/// chests.
class DealShopSystem final : public Singleton<DealShopSystem>, public IDailyer {
public:
    using SkinChestKeys = std::deque<Ptr<ConsumablesInfo_SkinSecretKey>>;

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

    /// Opens `count` alloy chests, in one write with their price. Nothing is charged unless every chest finds a piece;
    /// `callBack` gets false then, and when the alloy is short.
    void TryOpenEquipmentChest(const Callback<void(bool, const ItemShows&)>& callBack, int count);
    /// Alloy chests up to and including the one that is sure to be red.
    int GetAlloyChestLeftCount() const;

    /// The skin-chest keys that the player holds.
    int GetSkinSecretKeyCount() const;
    /// Spends one key of the lowest group held whose chest can be opened; none when no key held opens one. A key of a
    /// chest that cannot be opened is kept.
    Ptr<ConsumablesInfo_SkinSecretKey> CostSkinSecretKey();

    /// The skin-chest counter row, or none before the first opening.
    Ptr<PlayerCacheData> cacheData();
    /// Clears the counter when the opening drew the first group, and advances it otherwise.
    void UpdateUseCount(bool isGetIndex0);
    /// Skin-chest openings up to and including the one that is sure to draw the first group.
    int GetSkinChestLeftCount();

    /// The stored weight of a deal chest's drop package; -1 when none is stored.
    int GetWeight(int chestId, int id) const;
    /// Halves a stored weight, down to 1.
    void UpdateDealChestWeight(int chestId, int id);

    void InitSkinChestKeyInfo();
    void OnBackpackChanged(BackpackType type, BackpackChange change, Ptr<IItemInfo> item, int count);
    void OnPutInBackupBag(const Ptr<IItemInfo>& item, int count);
    void AddSkinChestKey(const Ptr<ConsumablesInfo_SkinSecretKey>& key, int count);

    Ptr<Table<DealChestData>> dealChestDataTable;
    Ptr<Table<PlayerDealChestData>> playerDealChestTable;
    Ptr<Table<PlayerBackupBackpackData>> playerBackupBackpackTable;
    Ptr<Table<AlloyBoxData>> alloyBoxDataTable;
    Ptr<AlloyBoxData> alloyBoxData;
    /// The keys held by key group, in ascending group order.
    std::map<int, SkinChestKeys> skinChestKeyDic;
    Ptr<Table<PlayerCacheData>> playerCacheTable;

private:
    void BuildItems();
    void RegisterMedalRefreshes();
    /// Sets the medal records of one kind back to 0 and re-arms its refresh.
    void RefreshMedals(DealShopItemEnum kind, const Ptr<Daily>& refresh, int hour);
    Ptr<PlayerDealShopData> FindRecord(const std::string& sdk, CurrencyType currency) const;
    void InitChests();
    void InitDealChestWeights();
    Ptr<PlayerCacheData> AlloyChestCache() const;

    Ptr<DealShopData> dayMedal_;
    Ptr<DealShopData> weakData_;
    Ptr<PlayerCacheData> _cacheData;
};

}  // namespace Game
