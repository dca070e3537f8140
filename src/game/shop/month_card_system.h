#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <map>
#include "engine/base/date_time.h"
#include "framework/core/services/singleton.h"
#include "framework/core/time/daily.h"
#include "game/data/enums/shop_enums.h"
#include "game/shop/iap.h"

namespace Torvex {
class TimeTask;
template <class T>
class Table;
}  // namespace Torvex

namespace Game {

class Reward;
struct PlayerMonthCardData;

/// A month card on sale. Bought, it activates its card, fills vigor, and gives its head picture and lent skins.
class Iap_MonthCard : public Iap {
public:
    /// A card whose type is active is not sold again: it would charge and grant nothing.
    bool IsBuyable(IapBuyResult& result) const override;
    void OnBuySuccess() override;

    MonthCardType cardType = MonthCardType::Gold;
    int days = 0;
    /// RewardData id of the reward on activation and of each day's reward.
    int reward = 0;
    /// Soul fragments added to the activation reward.
    std::int64_t soulCount = 0;
    /// The bonus to pets' exploration gold, as the row writes it.
    std::string popShowIcon;
    int headId = 0;
    /// The ids of the skins that it lends.
    std::vector<std::string> freeTrialSkin;

protected:
    void ReadArgs() override;
};

/// The player's month cards: which are active, how many days they have left, and the reward due each day. A card's
/// end and its daily reward go by the network clock.
class MonthCardSystem final : public Singleton<MonthCardSystem> {
public:
    static constexpr const char* dailyKey = "MonthCardSystem";

    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;

    /// A row of that type exists, whether or not its end has passed.
    bool IsActiveMonthCard(MonthCardType type) const;
    Ptr<Iap_MonthCard> GetMonthCard(MonthCardType type) const;
    /// The card of the gold card's free trial.
    Ptr<Iap_MonthCard> GetFreeTrialCard() const { return GetMonthCard(MonthCardType::GoldFreeTrial); }
    /// 0 for a type that was never active.
    int GetLeftDays(MonthCardType type) const;

    /// Does nothing for a type that is already active.
    void ActiveMonthCard(const Ptr<Iap_MonthCard>& card);
    void ActiveMonthCard(MonthCardType type);
    /// The daily rewards now due, marked as taken; the caller grants them.
    std::vector<Ptr<Reward>> TryPopMonthCardRewardPop();
    /// The daily rewards now due, granted in the write that marks them taken, so that neither a kill nor the cloud's
    /// copy ever holds the one without the other. The caller only shows them.
    std::vector<Ptr<Reward>> PayMonthCardRewards();

    /// Counts the days left anew, and ends the cards whose time has passed, taking back the skins they lent.
    void UpdateLeftDays();
    void CheckFreeTrial(DateTime targetTime);

    Ptr<Daily> daily;
    bool isFreeTrial = false;
    DateTime freeTrialTargetTime;

private:
    Ptr<PlayerMonthCardData> RowOf(MonthCardType type) const;
    void OnFreeTrialTick();

    Ptr<Table<PlayerMonthCardData>> playerMonthCardDataTable_;
    std::map<MonthCardType, Ptr<Iap_MonthCard>> monthCardDic_;
    std::map<MonthCardType, int> leftDayDic_;
    Ptr<TimeTask> freeTrailTT_;
};

}  // namespace Game
