#pragma once

#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "framework/data/sql_data.h"
#include "framework/ui/red_dot/red_dot_data.h"
#include "game/data/enums/item_enums.h"
#include "game/namespace.h"

namespace Game {

/// A weapon or an armour core that the role wears.
struct PlayerEquippedData : SQLData {
    int itemId = 0;
    ItemType itemType{};
    std::string subType;    // the WeaponType or ArmorCoreType by name; one of each is worn
    std::string guid;       // the same as while it was in the bag
    std::string entryInfo;  // "guaranteed|random": EntryData ids joined by "_"
    int enhanceLevel = 0;

    static std::vector<Ptr<PlayerEquippedData>> Default();
};

/// How often the entries of one piece of equipment have been recast.
struct PlayerEquipRandomEntryData : SQLData {
    std::string itemGUID;
    int randomEntryCount = 0;
};

/// The columns that every backpack row has.
struct TxPlayerBackPackData : SQLData, IRedDotData {
    int itemId = 0;
    ItemType itemType{};
    int count = 0;
    std::string guid;
    int level = 0;
    int enhanceLevel = 0;
    int refineLevel = 0;
    std::string args;
};

/// One stack in the backpack.
struct PlayerBackPackData : TxPlayerBackPackData {
    std::string entryInfo;  // as in PlayerEquippedData
};

/// The columns that every row of the backup bag has.
struct TxPlayerBackPackData2 : SQLData {
    int itemId = 0;
    ItemType itemType{};
    std::string subType;
    int count = 0;
};

/// All units of one item in the backup bag, which has no slots.
struct PlayerBackupBackpackData : TxPlayerBackPackData2 {};

/// A kind of experience card that has been used.
struct PlayerExpCardData : SQLData {
    int itemId = 0;
    int fac = 0;       // factor on experience
    DateTime endTime;  // device clock
};

}  // namespace Game
