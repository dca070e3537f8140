/*
 * Picks the properties that a rank-up shows out of a role row and turns their packed strings into
 * display text. Strings fixes the row order, Element cuts one field out of a row, and Number and
 * GainText read that field. UniqueKey and DivineSkillPoints work apart from this chain, from the
 * rank reached and from the way used.
 */
#include "ui/character/rank_up_properties.h"

#include "engine/base/text.h"
#include "engine/core/format.h"
#include "framework/core/text/type_cast_ex.h"
#include "game/data/config/common_data.h"
#include "game/data/config/role_data.h"
#include "game/items/rewards/amount_rewards.h"
#include "game/items/rewards/reward.h"
#include "game/startup/common_system.h"

namespace Game::UI::RankUpProperties {
namespace {

// Positions in the list that Strings returns: the normal, shrapnel and rocket counts stand at 3, 4
// and 5. Reordering that list means changing these bounds too.
constexpr int kFirstAmmunitionRow = 3;
constexpr int kLastAmmunitionRow = 5;

}  // namespace

std::vector<std::string> Strings(const RoleUpgradData& row) {
    return {row.showUniqueCount,
            row.r_maxHp,
            row.r_maxArmor,
            row.r_bulletNormalMaxCount,
            row.r_bulletShrapnelMaxCount,
            row.r_bulletRocketMaxCount,
            row.r_skillCDReduction,
            row.w_weakDamage,
            row.w_critProb};
}

bool IsAmmunitionRow(int row) {
    return row >= kFirstAmmunitionRow && row <= kLastAmmunitionRow;
}

// A field that is empty also gives "0", as does a negative `k`, so Number has a digit to parse.
// For "10_2_3_5", `k` 0 gives "10" and `k` 3 gives "5".
std::string Element(const std::string& entry, int k) {
    const std::vector<std::string> parts = Split(entry, '_');
    if (k < 0 || k >= static_cast<int>(parts.size()) || parts[k].empty()) return "0";
    return parts[k];
}

float Number(const std::string& element) {
    return TypeCastEx::ToFloat(Value(element));
}

std::string GainText(const std::string& element) {
    const float value = Number(element);
    // Exactly 1 counts as a plain amount and gives "+1", while "0" falls through to "+0%".
    if (value >= 1) return Format("+{0}", element);
    return Format("+{0}%", Value(value * 100.f).ToString());
}

std::string UniqueKey(RoleRank reached) {
    switch (reached) {
        case RoleRank::Legend:
            return "r_damageReduction";
        case RoleRank::Immortals:
            return "r_runSpeed";
        case RoleRank::MiddleGod:
            return "w_critDamage";
        case RoleRank::Hero:
        case RoleRank::RealGod:
        case RoleRank::OldGod:
        case RoleRank::PrusGod:
            return "r_hpRevert";
        default:
            return "";
    }
}

int DivineSkillPoints(int way) {
    const std::vector<std::string> ids = Split(CommonSystem::Instance().commonData->rankDivineRewards, '_');
    // Ways count from 1, so way 1 reads the first id.
    const int index = way - 1;
    if (index < 0 || index >= static_cast<int>(ids.size())) return 0;
    const Ptr<Reward> reward = Reward::CreateReward(TypeCastEx::ToInt(Value(ids[index])), RewardFrom::Other);
    return reward && reward->divineSkillPointReward ? reward->divineSkillPointReward->skillPoint : 0;
}

}  // namespace Game::UI::RankUpProperties
