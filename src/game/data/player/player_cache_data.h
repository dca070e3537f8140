#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/data/sql_data.h"
#include "game/data/enums/player_enums.h"
#include "game/namespace.h"

namespace Game {

/// A small record in a table that many systems share. What its key and values mean is its owner's business.
struct PlayerCacheData : SQLData {
    PlayerCacheType type = PlayerCacheType::BattleModeCache;
    std::string key;
    std::string value1;
    std::string value2;
    std::string value3;
    std::string value4;
    std::string value5;
    std::string value6;

    using Filter = std::function<bool(const PlayerCacheData&)>;

    /// The first matching row of the save, or none.
    static Ptr<PlayerCacheData> GetItem(const Filter& filter);
    static std::vector<Ptr<PlayerCacheData>> GetItems(const Filter& filter);
    static void Insert(const Ptr<PlayerCacheData>& row);
    static void Update(const Ptr<PlayerCacheData>& row);
    static void Delete(const Ptr<PlayerCacheData>& row);
};

}  // namespace Game
