// The product kinds that deliver currency, items and unlocks. Each is made by name from its row's `type`.
#include "engine/base/text.h"
#include "engine/core/reflection.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/daily_system.h"
#include "framework/data/table.h"
#include "game/data/config/shop_data.h"
#include "game/data/enums/task_enums.h"
#include "game/engagement/pvp_road_system.h"
#include "game/engagement/task_system.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/item_system.h"
#include "game/progression/player_system.h"
#include "game/services/analytics.h"
#include "game/shop/iap.h"
#include "game/shop/iap_currency.h"
#include "game/shop/iap_free.h"

namespace Game {
namespace {

/// The `args` field of that number, or the empty text.
std::string Arg(const std::vector<std::string>& args, std::size_t index) {
    // A row with too few fields therefore reads as empty text for the rest instead of running past
    // the end of the split list.
    return index < args.size() ? args[index] : std::string();
}

}  // namespace

// The amount is worked out after the base step, so `isFirstBuy` is read as that step leaves it.
void Iap_Currency::OnBuySuccess() {
    BaseBuySuccess();
    const bool isDoubled = isFirstBuy && arg5;
    // With `arg4` at 60, a first buy with `arg5` set gives 120 and every other buy gives 60. The
    // `2LL` makes the doubling 64-bit, so a large amount does not overflow.
    const std::int64_t amount = isDoubled ? arg4 * 2LL : arg4;
    if (arg6) {
        PlayerSystem::Instance().AddCurrency(amount, 0, 0, 0);
        GameLog::LogFormat(isDoubled ? "灵魂石（首充双倍）：{0}" : "灵魂石（非首充）：{0}", amount);
    } else {
        PlayerSystem::Instance().AddCurrency(0, amount, 0, 0);
        GameLog::LogFormat(isDoubled ? "金币（首充双倍）：{0}" : "金币（非首充）：{0}", amount);
    }
}

// Fields are taken by position, so their order in the table row is fixed: the fourth is the
// amount, the fifth allows doubling and the sixth picks the currency.
void Iap_Currency::ReadArgs() {
    const std::vector<std::string> args = Split(iapData->args, '_');
    arg1 = ToInt(Value(Arg(args, 0)));
    arg2 = ToFloat(Value(Arg(args, 1)));
    arg3 = ToInt(Value(Arg(args, 2)));
    arg4 = ToInt(Value(Arg(args, 3)));
    arg5 = TypeCastEx::TextToBool(Arg(args, 4));
    arg6 = TypeCastEx::TextToBool(Arg(args, 5));
}
TORVEX_TYPE(Iap_Currency, Iap);

// Unlike the other kinds here, it does not go through `BaseBuySuccess`; it sends the success
// callback itself.
void Iap_Free::OnBuySuccess() {
    {
        // The souls and the daily that marks them claimed reach the save together.
        const TableWriteGroup claimedOnce;
        PlayerSystem::Instance().AddCurrency(rewardSoul, 0, 0, 0, true, "store_currency");
        daily->Reset(updateHour);
    }
    // The write group has closed by now, so the report, the callback and the task update all come
    // after the claim's writes.
    Analytics::Report("free_stone", {{"stone_claim", "success"}});
    GameLog::LogFormat("购买成功：{0}", iapData->sku);
    CallBack(IapBuyResult::Success);
    TaskSystem::Instance().UpdateTask(TaskSubType::GetFreeSoulFragment, {1});
}

void Iap_Free::ReadArgs() {
    const std::vector<std::string> args = Split(iapData->args, '_');
    updateHour = ToInt(Value(Arg(args, 0)));
    rewardSoul = ToInt(Value(Arg(args, 1)));
    // Needs `updateHour` from the first field, so it comes after the parsing. `OnBuySuccess`
    // resets this same daily.
    daily = DailySystem::Instance().AddIntervalDaily(DailyUpdateType::WaitSure, dailyKey, updateHour, nullptr);
}
TORVEX_TYPE(Iap_Free, Iap);

/// A number of one item, put in the bag.
class Iap_Item final : public Iap {
public:
    int itemId = 0;
    int count = 0;

    void OnBuySuccess() override {
        BaseBuySuccess();
        BackPackSystem::Instance().TryAddItem(ItemSystem::Instance().CreateItemInfo(itemId), count);
    }

private:
    void ReadArgs() override {
        const std::vector<std::string> args = Split(iapData->args, '_');
        itemId = ToInt(Value(Arg(args, 0)));
        count = ToInt(Value(Arg(args, 1)));
    }
};
TORVEX_TYPE(Iap_Item, Iap);

/// The paid track of the season's reward road.
class Iap_PVPRoad final : public Iap {
public:
    HighType type = HighType::Normal;

    void OnBuySuccess() override {
        BaseBuySuccess();
        // Only `Best` passes true; any other value unlocks with false.
        PVPRoadSystem::Instance().UnlockHigh(type == HighType::Best);
    }

private:
    // The whole `args` text is one number here and is not split.
    void ReadArgs() override { type = static_cast<HighType>(ToInt(Value(iapData->args))); }
};
TORVEX_TYPE(Iap_PVPRoad, Iap);

/// Makes good what a rank-up took from the role.
class Iap_RankUpCompensate final : public Iap {
public:
    RoleRank roleRank = RoleRank::Soldier;

    void OnBuySuccess() override {
        BaseBuySuccess();
        PlayerSystem::Instance().RankUpCompensate(roleRank);
    }

private:
    void ReadArgs() override {
        const std::string& args = iapData->args;
        // Only the first character counts: "3_1" gives 3, while an empty text or one that starts
        // with a letter gives 0.
        const int digit = !args.empty() && args[0] >= '0' && args[0] <= '9' ? args[0] - '0' : 0;
        roleRank = static_cast<RoleRank>(digit);
    }
};
TORVEX_TYPE(Iap_RankUpCompensate, Iap);

}  // namespace Game
