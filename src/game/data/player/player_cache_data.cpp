/*
 * Implements the static calls on the shared record table, each of which fetches the table through
 * CacheTable and hands it the filter or row unchanged.
 */
#include "game/data/player/player_cache_data.h"

#include "engine/core/reflection.h"
#include "game/data/data_system.h"

namespace Game {
namespace {

auto CacheTable() {
    return DataSystem::GetPlayerTable<PlayerCacheData>();
}

}  // namespace

TORVEX_TYPE(PlayerCacheData, SQLData, type, key, value1, value2, value3, value4, value5, value6);

// The table is shared, so a filter should test type as well as key, or it may match another
// owner's row.
Ptr<PlayerCacheData> PlayerCacheData::GetItem(const Filter& filter) {
    return CacheTable()->Where(filter);
}

std::vector<Ptr<PlayerCacheData>> PlayerCacheData::GetItems(const Filter& filter) {
    return CacheTable()->WhereList(filter);
}

void PlayerCacheData::Insert(const Ptr<PlayerCacheData>& row) {
    CacheTable()->Insert(row);
}

void PlayerCacheData::Update(const Ptr<PlayerCacheData>& row) {
    CacheTable()->Update(row);
}

void PlayerCacheData::Delete(const Ptr<PlayerCacheData>& row) {
    CacheTable()->Delete(row);
}

}  // namespace Game
