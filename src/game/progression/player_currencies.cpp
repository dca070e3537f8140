/*
 * Changes the player's balances and tells the other systems about it. Gains pass through Gain and
 * costs through TryCostCurrency; both look up in one table where the balance lies and which
 * statistics to update. After a change the balances are handed to currencyInfo_, and then a UI
 * event carries that object to the screens. Items are paid for through the backpack and do not
 * touch these balances.
 */
#include <algorithm>
#include <optional>

#include "engine/base/text.h"
#include "framework/core/events/event_center.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/splite_key.h"
#include "framework/core/text/type_cast_ex.h"
#include "game/battle/battle_mediation.h"
#include "game/data/event_id.h"
#include "game/data/player_tag_system.h"
#include "game/engagement/achievement_system.h"
#include "game/engagement/task_system.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/consumables_info.h"
#include "game/items/currency_info.h"
#include "game/progression/chapter_system.h"
#include "game/progression/player_system.h"
#include "game/services/account/account_system.h"
#include "game/services/analytics.h"
#include "game/services/statistics_system.h"

namespace Game {
namespace {

/// Where a currency is kept, and who hears of its changes.
struct Currency {
    // A pointer to a member of the save row, so that the same code can serve each currency.
    std::int64_t PlayerData::* balance;
    StatisticsType gained;
    StatisticsType spent;
    // Without a value, changes of this currency post no player tag.
    std::optional<PlayerTagField> tagField;
};

// The number of the CurrencyType is the index into the table, so the rows must keep the order of
// the enum. A type beyond the table throws std::out_of_range.
const Currency& CurrencyOf(CurrencyType type) {
    static constexpr std::array<Currency, 4> kCurrencies{{
        {&PlayerData::soulFragment, StatisticsType::SoulFragment, StatisticsType::CostSoulFragment,
         PlayerTagField::soulFragment},
        {&PlayerData::demonGold, StatisticsType::DemonGold, StatisticsType::CostDemonGold, PlayerTagField::demonGold},
        {&PlayerData::mithrilOre, StatisticsType::MithrilOre, StatisticsType::CostMithrilOre,
         PlayerTagField::mithrilOre},
        {&PlayerData::medal, StatisticsType::Medal, StatisticsType::CostMedal, std::nullopt},
    }};
    return kCurrencies.at(ToInt(type));
}

// Refers straight into the player's row: assigning to it changes the balance in memory, and saving
// is a separate step.
std::int64_t& BalanceOf(CurrencyType type) {
    return (*PlayerSystem::Instance().playerData()).*CurrencyOf(type).balance;
}

// Call it after the balance has changed, because it reads the new value itself. For a cost of 30
// from 100 the tag gets 100 and 70, and the report says "-30".
void ReportChange(CurrencyType type, std::int64_t before, std::int64_t change, const std::string& from) {
    if (const auto field = CurrencyOf(type).tagField) {
        PlayerTagSystem::Instance().PostPlayerTag({PlayerTagDataObject::NewOne(*field, {before, BalanceOf(type)})});
    }
    if (type == CurrencyType::SoulFragment && change != 0) {
        Analytics::Report("diamond_change", {{"change_count", Format(change > 0 ? "+{0}" : "-{0}", std::abs(change))},
                                             {"change_reason", from}});
    }
}

// Adds to a running total that is kept apart from the balance and that TryCostCurrency does not
// lower.
void CreditMedals(std::int64_t count) {
    PlayerSystem& player = PlayerSystem::Instance();
    player.SetGetTotalMedal(player.getTotalMedal() + count);
    ChapterSystem::Instance().UpdateMedalCount(static_cast<int>(count));
    TaskSystem::Instance().UpdateTask(TaskSubType::GetMedal, {count});
}

void Gain(CurrencyType type, std::int64_t amount, const std::string& from) {
    // Lets AddCurrency pass on all four amounts: those that are 0 leave no trace in statistics,
    // achievements or tags.
    if (amount <= 0) return;

    const std::int64_t before = BalanceOf(type);
    // The balance grows before the other systems are told, so what they read is already the new
    // value.
    BalanceOf(type) += amount;
    if (type == CurrencyType::Medal) CreditMedals(amount);
    AchievementSystem::Instance().UpdateAchievement(AchievementSubType::AchievementCollectCurrencyType,
                                                    {ToInt(type), amount});
    StatisticsSystem::Instance().UpdateData(CurrencyOf(type).gained, amount);
    ReportChange(type, before, amount, from);
}

}  // namespace

void PlayerSystem::AddCurrency(std::int64_t soulFragment, std::int64_t dealGold, std::int64_t mithrilOre,
                               std::int64_t medal, bool updateSql, const std::string& from,
                               bool isUpdateAccountVersion) {
    Gain(CurrencyType::SoulFragment, soulFragment, from);
    Gain(CurrencyType::DemonGold, dealGold, from);
    Gain(CurrencyType::MithrilOre, mithrilOre, from);
    Gain(CurrencyType::Medal, medal, from);
    // One update covers all four gains, and it must come before the event below, which carries
    // currencyInfo_.
    PublishCurrencies();
    // Without updateSql the new balances stay in memory until something else saves them, and
    // isUpdateAccountVersion has no effect.
    if (updateSql) {
        UpdateSql();
        if (isUpdateAccountVersion && !BattleMediation::isGameEnd) AccountSystem::Instance().TryUpdateAccountVersion();
    }
    EventCenter::SendEvent(EventType::UI, EventID::CurrencyAdd, currencyInfo_, soulFragment, dealGold, mithrilOre,
                           medal);
    GameLog::LogFormat("PlayerSystem--->>>获得灵魂石：{0}   获得金币：{1} 获得秘银：{2} 获得勋章点：{3}", soulFragment,
                       dealGold, mithrilOre, medal);
}

bool PlayerSystem::TryCostCurrency(CurrencyType type, std::int64_t value,
                                   const Callback<void(CurrencyType, bool)>& callBack, const std::string& from) {
    const std::int64_t before = BalanceOf(type);
    // A negative cost is refused because subtracting it would add to the balance. With a balance
    // of 100, a cost of 100 leaves 0, while 101 is refused and changes nothing.
    if (value < 0 || before < value) {
        callBack(type, false);
        return false;
    }

    BalanceOf(type) -= value;
    StatisticsSystem::Instance().UpdateData(CurrencyOf(type).spent, value);
    ReportChange(type, before, -value, from);
    PublishCurrencies();
    UpdateSql();
    EventCenter::SendEvent(EventType::UI, EventID::CurrencyCost, currencyInfo_, type, value);
    // Runs after the save and the event, so the callback sees the purchase complete. On either
    // path it is called once, before the return.
    callBack(type, true);
    AccountSystem::Instance().TryUpdateAccountVersion();
    return true;
}

// Has to follow each change of a balance, since currencyInfo_ is refreshed here and not by the row
// itself.
void PlayerSystem::PublishCurrencies() {
    const auto row = playerData();
    currencyInfo_->Update(row->soulFragment, row->demonGold, row->mithrilOre, row->medal);
}

bool PlayerSystem::IsCurrencyEnough(CurrencyType type, int value) const {
    // Medals are never reported as enough here, whatever the balance.
    return type != CurrencyType::Medal && BalanceOf(type) >= value;
}

bool PlayerSystem::TryCostConsumables(const Ptr<ConsumablesInfo>& consumablesInfo, int count) {
    BackPackSystem& bag = BackPackSystem::Instance();
    // Asks for at least one item first; whether the full count can be taken is left to
    // RemoveItemById.
    return bag.GetItemCountById(consumablesInfo->id) > 0 && bag.RemoveItemById(consumablesInfo->id, count);
}

bool PlayerSystem::TryCostResurrectionCurrency(int count) {
    return BackPackSystem::Instance().TryCostItem(ItemType::Consumables, ConsumablesType::ResurrectionCurrency, count);
}

// An empty list needs nothing and gives true. Each entry is compared with the bag on its own.
bool PlayerSystem::IsMaterialEnough(const std::vector<std::string>& matInfo) const {
    return std::ranges::all_of(matInfo, [](const std::string& entry) {
        std::vector<int> idAndCount = TypeCastEx::ToIntList(Split(entry, SpliteKey::splite1));
        // An entry may leave out its count: "1001" becomes 1001 and 0, and the 0 is then raised to
        // 1, while "1001_5" asks for 5.
        idAndCount.resize(2);
        return BackPackSystem::Instance().GetItemCountById(idAndCount[0]) >= std::max(idAndCount[1], 1);
    });
}

}  // namespace Game
