/*
 * Ties the bag's mechanics to the rest of the player's game by filling in the hooks of `Backpack`.
 * Slot numbers come from the player's record, and new slots are paid for in soul fragments. Added
 * items feed achievements, statistics, tasks and unlocks, and what did not fit is sent by mail.
 * When a batch of changes ends, the red dots and the account version are updated, and then the
 * conversions of `BackPackSystem` run, which may change the bag again.
 */
#include "game/items/backpack/wz_backpack.h"

#include "framework/core/events/event_center.h"
#include "framework/ui/red_dot/red_dot_tree.h"
#include "game/data/data_system.h"
#include "game/data/event_id.h"
#include "game/data/player/player_item_data.h"
#include "game/engagement/achievement_system.h"
#include "game/engagement/mail_system.h"
#include "game/engagement/task_system.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/item_info.h"
#include "game/items/item_system.h"
#include "game/progression/player_system.h"
#include "game/progression/unlock_function_system.h"
#include "game/screens/toast.h"
#include "game/services/account/account_system.h"
#include "game/services/analytics.h"
#include "game/services/statistics_system.h"

namespace Game {
namespace {

// Any number of slots other than 5 or 10 is reported as "buy1".
const char* BuyWayOf(int slotCount) {
    if (slotCount == 5) return "buy2";
    return slotCount == 10 ? "buy3" : "buy1";
}

// Materials of every quality count for the achievement, but only red ones for the statistic.
void CountMaterial(Quality quality, int count) {
    AchievementSystem::Instance().UpdateAchievement(AchievementSubType::AchievementCollectMaterial, {count});
    if (quality == Quality::Red) StatisticsSystem::Instance().UpdateData(StatisticsType::RedMaterialCount, count);
}

void CountEquipment(Quality quality, StatisticsType redCount, int count) {
    // Unlike materials, equipment below red counts for neither of the two.
    if (quality != Quality::Red) return;

    AchievementSystem::Instance().UpdateAchievement(AchievementSubType::AchievementCollectQuaityItems, {count});
    StatisticsSystem::Instance().UpdateData(redCount, count);
}

}  // namespace

void WzBackpack::AddItemToMail(const std::string& items) {
    MailSystem& mailbox = MailSystem::Instance();
    // Room is made before the new mail is created, so that the mailbox can take it.
    mailbox.MakeRoom();
    mailbox.CreateAMail(MailType::MailDeposit,
                        Unowned([items](Mail& mail) { mail.AddMailItem(MailItemType::Item, items); }));
}

int WzBackpack::curUnlockBoxCount() const {
    return PlayerSystem::Instance().playerData()->backpackUnlock;
}

int WzBackpack::maxBoxCount() const {
    return PlayerSystem::Instance().playerData()->backpackMax;
}

void WzBackpack::OnBackPackBoxUnlocked(int count) {
    // Raised before `UpdateSql`, so that the update finds the new number.
    PlayerSystem::Instance().playerData()->backpackUnlock += count;
    PlayerSystem::Instance().UpdateSql();
}

void WzBackpack::OnUnlockBackPackBoxByPrice(int count, int price, const Answer& callBack) {
    // Widened before multiplying: 50000 * 50000 is 2500000000, which does not fit in a 32-bit int.
    const std::int64_t cost = std::int64_t{price} * count;
    const bool isPaid =
        PlayerSystem::Instance().TryCostCurrency(CurrencyType::SoulFragment, cost, nullptr, "unlock_storage");
    if (isPaid) {
        // No callback is passed on, because the caller gets its single answer below, whether or
        // not the payment went through.
        UnlockBackPackBox(count, nullptr);
        Analytics::Report("storage_buy", {{"buy_way", BuyWayOf(count)}});
    }
    callBack(isPaid);
}

Ptr<IItemInfo> WzBackpack::CreateItemInfo(int id, const std::string& guid) const {
    return ItemSystem::Instance().CreateItemInfo(id, guid);
}

bool WzBackpack::IsHeldElsewhere(const std::string& guid) const {
    const auto worn = DataSystem::GetPlayerTable<PlayerEquippedData>();
    // Of the places outside the bag, this looks at worn equipment; a row found there becomes true.
    return static_cast<bool>(worn->Where([&](const PlayerEquippedData& row) { return row.guid == guid; }));
}

// The counts by type come first, then those that apply to every item. A red weapon thus moves the
// red equipment achievement and its statistic as well as the general achievements and the
// collecting task.
void WzBackpack::OnAddItemEnd(const Ptr<IItemInfo>& item, int count) {
    const Quality quality = item->quality();
    if (item->type() == ItemType::Material) CountMaterial(quality, count);
    if (item->type() == ItemType::Weapon) CountEquipment(quality, StatisticsType::RedWeaponCount, count);
    if (item->type() == ItemType::ArmorCore) CountEquipment(quality, StatisticsType::RedArmorCoreCount, count);

    AchievementSystem::Instance().UpdateAchievement(AchievementSubType::AchievementCollectItems, {item->id, count});
    AchievementSystem::Instance().UpdateAchievement(AchievementSubType::AchievementGetQualitys,
                                                    {static_cast<int>(quality), count});
    TaskSystem::Instance().UpdateTask(TaskSubType::CollectItems, {item->id, count});
}

// Only the id matters for an unlock, so the count is ignored.
void WzBackpack::OnTryAddItemEnd(const Ptr<IItemInfo>& item, int) {
    UnlockFunctionSystem::Instance().TryUnlockFunction(UnlockType::GetItem, std::to_string(item->id));
}

void WzBackpack::OnAddItemLeft(const std::string& items) {
    AddItemToMail(items);
    Toast::ShowMsgById("uib12", 1, NotifyType::Top, NotifySubType::Red);
}

void WzBackpack::OnSellItem(std::int64_t price) {
    // Gold is the second amount, as in the conversions of `BackPackSystem`.
    PlayerSystem::Instance().AddCurrency(0, price, 0, 0);
    Analytics::Report("Sell", SDK::E_AnalyticsType::FireBase);
}

void WzBackpack::OnUpdatePlayerBackpackDataStart() {
    EventCenter::SendEvent(EventType::UI, EventID::BackPackDataChanged);
}

// The two checks stand last because they can change the bag, and so lead to another batch and
// another call of this method. Once the surplus fragments and the coins are gone they change
// nothing, and the chain stops.
void WzBackpack::OnUpdatePlayerBackpackDataEnd() {
    RedDotTree::UpdateRedDot("RedDotPlayer7");
    RedDotTree::UpdateRedDot("RedDotPlayer6");
    AccountSystem::Instance().TryUpdateAccountVersion();
    BackPackSystem::Instance().CheckFractureFragments();
    BackPackSystem::Instance().CheckResurrectionCurrency();
}

}  // namespace Game
