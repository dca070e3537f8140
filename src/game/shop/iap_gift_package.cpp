// The gift packs: their activation rule, what buying one grants, and each kind's own push attempt.
#include "game/shop/iap_gift_package.h"

#include "engine/base/text.h"
#include "engine/core/reflection.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/item_data.h"
#include "game/data/config/shop_data.h"
#include "game/data/data_system.h"
#include "game/data/enums/screen_names.h"
#include "game/engagement/guide_system.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/item_info.h"
#include "game/items/rewards/reward.h"
#include "game/progression/level_system.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_system.h"
#include "game/services/statistics_system.h"
#include "game/shop/ad_system.h"
#include "game/shop/gift_pack_push_system.h"
#include "game/shop/iap_system.h"
#include "game/shop/vip_system.h"

namespace Game {

TORVEX_TYPE(Iap_GiftPackage, Iap);
TORVEX_TYPE(Iap_NewGiftPack, Iap_GiftPackage);
TORVEX_TYPE(Iap_NormalGiftPack, Iap_GiftPackage);
TORVEX_TYPE(Iap_VipGiftPack, Iap_GiftPackage);
TORVEX_TYPE(Iap_ADGiftPack, Iap_GiftPackage);
TORVEX_TYPE(Iap_BattleResultGiftPack, Iap_GiftPackage);
TORVEX_TYPE(Iap_BattleWinGiftPack, Iap_BattleResultGiftPack);
TORVEX_TYPE(Iap_BattleFailGiftPack, Iap_BattleResultGiftPack);

namespace {

// A rule is a chapter, a level and a previous pack, optionally followed by the paid range.
constexpr std::size_t kRuleFields = 5;
constexpr std::size_t kRuleFieldsWithoutPayment = 3;
// Switches the payment test off when it stands in both payment fields.
constexpr int kNoPaymentTest = -1;
constexpr int kNoPreviousPack = -1;
constexpr int kBattleResultPriority = 5;
constexpr int kNewGiftPriority = 5;
constexpr int kAdvertGiftPriority = 16;
constexpr float kNewGiftPushDelay = 1;

constexpr const char* kPushedBefore = "礼包推送系统--->>>礼包：{0} 已经推送过，推送礼包流程中断";
constexpr const char* kOpenCountsSpent =
    "礼包推送系统--->>>弹出次数条件未满足条件，推送礼包流程中断,本次登录弹出次数：{0}，今日弹出次数：{1}，"
    "配置登录弹出次数：{2}，配置每日弹出次数：{3}";

GiftPackPushSystem& Pushes() {
    return GiftPackPushSystem::Instance();
}

// An openCount of 1 counts the push itself as the first opening. New-player packs pass 0, since
// the mere existence of their record bars another push. The last mark is left to
// InsertGiftPackData.
Ptr<PlayerGiftPackData> NewRecord(const Iap_GiftPackage& pack, int openCount) {
    const auto record = New<PlayerGiftPackData>();
    record->giftPackId = pack.iapData->ID;
    record->giftPackSku = pack.iapData->sku;
    record->level = pack.giftLevel;
    record->loginOpenCount = openCount;
    record->everydayOpenCount = openCount;
    return record;
}

PopPanelInfo GiftWindow(Iap_GiftPackage& pack, int priority) {
    PopPanelInfo info = PopPanel::CreateWithPriority(PopName::PopNewGiftPackage, priority, {Ptr<Object>(&pack)});
    info.SetBlur(true);
    return info;
}

}  // namespace

// Activation

bool Iap_GiftPackage::IsShowInShop() const {
    // Only the rule counts here: a pack bought up to its limit still passes, and IsActiveNewGift
    // is the method that adds that test.
    return IsRuleMet();
}

// Leaves the push time out of account, so it can also be asked of a pack that IsActive turns down
// for being a push pack.
bool Iap_GiftPackage::IsActiveNewGift() const {
    if (IsPurchasedMaxLimite()) {
        GameLog::LogFormat("礼包:{0} --->>>未激活：购买次数达到上限", iapData->ID);
        return false;
    }
    return IsRuleMet();
}

bool Iap_GiftPackage::IsActive() const {
    // A pack with a push time is offered through GiftPackPushSystem, so it does not count as
    // active by itself, even when its rule is met.
    if (pushTime != PushTime::None) {
        GameLog::LogFormat("礼包:{0} --->>>未激活：推送礼包", iapData->ID);
        return false;
    }
    return IsActiveNewGift();
}

bool Iap_GiftPackage::IsRuleMet() const {
    // The tests run from the cheapest to the payment range, and the first failure ends them with
    // its own log entry. With the rule 3_12_-1_10_50 the player must be in chapter 3, have passed
    // level 12 and have paid at least 10 but less than 50; no previous pack is asked for.
    const int id = iapData->ID;
    // The countdown is 0 before it starts as well as after it ends, so a limited pack is inactive
    // in both cases.
    if (iapData->limiteTime > 0 && GetCountdown() == 0) {
        GameLog::LogFormat("礼包:{0} --->>>未激活：限时到期", id);
        return false;
    }
    if (iapData->unlockRule.empty()) {
        GameLog::LogFormat("礼包:{0} --->>>激活", id);
        return true;
    }
    const std::vector<std::string> fields = Split(iapData->unlockRule, '_');
    if (fields.size() != kRuleFields && fields.size() != kRuleFieldsWithoutPayment) {
        GameLog::LogErrorFormat("礼包:{0} --->>>未激活：激活条件应为三项或五项：{1}", id, iapData->unlockRule);
        return false;
    }
    const int chapter = ToInt(Value(fields[0]));
    // The chapter must be equal, not just reached: a pack for chapter 3 goes inactive once the
    // player's highest chapter is 4. Values below 1 skip the test, as they do for the level.
    if (chapter >= 1 && chapter != PlayerSystem::Instance().maxChapter()) {
        GameLog::LogFormat("礼包:{0} --->>>未激活：未满足章节条件", id);
        return false;
    }
    const int level = ToInt(Value(fields[1]));
    if (level >= 1 && !LevelSystem::Instance().IsPassLevel(level)) {
        GameLog::LogFormat("礼包:{0} --->>>未激活：未满足关卡条件", id);
        return false;
    }
    const int previous = ToInt(Value(fields[2]));
    if (previous != kNoPreviousPack && !IapSystem::Instance().IsPurchased(previous)) {
        GameLog::LogFormat("礼包:{0} --->>>未激活：未满足前置礼包条件:{1}", id, previous);
        return false;
    }
    if (fields.size() == kRuleFieldsWithoutPayment) {
        GameLog::LogFormat("礼包:{0} --->>>激活", id);
        return true;
    }
    const float minimum = ToFloat(Value(fields[3]));
    const float maximum = ToFloat(Value(fields[4]));
    // Both fields must be -1 to skip the test. As the minimum alone, -1 is an ordinary lower
    // bound, so -1 with 50 accepts totals from 0 up to just under 50.
    if (minimum == kNoPaymentTest && maximum == kNoPaymentTest) {
        GameLog::LogFormat("礼包:{0} --->>>激活", id);
        return true;
    }
    const float total = IapSystem::Instance().GetTotalPayUS();
    // The upper bound is excluded so that adjoining ranges do not overlap: with 0 to 10 and 10 to
    // 50, a total of exactly 10 fits only the second.
    if (minimum <= total && total < maximum) {
        GameLog::LogFormat("礼包:{0} --->>>激活", id);
        return true;
    }
    GameLog::LogFormat("礼包:{0} --->>>未激活：未满足付费条件", id);
    return false;
}

// Contents and purchase

void Iap_GiftPackage::ReadArgs() {
    // Fields 0 to 4 are common to the packs: kind, moment, reward id, tier and level. The
    // overrides call this first and read their own values from field 5 on, so a new common field
    // would shift theirs.
    giftPackageType = ToEnum<GiftPackageType>(Arg(0));
    pushTime = ToEnum<PushTime>(Arg(1));
    // May be null, which is why GetAllItemShow and OnBuySuccess test it before use.
    reward = Reward::CreateReward(ToInt(Value(Arg(2))), RewardFrom::Gift);
    giftLevel = ToInt(Value(Arg(3)));
    passLevel = ToInt(Value(Arg(4)));
}

// An index past the end gives an empty string, so a row with fewer fields than its kind reads does
// not cause an access out of range. The text is split anew on each call.
std::string Iap_GiftPackage::Arg(std::size_t index) const {
    const std::vector<std::string> args = Split(iapData->args, '_');
    return index < args.size() ? args[index] : std::string();
}

ItemShows Iap_GiftPackage::GetAllItemShow() const {
    return reward ? reward->GetAllItemShow() : ItemShows();
}

ItemShows Iap_GiftPackage::GetAllItemShowWithBonus() const {
    ItemShows rows = GetAllItemShow();
    // A dnaReward of 0 means there is no bonus. Otherwise its rows follow those of the pack's own
    // reward, and the rule for when a bonus exists must stay the same as in OnBuySuccess, or the
    // window would show something other than what is granted.
    if (iapData->dnaReward == 0) return rows;
    if (const Ptr<Reward> bonus = Reward::CreateReward(iapData->dnaReward, RewardFrom::Other)) {
        const ItemShows more = bonus->GetAllItemShow();
        rows.insert(rows.end(), more.begin(), more.end());
    }
    return rows;
}

void Iap_GiftPackage::OnBuySuccess() {
    // The goods are granted before BaseBuySuccess because that call ends in the buyer's callback,
    // which can then count on them. Marking the push record, the purchase signal and the gift
    // tickets all come after the callback.
    if (reward) reward->GetReward();
    // The bonus is listed and shown with the pack, so it is granted with it, once.
    if (iapData->dnaReward != 0) {
        if (const Ptr<Reward> bonus = Reward::CreateReward(iapData->dnaReward, RewardFrom::Other)) bonus->GetReward();
    }
    BaseBuySuccess();

    // A pack bought without having been pushed has no record, and nothing is marked. Where there
    // is one, isBuy keeps SetGiftLevel from lowering the next tier as it does after an unbought
    // pack.
    if (const Ptr<PlayerGiftPackData> record = Pushes().FindRecord(iapData->ID)) {
        record->isBuy = true;
        Pushes().SaveRecord(record);
    }
    StatisticsSystem::Instance().UpdateData(StatisticsType::BuyGiftCount, 1);
    Pushes().onGiftPackPurchased.Raise(this);
    CashGiftTickets();
}

void Iap_GiftPackage::CashGiftTickets() {
    // Cleared first, so the list describes the tickets of this purchase and not those of an
    // earlier one.
    giftTicketItemShowList.clear();
    BackPackSystem& bag = BackPackSystem::Instance();
    const BackPackSystem::Items tickets = bag.GetItemsByType(ItemType::Consumables, ConsumablesType::GiftTicket);
    const auto rows = DataSystem::GetConfigTable<ConsumablesData>();
    for (const Ptr<IItemInfo>& ticket : tickets) {
        const int id = ticket->id;
        const Ptr<ConsumablesData> row = rows->Where([id](const ConsumablesData& data) { return data.ID == id; });
        if (!row) continue;
        const std::vector<std::string> args = Split(row->args, '_');
        const Ptr<Reward> prize = Reward::CreateReward(args.empty() ? 0 : ToInt(Value(args[0])), RewardFrom::Other);
        // A ticket without a configuration row or a valid reward adds nothing to the list.
        if (!prize) continue;
        for (const Ptr<ItemShow>& show : prize->GetAllItemShow()) {
            giftTicketItemShowList.push_back(show);
        }
    }
    for (auto ticket = tickets.rbegin(); ticket != tickets.rend(); ++ticket) {
        (*ticket)->Use(1);
        bag.RemoveItem(*ticket, 1);
    }
}

// New-player packs

bool Iap_NewGiftPack::TryPush() {
    // A record of any age bars the pack, so a new-player pack is pushed once at most.
    if (Pushes().FindRecord(iapData->ID)) {
        GameLog::LogFormat(kPushedBefore, iapData->sku);
        return false;
    }
    // The push is reported as successful now, while the record and the window follow a second
    // later in OnPushTime. Code that reacts to the push signal must not expect a record yet.
    TimeTask::Allocate(kNewGiftPushDelay, 1, false)->AddEndListener(Bind(this, &Iap_NewGiftPack::OnPushTime)).Start();
    return true;
}

void Iap_NewGiftPack::OnPushTime() {
    // During the divine-skill lesson nothing is recorded, so the pack can still be pushed later.
    if (GuideSystem::Instance().isDivineSkill) return;
    Pushes().InsertGiftPackData(NewRecord(*this, 0));
    UIMgr::Pop(GiftWindow(*this, kNewGiftPriority), PopType::Queue);
    // StartLimiteTime counts from the player's start time and does nothing while that is unset, so
    // it has to follow StartIapLimite.
    PlayerSystem::Instance().StartIapLimite();
    StartLimiteTime();
}

void Iap_NewGiftPack::CheckIsPoped() {
    // Run for each new-player pack during Init. If its level is already passed and no record
    // exists, one is added without a window, so that TryPush later treats the pack as pushed. It
    // depends on the records being loaded.
    if (!LevelSystem::Instance().IsPassLevel(passLevel) || Pushes().FindRecord(iapData->ID)) return;
    Pushes().InsertGiftPackData(NewRecord(*this, 0));
}

// Normal packs

bool Iap_NormalGiftPack::TryPush(const Args& args) {
    // The arguments are the limits per login and per day. With 1 and 3, the first push sets both
    // counts to 1 and a second in the same login is refused. After a login reset the counts are 0
    // and 1, so the pack can be pushed again, until the daily count reaches 3.
    const int perStart = args.size() > 0 ? ToInt(args[0]) : 0;
    const int perDay = args.size() > 1 ? ToInt(args[1]) : 0;
    const Ptr<PlayerGiftPackData> record = Pushes().FindRecord(iapData->ID);
    // The first push is accepted without a look at the limits, as there are no counts yet to
    // compare. No window is opened here; the pack goes back to the caller.
    if (!record) {
        Pushes().InsertGiftPackData(NewRecord(*this, 1));
        GameLog::LogFormat("礼包推送系统--->>>推送成功：{0}", iapData->sku);
        return true;
    }
    // Reaching either limit refuses the push, and the counts stay as they are.
    if (record->loginOpenCount >= perStart || record->everydayOpenCount >= perDay) {
        GameLog::LogFormat(kOpenCountsSpent, record->loginOpenCount, record->everydayOpenCount, perStart, perDay);
        return false;
    }
    record->loginOpenCount += 1;
    record->everydayOpenCount += 1;
    // Also stores the two raised counts, so no separate SaveRecord is needed.
    Pushes().SetLast(record);
    GameLog::LogFormat("礼包推送系统--->>>推送成功：{0}", iapData->sku);
    return true;
}

// VIP packs

void Iap_VipGiftPack::ReadArgs() {
    Iap_GiftPackage::ReadArgs();
    configLevel = ToInt(Value(Arg(5)));
}

bool Iap_VipGiftPack::IsBuyable() const {
    // The VIP level must be above configLevel: with 2 configured, level 2 is refused and level 3
    // passes.
    return Iap_GiftPackage::IsBuyable() && VipSystem::Instance().curVipLevel() > configLevel;
}

bool Iap_VipGiftPack::IsBuyable(IapBuyResult& result) const {
    // The purchase limit is tested first, so a pack that is both sold out and above the player's
    // VIP level reports MaxCount, not VipLevelLow.
    if (!Iap_GiftPackage::IsBuyable(result)) return false;
    if (VipSystem::Instance().curVipLevel() > configLevel) return true;
    result = IapBuyResult::VipLevelLow;
    return false;
}

// Advert packs

void Iap_ADGiftPack::ReadArgs() {
    Iap_GiftPackage::ReadArgs();
    adCount = ToInt(Value(Arg(5)));
}

bool Iap_ADGiftPack::TryPush() {
    const int watched = ADSystem::Instance().GetInterstitialCount();
    // Reaching adCount is enough: with 10 configured, 9 views refuse and 10 pass.
    if (watched < adCount) {
        GameLog::LogFormat(
            "礼包推送系统--->>>插屏广告观看数量为满足，推送礼包流程中断,插屏广告观看数量为：{0}， 配置数量：{1}",
            watched, adCount);
        return false;
    }
    // An advert pack is pushed once; its existing record refuses any further attempt, whatever the
    // open counts say.
    if (Pushes().FindRecord(iapData->ID)) return false;
    Pushes().InsertGiftPackData(NewRecord(*this, 1));
    UIMgr::Pop(GiftWindow(*this, kAdvertGiftPriority), PopType::Queue);
    StartLimiteTime();
    return true;
}

// Battle-result packs

void Iap_BattleResultGiftPack::ReadArgs() {
    Iap_GiftPackage::ReadArgs();
    // These fields follow the five common ones. Rank, level range and combat score limit who is
    // offered the pack, and the two counts limit how often.
    rank = ToEnum<RoleRank>(Arg(5));
    minLevel = ToInt(Value(Arg(6)));
    maxLevel = ToInt(Value(Arg(7)));
    maxloginOpenCount = ToInt(Value(Arg(8)));
    everydayMaxCount = ToInt(Value(Arg(9)));
    combat = ToFloat(Value(Arg(10)));
}

bool Iap_BattleResultGiftPack::TryPush() {
    const PlayerSystem& player = PlayerSystem::Instance();
    const float score = RoleSystem::Instance().GetRoleCombatScore();
    // The configured score is an upper bound, so the pack goes to players who are no stronger than
    // that; an equal score still passes. The rank below must match exactly, and both ends of the
    // level range are included.
    if (score > combat) {
        GameLog::LogFormat("礼包推送系统--->>>战力条件未满足条件，推送礼包流程中断,玩家战力：{0}， 配置战力：{1}",
                           score, combat);
        return false;
    }
    if (player.rank() != rank) {
        GameLog::LogFormat("礼包推送系统--->>>段位条件未满足条件，推送礼包流程中断,玩家段位：{0}，配置段位：{1}",
                           EnumName(player.rank()), EnumName(rank));
        return false;
    }
    if (player.level() < minLevel || player.level() > maxLevel) {
        GameLog::LogFormat("礼包推送系统--->>>等级条件未满足条件，推送礼包流程中断,玩家等级：{0}，配置等级：{1}_{2}",
                           player.level(), minLevel, maxLevel);
        return false;
    }
    // The limits apply once a record exists; the first push creates one with both counts at 1.
    // This comes after the player's conditions, so a refusal above uses up no opening.
    if (const Ptr<PlayerGiftPackData> record = Pushes().FindRecord(iapData->ID)) {
        if (record->loginOpenCount >= maxloginOpenCount || record->everydayOpenCount >= everydayMaxCount) {
            GameLog::LogFormat(kOpenCountsSpent, record->loginOpenCount, record->everydayOpenCount, maxloginOpenCount,
                               everydayMaxCount);
            return false;
        }
        record->loginOpenCount += 1;
        record->everydayOpenCount += 1;
        Pushes().SaveRecord(record);
    } else {
        Pushes().InsertGiftPackData(NewRecord(*this, 1));
    }
    PopPanelInfo info = GiftWindow(*this, kBattleResultPriority);
    // The flag is static and the listener captures nothing, so it does not depend on this pack
    // still being alive when it runs.
    info.AddListener(Unowned([] { isPush = false; }));
    UIMgr::Pop(std::move(info), PopType::Queue);
    isPush = true;
    StartLimiteTime();
    return true;
}

}  // namespace Game
