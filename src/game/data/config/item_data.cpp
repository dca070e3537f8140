/*
 * Describes items to reflection as a chain, QualityableData to TxItemData to ItemData, with the
 * tables for single item types beside it.
 */
#include "game/data/config/item_data.h"

#include "engine/core/reflection.h"

namespace Game {

TORVEX_TYPE(QualityableData, SQLData, quality);

TORVEX_TYPE(TxItemData, QualityableData, type, level, name, icon, prefabName, dropPrefabName, describe, price, stackMax,
            itemAddType);

// The remaining columns arrive through TxItemData and are not repeated.
TORVEX_TYPE(ItemData, TxItemData, describe2);

TORVEX_TYPE(MaterialData, QualityableData, type, from, chapter, args);

TORVEX_TYPE(ConsumablesData, SQLData, type, args, isUseNow);

// icon is inherited from IIconData, which is not the base named here, so it is listed too.
TORVEX_TYPE(ExpPackageData, SQLData, type, exp, icon);

TORVEX_TYPE(GoldPackageData, SQLData, type, goldCount, icon);

TORVEX_TYPE(PropData, SQLData, type, icon, describe, args);

}  // namespace Game
