#pragma once

#include <string>

#include "framework/data/sql_data.h"
#include "game/data/config/shared_columns.h"
#include "game/data/enums/damage_enums.h"
#include "game/data/enums/entry_enums.h"
#include "game/data/enums/item_enums.h"
#include "game/data/enums/property_enums.h"
#include "game/namespace.h"

namespace Game {

/// An entry (affix), as equipment, talents, passive skills and divine skills grant it.
struct EntryData : SQLData, ICombatScoreData {
    std::string name;  // text key
    std::string icon;
    std::string effect;  // with quality, the key by which equipment draws it
    Quality quality = Quality::Gray;
    std::string describe;      // text key, filled from showCount
    std::string propertyName;  // the role property that it changes
    EntryActiveType activeType = EntryActiveType::Now;
    PropertyChangeType propertyChangeType = PropertyChangeType::Add;
    PropertyChangeValueType propertyChangeValueType = PropertyChangeValueType::Percent;
    // A number, "property@factor" for DifferentPropertyCompute, or the effect's own values joined by "_"
    std::string args;
    EntryLogicType entryLogic{};
    std::string showCount;    // the description's values joined by "_"
    int buffId = 0;           // BuffData id added when it acts
    std::string icon2;        // shown when it acts
    int level = 0;            // of the entries with one effect class, the highest leads
    bool isResident = false;  // always listed on the battle panel
    float cd = 0;             // seconds between activations
    bool isShow = false;      // its activation shows on the battle panel
};

/// A buff or a debuff.
struct BuffData : SQLData {
    BuffType type = BuffType::Single;
    BuffSubType subType = BuffSubType::Buff;
    DamageType damageType = DamageType::None;
    std::string damageSubType;
    std::string multipleBuffs;
    int maxLayers = 0;
    int level = 0;            // it replaces a buff of the same group with a lower level
    std::string name;         // text key
    std::string describe;     // text key
    float duration = 0;       // seconds; 0 lasts until removed
    float delayAddLayer = 0;  // seconds before a layer can be added
    std::string icon;
    std::string field;         // the buff's class; empty or "0" for none
    std::string propertyName;  // the property that it changes
    PropertyChangeType propertyChangeType = PropertyChangeType::Add;
    PropertyChangeValueType propertyChangeValueType = PropertyChangeValueType::Percent;
    PropertyOwner propertyOwner = PropertyOwner::Role;
    std::string weaponTypes;
    std::string args;    // a number, or the class's own values joined by "_"
    int indexLayer = 0;  // shown when it is picked up
    BuffGroup group = BuffGroup::None;
    bool isBattleGrowth = false;  // sold for growth points in the tower
    bool isRandom = false;        // a growth buff of the random pool
    int costGrowthCount = 0;
    bool isShow = false;         // shown on the battle panel
    bool showWay = false;        // picks one of the two ways to show its value
    std::string showCount;       // the description's values joined by "_"
    std::string descWithsymbol;  // text key of the description with signs
    bool isClearWhenRoleDie = false;
    bool isClearWhenRestart = false;
};

}  // namespace Game
