/*
 * Sells month cards and hands out their rewards, with one `PlayerMonthCardData` row for each
 * active card: the row's presence, not its end time, makes a card active. A purchase runs from
 * `Iap_MonthCard::OnBuySuccess` to `ActiveMonthCard`, which inserts the row and grants the first
 * reward at once. The daily refresh runs `UpdateLeftDays`, which reopens the reward of each
 * running card, and `TryPopMonthCardRewardPop` then marks it taken and returns it. The free trial
 * stands apart: a repeating task ends it. `Init` takes the cards from `IapSystem`, so the products
 * must be loaded before it runs.
 */
#include "game/shop/month_card_system.h"

#include <algorithm>

#include "engine/base/text.h"
#include "engine/core/reflection.h"
#include "framework/core/log/game_log.h"
#include "framework/core/net/net_util.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/daily_system.h"
#include "framework/core/time/time_task.h"
#include "framework/core/time/time_util.h"
#include "framework/data/table.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/common_data.h"
#include "game/data/config/shop_data.h"
#include "game/data/data_system.h"
#include "game/data/enums/screen_names.h"
#include "game/data/enums/task_enums.h"
#include "game/data/player/player_shop_data.h"
#include "game/engagement/achievement_system.h"
#include "game/items/rewards/reward.h"
#include "game/progression/player_system.h"
#include "game/progression/unlock_function_system.h"
#include "game/progression/vigor_system.h"
#include "game/services/account/account_system.h"
#include "game/services/statistics_system.h"
#include "game/shop/iap_system.h"
#include "game/startup/common_system.h"

namespace Game {

TORVEX_TYPE(Iap_MonthCard, Iap);

namespace {

/// The `args` field of that number, or the empty text.
std::string Arg(const std::vector<std::string>& args, std::size_t index) {
    return index < args.size() ? args[index] : std::string();
}

/// Whole days from now to the end, truncated, counting the day under way.
int DaysLeft(DateTime targetTime) {
    // With 2 days and 5 hours to go, `Days()` is 2 and the result 3; with 5 hours to go it is 1.
    return (targetTime - TimeUtil::NetNow()).Days() + 1;
}

// Daily rewards need both the unlocked shop function and a connection, since a card's end is
// judged by the network clock.
bool IsCollecting() {
    return UnlockFunctionSystem::Instance().IsUnlockFunction(FunctionName::DealShop) && NetUtil::IsNet();
}

}  // namespace

void Iap_MonthCard::ReadArgs() {
    // The fields are found by position, so their order in the row matters; fields 4 and 6 are not
    // read here.
    const std::vector<std::string> args = Split(iapData->args, '_');
    cardType = static_cast<MonthCardType>(ToInt(Value(Arg(args, 0))));
    days = ToInt(Value(Arg(args, 1)));
    reward = ToInt(Value(Arg(args, 2)));
    soulCount = ToLong(Value(Arg(args, 3)));
    popShowIcon = Arg(args, 5);
    headId = ToInt(Value(Arg(args, 7)));
    // Cleared first so that a second read does not keep the old list; an empty column is not
    // split, which leaves the list empty.
    freeTrialSkin.clear();
    if (!iapData->freeTrialSkin.empty()) freeTrialSkin = Split(iapData->freeTrialSkin, '_');
}

bool Iap_MonthCard::IsBuyable(IapBuyResult& result) const {
    // Goes by the row, so a card past its end still counts as active until its row is deleted.
    if (MonthCardSystem::Instance().IsActiveMonthCard(cardType)) {
        result = IapBuyResult::MaxCount;
        return false;
    }
    return Iap::IsBuyable(result);
}

void Iap_MonthCard::OnBuySuccess() {
    MonthCardSystem::Instance().ActiveMonthCard(this);
    BaseBuySuccess();
    VigorSystem::Instance().RecoverVigorToMax();
    PlayerSystem& player = PlayerSystem::Instance();
    // A `headId` of 0 means that the card brings no picture.
    if (headId > 0) player.GetHeadPicture(headId);
    for (const std::string& id : freeTrialSkin) {
        const Ptr<SkinData> skin = player.GetRoleSkinData(ToInt(Value(id)));
        if (!skin) {
            GameLog::LogWarningFormat("Iap_MonthCard: product {0} lends skin {1}, which does not exist", iapData->ID,
                                      id);
            // One wrong id costs only that skin; the rest of the list is still lent.
            continue;
        }
        player.FreeTrialSkin(skin);
        GameLog::LogFormat("皮肤试用：{0}成功", id);
    }
}

Ptr<AsyncProcess> MonthCardSystem::Init(Ptr<AsyncProcess> process) {
    process->SetCompelete(false);
    leftDayDic_.clear();
    for (const MonthCardType type : {MonthCardType::Gold, MonthCardType::Superior, MonthCardType::YearCard}) {
        leftDayDic_.emplace(type, 0);
    }
    monthCardDic_.clear();
    for (const Ptr<Iap>& product : IapSystem::Instance().GetIapByType(IapType::Iap_MonthCard)) {
        // If two products share a card type, the later one in the product list replaces the
        // earlier.
        if (const Ptr<Iap_MonthCard> card = product.As<Iap_MonthCard>()) monthCardDic_[card->cardType] = card;
    }
    // Fetched before the daily task is registered, because `UpdateLeftDays` uses the table without
    // a null check.
    playerMonthCardDataTable_ = DataSystem::GetPlayerTable<PlayerMonthCardData>();
    daily = DailySystem::Instance().AddDaily(
        DailyUpdateType::Always, dailyKey, CommonSystem::Instance().commonData->dailyRefreshTime, Bind(this, [this] {
            if (UnlockFunctionSystem::Instance().IsUnlockFunction(FunctionName::DealShop)) UpdateLeftDays();
        }));
    // Fills the day counts only. The reward marks stay as saved, so starting the game again does
    // not make a taken reward due once more.
    for (const Ptr<PlayerMonthCardData>& row : playerMonthCardDataTable_->All()) {
        leftDayDic_[row->type] = DaysLeft(row->targetTime);
    }
    isFreeTrial = false;
    if (freeTrailTT_) freeTrailTT_->Stop();
    // A trial that ran out while the game was closed is started here too; its first tick then ends
    // it.
    if (const Ptr<PlayerMonthCardData> trial = RowOf(MonthCardType::GoldFreeTrial)) CheckFreeTrial(trial->targetTime);
    process->SetCompelete(true);
    return process;
}

Ptr<PlayerMonthCardData> MonthCardSystem::RowOf(MonthCardType type) const {
    // Before `Init` has fetched the table, no card counts as active.
    if (!playerMonthCardDataTable_) return nullptr;
    return playerMonthCardDataTable_->Where([type](const PlayerMonthCardData& row) { return row.type == type; });
}

bool MonthCardSystem::IsActiveMonthCard(MonthCardType type) const {
    return RowOf(type) != nullptr;
}

Ptr<Iap_MonthCard> MonthCardSystem::GetMonthCard(MonthCardType type) const {
    const auto found = monthCardDic_.find(type);
    return found != monthCardDic_.end() ? found->second : nullptr;
}

int MonthCardSystem::GetLeftDays(MonthCardType type) const {
    const auto found = leftDayDic_.find(type);
    return found != leftDayDic_.end() ? found->second : 0;
}

void MonthCardSystem::UpdateLeftDays() {
    // Offline nothing changes: no card is ended and no reward reopened without the network time.
    if (playerMonthCardDataTable_->All().empty() || !NetUtil::IsNet()) return;

    const DateTime now = TimeUtil::NetNow();
    for (const Ptr<PlayerMonthCardData>& row : playerMonthCardDataTable_->All()) {
        // The trial is ended by `OnFreeTrialTick`. As its mark is not cleared here, it stays as
        // set on activation and the trial earns no daily reward.
        if (row->type == MonthCardType::GoldFreeTrial) continue;
        if (now > row->targetTime) {
            playerMonthCardDataTable_->Delete(row);
            PlayerSystem::Instance().DeleteRoleSkin(row->type);
            continue;
        }
        // The mark is a single flag, so missed days do not add up: after three refreshes without a
        // pick-up, one reward is due, not three.
        row->isGetReward = false;
        playerMonthCardDataTable_->Update(row);
        const TimeSpan left = row->targetTime - now;
        leftDayDic_[row->type] = left.Days() + 1;
        GameLog::LogFormat(
            "月卡系统--->>>更新{0}剩余天数：目标时间：{1} - 现在时间：{2} = 剩余时间：{3},剩余时间天数={4}",
            EnumName(row->type), row->targetTime.ToString(), now.ToString(), left.ToString(), leftDayDic_[row->type]);
    }
}

std::vector<Ptr<Reward>> MonthCardSystem::TryPopMonthCardRewardPop() {
    if (!IsCollecting()) return {};
    // The top bar may open before the first check of the day: a new day's refresh comes before its rewards.
    if (daily) daily->UpdateNow();

    std::vector<Ptr<Reward>> rewards;
    const DateTime now = TimeUtil::NetNow();
    for (const Ptr<PlayerMonthCardData>& row : playerMonthCardDataTable_->All()) {
        if (row->isGetReward) continue;
        const Ptr<Iap_MonthCard> card = GetMonthCard(row->type);
        if (!card) {
            GameLog::LogWarningFormat("MonthCardSystem: no product sells the {0} card; its reward waits",
                                      EnumName(row->type));
            // The row is left unmarked, so the reward is still due once a product for the card
            // exists.
            continue;
        }
        const Ptr<Reward> reward = Reward::CreateReward(card->reward, RewardFrom::MonthCard);
        row->isGetReward = true;
        // A card may end after the day's refresh with its reward still due. If the refresh comes
        // at 10:00, the end at 15:00 and the player at 18:00, this last reward is still handed out
        // and the row then deleted.
        if (now > row->targetTime) {
            leftDayDic_[row->type] = 0;
            playerMonthCardDataTable_->Delete(row);
        } else {
            playerMonthCardDataTable_->Update(row);
        }
        if (reward) rewards.push_back(reward);
        StatisticsSystem::Instance().UpdateData(StatisticsType::GetMonthCardCount, 1);
    }
    return rewards;
}

std::vector<Ptr<Reward>> MonthCardSystem::PayMonthCardRewards() {
    // Opened before the marks are written and held until the function returns, so the marks and
    // the grants below fall into the same group.
    const TableWriteGroup paidWithTheMarks;
    std::vector<Ptr<Reward>> rewards = TryPopMonthCardRewardPop();
    for (const Ptr<Reward>& reward : rewards)
        reward->GetReward();
    return rewards;
}

void MonthCardSystem::ActiveMonthCard(MonthCardType type) {
    const Ptr<Iap_MonthCard> card = GetMonthCard(type);
    if (!card) {
        return GameLog::LogWarningFormat("MonthCardSystem: no product sells the {0} card", EnumName(type));
    }
    ActiveMonthCard(card);
}

void MonthCardSystem::ActiveMonthCard(const Ptr<Iap_MonthCard>& card) {
    // A second row of the same type would break the rule of one row per card, so nothing is
    // granted either.
    if (IsActiveMonthCard(card->cardType)) return;

    AchievementSystem& achievements = AchievementSystem::Instance();
    // Runs before the new row exists, so the card being activated is counted as held by its type;
    // the others need a row.
    const bool holdsTheOthers = std::ranges::all_of(EnumValues<MonthCardType>(), [&](MonthCardType type) {
        return type == card->cardType || IsActiveMonthCard(type);
    });
    if (holdsTheOthers) achievements.UpdateAchievement(AchievementSubType::AchievementMonthCardBoth);

    leftDayDic_[card->cardType] = card->days;
    const auto row = New<PlayerMonthCardData>();
    row->type = card->cardType;
    const bool isTrial = card->cardType == MonthCardType::GoldFreeTrial;
    // The trial lasts one day, whatever `days` its product states.
    row->targetTime = TimeUtil::NetNow().AddDays(isTrial ? 1 : card->days);
    // The reward granted below stands for the first day, so the daily one waits for the next
    // refresh.
    row->isGetReward = true;
    playerMonthCardDataTable_->Insert(row, Bind(this, [] { AccountSystem::Instance().AutoUploadPlayerData(); }));

    if (const Ptr<Reward> reward = Reward::CreateReward(card->reward, RewardFrom::MonthCard)) {
        // The extra soul belongs to the activation alone: with 100 in the reward and a `soulCount`
        // of 50 the player gets 150 now, while the daily reward, built from the same id, has no
        // such addition.
        reward->soulReward->soul += static_cast<int>(card->soulCount);
        reward->GetReward();
        UIMgr::Pop(PopPanel::Create(PopName::PopGetItems, {reward->GetAllItemShow()}), PopType::Now);
    }
    achievements.UpdateAchievement(AchievementSubType::AchievementMonthCard, {card->cardType});
    StatisticsSystem::Instance().UpdateData(StatisticsType::GetMonthCardCount, 1);
    if (isTrial) CheckFreeTrial(row->targetTime);
}

void MonthCardSystem::CheckFreeTrial(DateTime targetTime) {
    isFreeTrial = true;
    freeTrialTargetTime = targetTime;
    // Reached from both `Init` and a new activation; the old task is stopped so that two do not
    // tick side by side.
    if (freeTrailTT_) freeTrailTT_->Stop();
    freeTrailTT_ = TimeTask::Allocate(1, TimeTask::kForever, false);
    freeTrailTT_->AddEndListener(Bind(this, &MonthCardSystem::OnFreeTrialTick)).Start();
}

void MonthCardSystem::OnFreeTrialTick() {
    // The trial ends on the first tick at or after its target time.
    if (TimeUtil::NetNow() < freeTrialTargetTime) return;

    isFreeTrial = false;
    for (const Ptr<PlayerMonthCardData>& row : playerMonthCardDataTable_->WhereList(
             [](const PlayerMonthCardData& data) { return data.type == MonthCardType::GoldFreeTrial; })) {
        playerMonthCardDataTable_->Delete(row);
    }
    GameLog::LogFormat("月卡系统--->>> 试用月卡结束");
    // The task was allocated to repeat forever, so it has to be stopped here once the trial is
    // over.
    freeTrailTT_->Stop();
}

}  // namespace Game
