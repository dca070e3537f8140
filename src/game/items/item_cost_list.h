#pragma once

#include <string_view>
#include <vector>

#include "framework/core/text/splite_key.h"
#include "game/namespace.h"

namespace Game {

struct ItemCost {
    int id = 0;
    int count = 0;
};

/// Reads "id_count@...". Empty entries are left out, and a missing count is 0.
std::vector<ItemCost> ParseItemCostList(std::string_view text, char separator = SpliteKey::splite4);

}  // namespace Game
