#pragma once

#include <string>
#include <vector>

#include "framework/core/services/singleton.h"
#include "game/data/enums/shop_enums.h"
#include "game/shop/iap.h"

namespace Game {

class Reward;

/// A month card on sale.
class Iap_MonthCard : public Iap {
public:
    MonthCardType cardType = MonthCardType::Gold;  // PENDING(Iap_MonthCard)
    /// The ids of the skins that it lends.
    std::vector<std::string> freeTrialSkin;  // PENDING(Iap_MonthCard)
};

/// The player's month cards.
class MonthCardSystem final : public Singleton<MonthCardSystem> {
public:
    bool IsActiveMonthCard(MonthCardType) const { return false; }             // PENDING(MonthCardSystem)
    void ActiveMonthCard(MonthCardType) {}                                    // PENDING(MonthCardSystem)
    Ptr<Iap_MonthCard> GetMonthCard(MonthCardType) const { return nullptr; }  // PENDING(MonthCardSystem)
    /// The card of the gold card's free trial.
    Ptr<Iap_MonthCard> GetFreeTrialCard() const { return nullptr; }  // PENDING(MonthCardSystem)
    /// The daily rewards now due, marked as taken.
    std::vector<Ptr<Reward>> TryPopMonthCardRewardPop() { return {}; }  // PENDING(MonthCardSystem)
};

}  // namespace Game
