/*
 * Parses a chest's configuration row into rewards grouped by rank and level range, each
 * constructor cutting its piece of text and handing smaller pieces to the next, and then draws one
 * reward by weight.
 */
#include "game/progression/levels/conquer_chest.h"

#include "engine/base/text.h"
#include "framework/core/collections/random_choice.h"
#include "framework/core/text/splite_key.h"
#include "framework/core/text/type_cast_ex.h"
#include "game/data/config/shop_data.h"
#include "game/progression/player_system.h"

namespace Game {

ConquerChest_Reward::ConquerChest_Reward(std::string_view args) {
    const std::vector<std::string> pieces = Split(args, SpliteKey::splite1);
    rewardId = ToInt(pieces.at(0));
    weight = ToInt(pieces.at(1));
}

ConquerChestInfoLevel::ConquerChestInfoLevel(std::string_view args) {
    // For a text such as "Soldier_10_19|501_30@502_70" the head gives levels 10 to 19, and the
    // second half gives reward 501 with weight 30 and reward 502 with weight 70.
    const std::vector<std::string> halves = Split(args, SpliteKey::splite2);
    const std::vector<std::string> head = Split(halves.at(0), SpliteKey::splite1);
    rank = ToEnum<RoleRank>(head.at(0));
    minLevel = ToInt(head.at(1));
    maxLevel = ToInt(head.at(2));
    for (const std::string& entry : Split(halves.at(1), SpliteKey::splite4)) {
        rewards.emplace_back(entry);
    }
}

ConquerChestInfo::ConquerChestInfo(Ptr<DealChestData> data) : dealChestData(std::move(data)) {
    const std::vector<std::string> head = Split(dealChestData->args1, SpliteKey::splite1);
    weight = ToInt(head.at(0));
    icon = head.at(1);
    for (const std::string& band : Split(dealChestData->args2, SpliteKey::splite5)) {
        levels.emplace_back(band);
    }
}

int ConquerChestInfo::GetRewardID() const {
    const PlayerSystem& player = PlayerSystem::Instance();
    for (const ConquerChestInfoLevel& band : levels) {
        // The first band that fits decides, so where two bands overlap the earlier one in the row
        // is used.
        if (band.rank == player.rank() && band.minLevel <= player.level() && player.level() <= band.maxLevel) {
            return ObjectEx::RandomWeight(band.rewards).rewardId;
        }
    }
    return 0;
}

}  // namespace Game
