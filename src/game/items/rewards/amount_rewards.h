/*
 * Declares one small reward class for each currency, score or card that is granted as a single
 * value. InitReward copies that value out of the RewardInfo and has to run first, because until
 * then the field holds its default and OnGetReward would work with that. GetItemShow builds its
 * row without testing the value, so whoever wants to leave out empty rows asks IsGetItemShow
 * beforehand. Gold and experience also copy a flag for the VIP bonus.
 */
#pragma once

#include "game/items/rewards/reward_base.h"

// The kinds that grant one amount. An amount of zero shows no row, but is still passed on to its system.

namespace Game {

// OnGetReward also reads the inherited `from`, to name the source of the gain.
class SoulReward final : public RewardBase {
public:
    using RewardBase::RewardBase;

    void InitReward(const RewardInfo& rewardInfo) override { soul = rewardInfo.soul; }
    void OnGetReward() override;
    ItemShows GetItemShow() const override;
    bool IsGetItemShow() const override { return soul > 0; }
    // Soul gets no VIP bonus, so this is the plain amount, unlike goldFinaly.
    int soulFinaly() const { return soul; }

    int soul = 0;
};

class DemonGoldReward final : public RewardBase {
public:
    using RewardBase::RewardBase;

    void InitReward(const RewardInfo& rewardInfo) override;
    void OnGetReward() override;
    ItemShows GetItemShow() const override;
    // Tests the amount before the bonus, so the VIP system is not asked just to decide whether
    // there is a row.
    bool IsGetItemShow() const override { return gold > 0; }
    /// With the VIP bonus.
    int goldFinaly() const;

    int gold = 0;
    // Taken from the RewardInfo together with the amount. While it is false, goldFinaly returns
    // `gold` unchanged.
    bool isUseVipAddPercent = false;
};

class MithrilOreReward final : public RewardBase {
public:
    using RewardBase::RewardBase;

    void InitReward(const RewardInfo& rewardInfo) override { mithrilOre = rewardInfo.mithrilOre; }
    void OnGetReward() override;
    ItemShows GetItemShow() const override;
    bool IsGetItemShow() const override { return mithrilOre > 0; }
    int mithrilOreFinaly() const { return mithrilOre; }

    int mithrilOre = 0;
};

// Built like DemonGoldReward: raw amount and flag are stored, and the bonus is worked out only
// when the reward is shown or paid.
class ExpReward final : public RewardBase {
public:
    using RewardBase::RewardBase;

    void InitReward(const RewardInfo& rewardInfo) override;
    void OnGetReward() override;
    ItemShows GetItemShow() const override;
    bool IsGetItemShow() const override { return exp > 0; }
    /// With the VIP bonus.
    int expFinaly() const;

    int exp = 0;
    bool isUseVipAddPercent = false;
};

// The value is an amount for the VIP system to add, not a VIP level.
class VipCountReward final : public RewardBase {
public:
    using RewardBase::RewardBase;

    void InitReward(const RewardInfo& rewardInfo) override { vipCount = rewardInfo.vipCount; }
    void OnGetReward() override;
    ItemShows GetItemShow() const override;
    bool IsGetItemShow() const override { return vipCount > 0; }

    int vipCount = 0;
};

class MedalReward final : public RewardBase {
public:
    using RewardBase::RewardBase;

    void InitReward(const RewardInfo& rewardInfo) override { medal = rewardInfo.medal; }
    void OnGetReward() override;
    ItemShows GetItemShow() const override;
    bool IsGetItemShow() const override { return medal > 0; }
    int medalFinaly() const { return medal; }

    int medal = 0;
};

// One amount feeds four places when it is paid: the current points, the total points, the
// statistics and the achievement.
class DivineSkillPointReward final : public RewardBase {
public:
    using RewardBase::RewardBase;

    void InitReward(const RewardInfo& rewardInfo) override { skillPoint = rewardInfo.skillPoint; }
    void OnGetReward() override;
    ItemShows GetItemShow() const override;
    bool IsGetItemShow() const override { return skillPoint > 0; }

    int skillPoint = 0;
};

// The inherited `from` decides under which source the points are booked.
class PVPRoadPointReward final : public RewardBase {
public:
    using RewardBase::RewardBase;

    void InitReward(const RewardInfo& rewardInfo) override { pvpRoadCount = rewardInfo.pvpRoadCount; }
    void OnGetReward() override;
    ItemShows GetItemShow() const override;
    bool IsGetItemShow() const override { return pvpRoadCount > 0; }

    int pvpRoadCount = 0;
};

class AlloyReward final : public RewardBase {
public:
    using RewardBase::RewardBase;

    void InitReward(const RewardInfo& rewardInfo) override { alloyCount = rewardInfo.alloyCount; }
    void OnGetReward() override;
    ItemShows GetItemShow() const override;
    bool IsGetItemShow() const override { return alloyCount > 0; }

    int alloyCount = 0;
};

// Holds which card is granted rather than how much, so "nothing" is a marker value and not zero.
// Unlike the amounts, that marker is not passed on: OnGetReward returns early.
class MonthCardReward final : public RewardBase {
public:
    using RewardBase::RewardBase;

    void InitReward(const RewardInfo& rewardInfo) override { monthCard = rewardInfo.monthCard; }
    void OnGetReward() override;
    ItemShows GetItemShow() const override;
    // Compares with the marker instead of testing for more than zero, because the number is cast
    // to a MonthCardType and is no quantity.
    bool IsGetItemShow() const override { return monthCard != RewardInfo::kNoMonthCard; }

    int monthCard = RewardInfo::kNoMonthCard;
};

class RankListScoreReward final : public RewardBase {
public:
    using RewardBase::RewardBase;

    void InitReward(const RewardInfo& rewardInfo) override { rankListScore = rewardInfo.rankListScore; }
    void OnGetReward() override;
    ItemShows GetItemShow() const override;
    bool IsGetItemShow() const override { return rankListScore > 0; }

    int rankListScore = 0;
};

}  // namespace Game
