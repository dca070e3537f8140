/*
 * Loads the shop's tables, turns the config rows into goods grouped by item type, and keeps the
 * player's purchase records. Goods report their paid purchases here, and the limit check reads the
 * same records back. Two timers, one daily and one weekly, set the medal records of their kind
 * back to 0. Start-up order matters: the tables come first, because both the building of goods and
 * the refresh callbacks read them.
 */
#include "game/shop/deal_shop_system.h"

#include <algorithm>

#include "framework/core/log/game_log.h"
#include "framework/core/time/daily_system.h"
#include "framework/core/time/time_util.h"
#include "framework/data/table.h"
#include "game/data/config/equipment_data.h"
#include "game/data/config/item_data.h"
#include "game/data/config/shop_data.h"
#include "game/data/data_system.h"
#include "game/data/player/player_item_data.h"
#include "game/data/player/player_shop_data.h"
#include "game/items/item_system.h"

namespace Game {
namespace {

// The free flag is tested first, so a free row that also carries a medal kind becomes a free good.
// Rows that match no special case become the plain good with its currency prices.
Ptr<DealShopItem> MakeGood(const Ptr<DealShopData>& row, const Ptr<ItemData>& item) {
    if (row->isFree) return New<DealShopItem_Free>(row, item);
    if (row->itemEnum == DealShopItemEnum::WeakMedalItem) return New<DealShopItem_WeakMedal>(row, item);
    if (row->itemEnum == DealShopItemEnum::DayMedalItem) return New<DealShopItem_DayMedal>(row, item);
    return New<DealShopItem>(row, item);
}

}  // namespace

// The process is marked incomplete on entry and complete only at the end, after goods, chests and
// refreshes are in place. The refreshes are registered last since their callback works on
// `playerDealShopDataTable`.
Ptr<AsyncProcess> DealShopSystem::Init(Ptr<AsyncProcess> process) {
    process->SetCompelete(false);
    dealShopDataTable = DataSystem::GetConfigTable<DealShopData>();
    dealShopDatas = dealShopDataTable->All();
    playerDealShopDataTable = DataSystem::GetPlayerTable<PlayerDealShopData>();
    playerData = playerDealShopDataTable->First();
    playerBackupBackpackTable = DataSystem::GetPlayerTable<PlayerBackupBackpackData>();
    alloyBoxDataTable = DataSystem::GetConfigTable<AlloyBoxData>();
    alloyBoxData = alloyBoxDataTable->First();
    dealChestDataTable = DataSystem::GetConfigTable<DealChestData>();
    playerDealChestTable = DataSystem::GetPlayerTable<PlayerDealChestData>();

    BuildItems();
    InitChests();
    RegisterMedalRefreshes();
    process->SetCompelete(true);
    return process;
}

void DealShopSystem::BuildItems() {
    // Cleared first so that building again replaces the goods instead of listing them twice.
    items.clear();
    const ItemSystem& itemSystem = ItemSystem::Instance();
    for (const Ptr<DealShopData>& row : dealShopDatas) {
        const Ptr<ItemData> item = itemSystem.GetItemDataById(row->itemId);
        // A row whose item is unknown is logged and skipped, so one bad row does not keep the rest
        // of the shop from being built.
        if (!item) {
            GameLog::LogErrorFormat("物品表没有找到id={0}的物品", row->itemId);
            continue;
        }
        items[item->type].push_back(MakeGood(row, item));
    }
}

void DealShopSystem::RegisterMedalRefreshes() {
    // The first row of a kind in table order sets the refresh hour for that whole kind: with rows
    // at hours 5 and 8, in that order, the timer uses 5.
    const auto firstOf = [this](DealShopItemEnum kind) -> Ptr<DealShopData> {
        const auto found =
            std::ranges::find_if(dealShopDatas, [kind](const Ptr<DealShopData>& row) { return row->itemEnum == kind; });
        return found != dealShopDatas.end() ? *found : nullptr;
    };
    DailySystem& dailies = DailySystem::Instance();

    // Without a row of a medal kind there is nothing of that kind to refresh.
    dayMedal_ = firstOf(DealShopItemEnum::DayMedalItem);
    if (dayMedal_) {
        daily_DayMedal =
            dailies.AddDaily(DailyUpdateType::Always, dayMedalKey, dayMedal_->updateHour, Bind(this, [this] {
                                 // The timer member is read when the callback fires, not when it
                                 // is bound, since it is assigned only once `AddDaily` has
                                 // returned.
                                 RefreshMedals(DealShopItemEnum::DayMedalItem, daily_DayMedal, dayMedal_->updateHour);
                             }));
    } else {
        GameLog::LogWarning("DealShopSystem: no day-medal good, so no daily refresh");
    }

    weakData_ = firstOf(DealShopItemEnum::WeakMedalItem);
    if (weakData_) {
        daily_weakMedal = dailies.AddWeekDaily(
            DailyUpdateType::Always, weakMedalKey, DayOfWeek::Monday, weakData_->updateHour, Bind(this, [this] {
                RefreshMedals(DealShopItemEnum::WeakMedalItem, daily_weakMedal, weakData_->updateHour);
            }));
    } else {
        GameLog::LogWarning("DealShopSystem: no week-medal good, so no weekly refresh");
    }
}

// Picks records by the kind stored in them at their first purchase, not by the current shop rows,
// so a record is still reset after its good has left the table.
void DealShopSystem::RefreshMedals(DealShopItemEnum kind, const Ptr<Daily>& refresh, int hour) {
    const std::vector<Ptr<PlayerDealShopData>> records = playerDealShopDataTable->All();
    if (records.empty()) return;

    std::vector<Ptr<PlayerDealShopData>> ofKind;
    for (const Ptr<PlayerDealShopData>& record : records) {
        if (record->dealShopItemEnum == kind) ofKind.push_back(record);
    }
    if (refresh) refresh->Reset(hour);
    for (const Ptr<PlayerDealShopData>& record : ofKind) {
        // The record is looked up again by `sdkItem` and `Medal`. The count of 0 matters only if
        // that lookup finds nothing, in which case a record starts at 0.
        UpdatePlayerDealShopMedal(record->sdkItem, 0, CurrencyType::Medal, record->dealShopItemEnum);
    }
}

bool DealShopSystem::CanBuy(const std::string& sdk) const {
    const auto good =
        std::ranges::find_if(dealShopDatas, [&](const Ptr<DealShopData>& row) { return row->sdkItem == sdk; });
    // A limit of 0 means unlimited, so the records need not be read.
    if (good != dealShopDatas.end() && (*good)->limiteCount == 0) return true;

    const Ptr<PlayerDealShopData> record =
        playerDealShopDataTable->Where([&](const PlayerDealShopData& row) { return row.sdkItem == sdk; });
    if (!record) return true;
    // With a limit of 3, a record of 2 passes and a record of 3 is refused. A record whose good is
    // no longer in the table is refused as well, as there is no limit to compare with.
    return good != dealShopDatas.end() && record->buyCount < (*good)->limiteCount;
}

// Records are kept per good and currency, so a good bought with both gold and souls has two, each
// with its own count. The result is null when the pair has none, and callers test for that.
Ptr<PlayerDealShopData> DealShopSystem::FindRecord(const std::string& sdk, CurrencyType currency) const {
    return playerDealShopDataTable->Where(
        [&](const PlayerDealShopData& row) { return row.sdkItem == sdk && row.currencyType == currency; });
}

Ptr<PlayerDealShopData> DealShopSystem::GetDealShopDataBuySdk(const std::string& sdk) const {
    return FindRecord(sdk, CurrencyType::Medal);
}

// Buying 3 and later 2 in the same currency leaves one record with a count of 5. `kind` is stored
// only when the record is created; later purchases leave it as it was.
void DealShopSystem::UpdatePlayerDealShop(const std::string& sdk, int count, CurrencyType currency,
                                          DealShopItemEnum kind) {
    if (const Ptr<PlayerDealShopData> record = FindRecord(sdk, currency)) {
        record->buyCount += count;
        record->lastBuyTime = TimeUtil::NetNow();
        // Changing the fields alters the record in hand; this call passes the change on to the
        // table.
        playerDealShopDataTable->Update(record);
        return;
    }
    const auto record = New<PlayerDealShopData>();
    record->sdkItem = sdk;
    record->buyCount = count;
    record->lastBuyTime = TimeUtil::NetNow();
    record->currencyType = currency;
    record->dealShopItemEnum = kind;
    playerDealShopDataTable->Insert(record);
}

// An existing record goes to 0 whatever `count` says, and its `lastBuyTime` becomes the moment of
// the reset rather than that of a purchase.
void DealShopSystem::UpdatePlayerDealShopMedal(const std::string& sdk, int count, CurrencyType currency,
                                               DealShopItemEnum kind) {
    if (const Ptr<PlayerDealShopData> record = FindRecord(sdk, currency)) {
        record->buyCount = 0;
        record->lastBuyTime = TimeUtil::NetNow();
        playerDealShopDataTable->Update(record);
        return;
    }
    // Reached only when the lookup above found nothing, so this call inserts a new record instead
    // of adding to one.
    UpdatePlayerDealShop(sdk, count, currency, kind);
}

}  // namespace Game
