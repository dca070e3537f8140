/*
 * Registers the columns of the currency, reward and drop tables.
 */
#include "game/data/config/reward_data.h"

#include "engine/core/reflection.h"

namespace Game {

TORVEX_TYPE(CurrencyData, SQLData, type, icon, name, describe, quality, level);

TORVEX_TYPE(ItemShowData, SQLData, type, name, icon, describe);

TORVEX_TYPE(RewardData, SQLData, reward);

// In "5_30_2@6_70", entry 5 has 30 chances in 100 and gives 2, entry 6 gives 1.
TORVEX_TYPE(DropPackageData, SQLData, type, args);

TORVEX_TYPE(DropPackage2Data, SQLData, index1, index2, index3, index4, index5, index6);

}  // namespace Game
