/*
 * Runs the alloy chest with its guaranteed red piece, the stock of skin-chest keys with its use
 * counter, and the weights of deal-chest packages. `InitChests` prepares all three from the save
 * and then listens to the backpack, so that keys added later also reach `skinChestKeyDic`. That
 * dictionary mirrors the backup bag with one entry for each key, and spending a key has to change
 * both. The two counters are rows of one cache table, told apart by their type, with their numbers
 * kept as text. Alloy openings draw everything first and only then charge, count and hand over.
 */
#include <algorithm>
#include <map>
#include <optional>
#include <ranges>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "framework/core/collections/random_choice.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/splite_key.h"
#include "framework/data/table.h"
#include "game/data/config/common_data.h"
#include "game/data/config/equipment_data.h"
#include "game/data/config/item_data.h"
#include "game/data/config/shop_data.h"
#include "game/data/data_system.h"
#include "game/data/player/player_item_data.h"
#include "game/data/player/player_shop_data.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/consumables_info.h"
#include "game/items/item_system.h"
#include "game/items/skin_chest_info.h"
#include "game/progression/player_system.h"
#include "game/services/analytics.h"
#include "game/shop/deal_shop_system.h"
#include "game/startup/common_system.h"

namespace Game {
namespace {

// Both counters use this key, so a lookup has to test the row's type as well.
constexpr char kCounterKey[] = "XCount";

const CommonData& Tuning() {
    return *CommonSystem::Instance().commonData;
}

// The chest rules also answer before the lobby's start has run `Init` (a skin chest opened during the tutorial), so
// they read the tables where they are.
Ptr<Table<PlayerCacheData>> CacheTable() {
    return DataSystem::GetPlayerTable<PlayerCacheData>();
}

Ptr<PlayerDealChestData> WeightRow(int chestId, int id) {
    return DataSystem::GetPlayerTable<PlayerDealChestData>()->Where(
        [&](const PlayerDealChestData& row) { return row.dealChestId == chestId && row.dropPackageId == id; });
}

bool IsAlloyCounter(const PlayerCacheData& row) {
    return row.type == PlayerCacheType::AlloyChestCache && row.key == kCounterKey;
}

bool IsSkinChestCounter(const PlayerCacheData& row) {
    return row.type == PlayerCacheType::SkinCheskCache && row.key == kCounterKey;
}

/// The key group of a skin key: the first field of its consumable arguments.
int KeyGroup(const ConsumablesInfo_SkinSecretKey& key) {
    const std::vector<std::string> fields = Split(key.basicData->args, SpliteKey::splite1);
    // Keys without arguments all fall into group 0.
    return fields.empty() ? 0 : ToInt(fields.front());
}

Quality DrawQuality(const AlloyBoxData& odds) {
    // The later chance is taken from what purple leaves over. With purple 0.7, orange 0.2 and red
    // 0.1, orange is tried at 0.2 / 0.3, about 0.67, of the remaining 0.3, which is 0.2 overall.
    // Orange and red must not both be 0, or the division has no value.
    if (FloatEx::RandomSuccess(odds.purplePro)) return Quality::Purple;
    if (FloatEx::RandomSuccess(odds.orangePro / (odds.orangePro + odds.redPro))) return Quality::Orange;
    return Quality::Red;
}

/// Each kind is tried in turn with its share of what is left.
template <class Kind>
Kind DrawKind(std::initializer_list<std::pair<Kind, float>> shares) {
    // Shares need not add up to 1. For 0.2, 0.1 and 0.1 the chances tried are 0.2 / 0.4, then 0.1
    // / 0.2, then 0.1 / 0.1, which comes to 50, 25 and 25 percent.
    float left = 0;
    for (const auto& [kind, share] : shares)
        left += share;
    for (const auto& [kind, share] : shares) {
        if (FloatEx::RandomSuccess(share / left)) return kind;
        left -= share;
    }
    // Reached when rounding leaves the last chance just short of certain, so the last kind stands
    // in. The list must not be empty.
    return std::data(shares)[shares.size() - 1].first;
}

/// The id of a random alloy piece of that quality and level, or none when the tables hold none.
std::optional<int> DrawPiece(const AlloyBoxData& odds, Quality quality, int level) {
    std::vector<int> ids;
    // The weapon shares together are the chance of a weapon at all: four shares of 0.1 give
    // weapons 40 percent and armour the rest. The armour shares therefore matter only relative to
    // one another.
    if (FloatEx::RandomSuccess(odds.riflePro + odds.shotGunPro + odds.rpgPro + odds.pistolPro)) {
        const WeaponType kind = DrawKind<WeaponType>({{WeaponType::Rifle, odds.riflePro},
                                                      {WeaponType::ShotGun, odds.shotGunPro},
                                                      {WeaponType::RPG, odds.rpgPro},
                                                      {WeaponType::Pistol, odds.pistolPro}});
        for (const Ptr<WeaponData>& row :
             DataSystem::GetConfigTable<WeaponData>()->WhereList([&](const WeaponData& row) {
                 return row.isAlloy && row.quality == quality && row.level == level && row.weaponType == kind;
             })) {
            ids.push_back(row->ID);
        }
    } else {
        const ArmorCoreType slot = DrawKind<ArmorCoreType>({{ArmorCoreType::Head, odds.headPro},
                                                            {ArmorCoreType::Chest, odds.chestPro},
                                                            {ArmorCoreType::Hand, odds.handPro},
                                                            {ArmorCoreType::Leg, odds.legPro},
                                                            {ArmorCoreType::Foot, odds.footPro}});
        for (const Ptr<ArmorCoreData>& row :
             DataSystem::GetConfigTable<ArmorCoreData>()->WhereList([&](const ArmorCoreData& row) {
                 return row.isAlloy && row.quality == quality && row.level == level && row.type == slot;
             })) {
            ids.push_back(row->ID);
        }
    }
    // Quality, level and kind must all match exactly, and no other kind is tried when the drawn
    // one has no row.
    if (ids.empty()) return std::nullopt;
    return ListEx::Random(ids);
}

}  // namespace

void DealShopSystem::InitChests() {
    // A row remembered from an earlier start may belong to another save, so `cacheData` has to
    // look it up again.
    _cacheData = nullptr;
    InitDealChestWeights();
    InitSkinChestKeyInfo();
    // A restart of the save in the same process must not mirror each addition twice.
    BackPackSystem::Instance().onBackpackChanged.Remove(Bind(this, &DealShopSystem::OnBackpackChanged));
    BackPackSystem::Instance().onBackpackChanged.Add(Bind(this, &DealShopSystem::OnBackpackChanged));
    // Relies on `InitSkinChestKeyInfo` above having set `playerCacheTable`.
    if (!playerCacheTable->Where(
            [](const PlayerCacheData& row) { return row.type == PlayerCacheType::AlloyChestCache; })) {
        const auto row = New<PlayerCacheData>();
        row->type = PlayerCacheType::AlloyChestCache;
        row->key = kCounterKey;
        // `value1` counts the alloy chests opened, `value2` those opened since the last red piece.
        row->value1 = "0";
        row->value2 = "0";
        PlayerCacheData::Insert(row);
    }
}

void DealShopSystem::InitDealChestWeights() {
    for (const Ptr<DealChestData>& chest :
         dealChestDataTable->WhereList([](const DealChestData& row) { return !row.dropPackage.empty(); })) {
        for (const std::string& field : Split(chest->dropPackage, SpliteKey::splite4)) {
            const int packageId = ToInt(field);
            // Only missing pairs are added, so weights already lowered by `UpdateDealChestWeight`
            // survive a restart, and a package new to the config starts at the base weight.
            if (GetWeight(chest->ID, packageId) >= 0) continue;
            const auto row = New<PlayerDealChestData>();
            row->dealChestId = chest->ID;
            row->dropPackageId = packageId;
            row->weight = Tuning().dealChestEquipmentBaseWeight;
            playerDealChestTable->Insert(row);
        }
    }
}

// ---- Alloy chest

void DealShopSystem::TryOpenEquipmentChest(const Callback<void(bool, const ItemShows&)>& callBack, int count) {
    PlayerSystem& player = PlayerSystem::Instance();
    if (!alloyBoxData) {
        Log::Error("The alloy chest has no odds row");
        callBack(false, {});
        return;
    }
    // The whole batch is paid for or none of it. A `count` of 0 costs nothing and reports success
    // with an empty list.
    const int cost = Tuning().costAlloyCount * count;
    if (player.alloyCount() < cost) {
        callBack(false, {});
        return;
    }

    const Ptr<PlayerCacheData> counter = AlloyChestCache();
    const int limit = Tuning().limitAlloyChestCount;
    // The counters are worked on as copies, so a draw that fails halfway leaves the saved row as
    // it was.
    int opened = counter ? ToInt(counter->value1) : 0;
    int sinceRed = counter ? ToInt(counter->value2) : 0;

    // Every piece is drawn before anything is charged, so that a chest without a piece costs nothing.
    BackPackSystem::Items items;
    ItemShows shows;
    for (int chest = 0; chest < count; ++chest) {
        Quality quality = DrawQuality(*alloyBoxData);
        ++opened;
        // With a limit of 10 and nine chests since the last red, this one makes ten and is raised
        // to red whatever was drawn.
        if (++sinceRed == limit) quality = Quality::Red;

        const std::optional<int> id = DrawPiece(*alloyBoxData, quality, player.level());
        // One chest without a piece refuses the whole batch, including the pieces already drawn
        // for it.
        if (!id) {
            Log::Error(Format("The alloy chest has no {0} piece for level {1}", EnumName(quality), player.level()));
            callBack(false, {});
            return;
        }
        const Ptr<IItemInfo> item = ItemSystem::Instance().CreateItemInfo(*id);
        // A red piece drawn by luck restarts the guarantee just as a forced one does, even in the
        // middle of a batch.
        if (item->quality() == Quality::Red) sinceRed = 0;
        items.push_back(item);
        shows.push_back(ItemShow::CreateItemShowByItem(item, 1));
    }

    // The alloy, the counter and the pieces reach the save together, so that a kill neither loses the alloy nor the
    // pieces, nor moves the guarantee without them.
    const TableWriteGroup paidWithThePieces;
    player.SetAlloyCount(player.alloyCount() - cost);
    Analytics::Report("treasure", {{"open_it", "2"}});
    // `InitChests` makes this row. Without it the pieces are still paid out, but the guarantee
    // does not move.
    if (counter) {
        counter->value1 = std::to_string(opened);
        counter->value2 = std::to_string(sinceRed);
        PlayerCacheData::Update(counter);
    }
    BackPackSystem::Instance().TryAddItem(items);
    callBack(true, shows);
}

int DealShopSystem::GetAlloyChestLeftCount() const {
    const Ptr<PlayerCacheData> counter = AlloyChestCache();
    const int limit = Tuning().limitAlloyChestCount;
    // With a limit of 10 and three chests since the last red, 7 remain, and the seventh is the
    // guaranteed one.
    return counter ? limit - ToInt(counter->value2) : limit;
}

Ptr<PlayerCacheData> DealShopSystem::AlloyChestCache() const {
    return CacheTable()->Where(IsAlloyCounter);
}

// ---- Skin-chest keys

void DealShopSystem::InitSkinChestKeyInfo() {
    playerCacheTable = DataSystem::GetPlayerTable<PlayerCacheData>();
    // The stock is rebuilt from the backup bag's rows, so a repeated start does not count keys
    // twice.
    skinChestKeyDic.clear();
    const auto rows = playerBackupBackpackTable->WhereList([](const PlayerBackupBackpackData& row) {
        return row.itemType == ItemType::Consumables && row.subType == EnumName(ConsumablesType::SkinSecretKey);
    });
    for (const Ptr<PlayerBackupBackpackData>& row : rows) {
        const auto key = ItemSystem::Instance().CreateItemInfo<ConsumablesInfo_SkinSecretKey>(row->itemId);
        if (!key) continue;
        AddSkinChestKey(key, row->count);
    }
}

void DealShopSystem::OnBackpackChanged(BackpackType type, BackpackChange change, Ptr<IItemInfo> item, int count) {
    // Removals are not mirrored. Code that takes a key out of the bag must also take it out of
    // `skinChestKeyDic`, as `CostSkinSecretKey` does.
    if (type != BackpackType::B2 || change != BackpackChange::Add) return;
    OnPutInBackupBag(item, count);
}

void DealShopSystem::OnPutInBackupBag(const Ptr<IItemInfo>& item, int count) {
    // The cast gives null for anything but a skin key, and such items are ignored.
    if (const auto key = item.As<ConsumablesInfo_SkinSecretKey>()) AddSkinChestKey(key, count);
}

void DealShopSystem::AddSkinChestKey(const Ptr<ConsumablesInfo_SkinSecretKey>& key, int count) {
    SkinChestKeys& keys = skinChestKeyDic[KeyGroup(*key)];
    // Each unit gets an object of its own, so three keys make three entries.
    // `GetSkinSecretKeyCount` can then add up list sizes, and spending a key erases a single
    // entry.
    for (int unit = 0; unit < count; ++unit) {
        keys.push_back(ItemSystem::Instance().CreateItemInfo<ConsumablesInfo_SkinSecretKey>(key->id));
    }
}

// Includes keys whose chest cannot be opened, so `CostSkinSecretKey` may return null even when
// this is above 0.
int DealShopSystem::GetSkinSecretKeyCount() const {
    int count = 0;
    for (const SkinChestKeys& keys : skinChestKeyDic | std::views::values)
        count += static_cast<int>(keys.size());
    return count;
}

Ptr<ConsumablesInfo_SkinSecretKey> DealShopSystem::CostSkinSecretKey() {
    // A key whose chest cannot be opened would be spent for nothing, so it stays, and the next key is taken.
    std::map<int, bool> opensById;
    const auto opensAChest = [&opensById](const Ptr<ConsumablesInfo_SkinSecretKey>& key) {
        // Since each unit has its own entry, ten keys of one id would ask about the same chest ten
        // times; the map asks once. It lives for this call only, so the next call judges the
        // chests anew.
        const auto [verdict, isNew] = opensById.try_emplace(key->id);
        if (isNew) verdict->second = key->GetSkinChestInfo()->IsOpenable();
        return verdict->second;
    };
    for (SkinChestKeys& keys : skinChestKeyDic | std::views::values) {
        const auto found = std::ranges::find_if(keys, opensAChest);
        if (found == keys.end()) continue;
        // Moved out before the erase, which destroys the list's entry and leaves `found` unusable.
        Ptr<ConsumablesInfo_SkinSecretKey> key = std::move(*found);
        // Erased by hand, because `OnBackpackChanged` reacts only to additions and would leave the
        // spent key in the stock.
        keys.erase(found);
        BackPackSystem::Instance().RemoveItemFromBackupBag(key, 1);
        return key;
    }
    // Without a key that opens something, neither the stock nor the bag has changed.
    return nullptr;
}

// ---- Skin-chest counter

Ptr<PlayerCacheData> DealShopSystem::cacheData() {
    // Null until the first `UpdateUseCount` makes the row, so the search is repeated until one is
    // found and remembered.
    if (!_cacheData) _cacheData = CacheTable()->Where(IsSkinChestCounter);
    return _cacheData;
}

void DealShopSystem::UpdateUseCount(bool isGetIndex0) {
    const Ptr<PlayerCacheData> counter = cacheData();
    if (!counter) {
        const auto row = New<PlayerCacheData>();
        row->type = PlayerCacheType::SkinCheskCache;
        row->key = kCounterKey;
        // The chest being opened now is already counted: the new row starts at 1, or at 0 when
        // this draw hit index 0.
        row->value1 = isGetIndex0 ? "0" : "1";
        // Remembered at once, so that the next call updates this row and does not insert a second
        // one.
        _cacheData = row;
        GameLog::Log<DealShopSystem>(isGetIndex0 ? "开宝箱随机到了第0位，次数重置为0" : "开宝箱次数增加为：1");
        PlayerCacheData::Insert(row);
        return;
    }
    if (isGetIndex0) {
        counter->value1 = "0";
        GameLog::Log<DealShopSystem>("开宝箱随机到了第0位，次数重置为0");
    } else {
        counter->value1 = std::to_string(ToInt(counter->value1) + 1);
        GameLog::LogFormat<DealShopSystem>("开宝箱次数增加为：{0}", counter->value1);
    }
    PlayerCacheData::Update(counter);
}

int DealShopSystem::GetSkinChestLeftCount() {
    const Ptr<PlayerCacheData> counter = cacheData();
    // With `skinChestCount` 10 and three uses counted this gives 10 - 3 + 1 = 8; without a row it
    // gives 11.
    return Tuning().skinChestCount - (counter ? ToInt(counter->value1) : 0) + 1;
}

// ---- Deal-chest weights

int DealShopSystem::GetWeight(int chestId, int id) const {
    const Ptr<PlayerDealChestData> row = WeightRow(chestId, id);
    // -1 marks a pair without a row, and `InitDealChestWeights` takes any value from 0 up as
    // present, so a stored weight must not be negative.
    return row ? row->weight : -1;
}

void DealShopSystem::UpdateDealChestWeight(int chestId, int id) {
    const Ptr<PlayerDealChestData> row = WeightRow(chestId, id);
    if (!row) return;
    // Halves in whole numbers and stops at 1: 100, 50, 25, 12, 6, 3, 1. A weight therefore does
    // not sink to 0 by halving.
    row->weight = row->weight > 1 ? row->weight / 2 : 1;
    DataSystem::GetPlayerTable<PlayerDealChestData>()->Update(row);
}

}  // namespace Game
