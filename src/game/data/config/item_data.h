#pragma once

#include <string>

#include "framework/data/sql_data.h"
#include "game/data/config/shared_columns.h"
#include "game/data/enums/item_enums.h"
#include "game/namespace.h"

namespace Game {

/// A row that has a quality.
struct QualityableData : SQLData {
    Quality quality = Quality::Gray;
};

/// The columns of an item that the backpack needs.
struct TxItemData : QualityableData {
    ItemType type{};
    int level = 0;     // a weapon cannot be equipped below it
    std::string name;  // text key
    std::string icon;
    std::string prefabName;
    std::string dropPrefabName;  // shown when it is dropped in battle
    std::string describe;        // text key
    int price = 0;               // what it sells for
    int stackMax = 0;            // the most in one slot
    ItemAddType itemAddType = ItemAddType::Use;
};

/// What every item has. The table of its ItemType holds the rest under the same ID.
struct ItemData : TxItemData {
    std::string describe2;  // text key, for the cards of the top menu
};

/// A material.
struct MaterialData : QualityableData {
    MaterialType type = MaterialType::Normal;
    std::string from;  // a MaterialFrom name, for Iap followed by product ids, joined by "_"
    int chapter = 0;   // the chapter that its info view jumps to
    std::string args;  // the jump's values joined by "_"; for the main story, the level id
};

/// A consumable.
struct ConsumablesData : SQLData {
    ConsumablesType type = ConsumablesType::ResurrectionCurrency;
    std::string args;       // the kind's own values joined by "_"
    bool isUseNow = false;  // used as soon as it is bought
};

/// A package of experience.
struct ExpPackageData : SQLData, IIconData {
    ExpPackageType type = ExpPackageType::S;
    int exp = 0;
};

/// A package of gold.
struct GoldPackageData : SQLData, IIconData {
    GoldPackageType type = GoldPackageType::S;
    int goldCount = 0;
};

/// A prop that can be picked up in a battle scene.
struct PropData : SQLData {
    PropType type = PropType::UnlockBag;
    std::string icon;
    std::string describe;
    std::string args;
};

}  // namespace Game
