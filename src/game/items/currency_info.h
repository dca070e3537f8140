/*
 * Holds the balances as plain public numbers, which the constructor sets through Update.
 */
#pragma once

#include <cstdint>

#include "engine/core/object.h"
#include "game/namespace.h"

namespace Game {

/// The player's four balances.
class CurrencyInfo final : public Object {
public:
    CurrencyInfo() = default;
    CurrencyInfo(std::int64_t soul, std::int64_t gold, std::int64_t ore, std::int64_t medals) {
        Update(soul, gold, ore, medals);
    }

    // Overwrites the balances and does not add to them. The order is soul, gold, ore, medals,
    // unlike that of the fields, and swapped arguments would still compile.
    void Update(std::int64_t soul, std::int64_t gold, std::int64_t ore, std::int64_t medals) {
        soulFragment = soul;
        demonGold = gold;
        mithrilOre = ore;
        medal = medals;
    }

    std::int64_t demonGold = 0;
    std::int64_t soulFragment = 0;
    std::int64_t mithrilOre = 0;
    std::int64_t medal = 0;
};

}  // namespace Game
