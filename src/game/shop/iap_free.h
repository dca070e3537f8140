#pragma once

#include "framework/core/time/daily.h"
#include "game/shop/iap.h"

namespace Game {

/// Soul fragments that may be claimed again some hours after each claim.
class Iap_Free final : public Iap {
public:
    static constexpr const char* dailyKey = "Iap_Free";

    void OnBuySuccess() override;

    int updateHour = 0;
    int rewardSoul = 0;
    Ptr<Daily> daily;

private:
    void ReadArgs() override;
};

}  // namespace Game
