#pragma once

#include <string>

#include "framework/data/sql_data.h"
#include "game/data/config/shared_columns.h"
#include "game/data/enums/item_enums.h"
#include "game/namespace.h"

namespace Game {

/// How a currency is shown.
struct CurrencyData : SQLData, IIconData {
    CurrencyType type = CurrencyType::SoulFragment;
    std::string name;      // text key
    std::string describe;  // text key
    Quality quality = Quality::Gray;
    int level = 0;
};

/// How a reward that is no item is shown.
struct ItemShowData : SQLData {
    ItemShowType type = ItemShowType::Gold;
    std::string name;  // text key
    std::string icon;
    std::string describe;  // text key
};

/// A bundle of rewards.
struct RewardData : SQLData {
    std::string reward;  // a RewardInfo as JSON
};

/// A draw of one entry, for monsters and chests.
struct DropPackageData : SQLData {
    DropType type = DropType::BattleSupply;
    std::string args;  // "id_weight_count@..."; the count may be left out for 1
};

/// Nothing reads this table.
struct DropPackage2Data : SQLData {
    std::string index1;
    std::string index2;
    std::string index3;
    std::string index4;
    std::string index5;
    std::string index6;
};

}  // namespace Game
