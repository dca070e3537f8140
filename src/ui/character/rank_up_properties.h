#pragma once

#include <string>
#include <vector>

#include "game/data/enums/role_enums.h"
#include "game/namespace.h"

namespace Game {
struct RoleUpgradData;
}

namespace Game::UI::RankUpProperties {

/// The rows that the rank-up windows show, each a property string of the rank's top level: "level_gold_diamond_king".
std::vector<std::string> Strings(const RoleUpgradData& row);

/// The row of the three ammunition counts, which never read as a share.
bool IsAmmunitionRow(int row);

/// Element `k` of a property string as written, "0" when the string is too short.
std::string Element(const std::string& entry, int k);
float Number(const std::string& element);

/// "+2" for 2 or more than 1, "+5%" for 0.05.
std::string GainText(const std::string& element);

/// The key of the first row, the property that reaching this rank raises; empty for a rank that has none.
std::string UniqueKey(RoleRank reached);

/// The divine-skill points of a rank-up by that way, 0 when the tuning lacks its reward.
int DivineSkillPoints(int way);

}  // namespace Game::UI::RankUpProperties
