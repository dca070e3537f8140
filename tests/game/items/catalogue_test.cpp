/*
 * Creates an item from each row of the shipped game database and puts the equipment among them
 * through dismantling, enhancing and recasting. The shipped file is copied into the test's own
 * package folder first, then the systems are initialised on it one by one.
 */
#include <gtest/gtest.h>

#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/equipment/equipment_info.h"
#include "game/items/item_system.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_system.h"
#include "game/role/entries/entry_system.h"
#include "game/startup/common_system.h"
#include "game/support/game_data.h"

namespace Game {
namespace {

using Testing::GameData;

void ExpectWorkable(IEquipmentInfo& piece) {
    EXPECT_EQ(piece.stackMax(), 1);
    EXPECT_GT(piece.combatScore, 0);
    EXPECT_FALSE(piece.Dismantle().materials.empty());
    // White pieces stop here: enhancing refuses them as too low in quality.
    if (piece.quality() < Quality::Green) return;

    EXPECT_TRUE(piece.GetEnhanceNeedItems(piece.GetMaxLevel()));
    // No cards were given, so a workable piece gets as far as the price and is refused there.
    piece.TryRandomEntry([](int result, const IEquipmentInfo::Entries&, const IEquipmentInfo::Entries&) {
        EXPECT_EQ(result, RecastResult::kLacksCards);
    });
}

TEST(ItemCatalogue, EveryShippedItemCanBeMadeAndEquipmentCanBeWorkedOn) {
    // Must be read before GameData starts, since the same expression later names the target of the
    // copy.
    const Files::Path shipped = Paths::PackageDir() / "GameDB/GameA.db";
    GameData data;
    data.Start<>();
    data.Stop();
    Files::Copy(shipped, Paths::PackageDir() / "GameDB/GameA.db");
    DataSystem::Instance().DeleteAllGameDB();
    for (SingletonBase* system : std::initializer_list<SingletonBase*>{
             &DataSystem::Instance(), &CommonSystem::Instance(), &ItemSystem::Instance(), &EntrySystem::Instance(),
             &RoleSystem::Instance(), &PlayerSystem::Instance(), &BackPackSystem::Instance()}) {
        GameData::Init(*system);
    }

    // Faults in the rows are reported through the game's log, where any error fails the test.
    GameLog::SetEnable(true);
    const auto rows = DataSystem::GetConfigTable<ItemData>()->All();
    // An empty table would let the loop pass without checking anything.
    ASSERT_FALSE(rows.empty());
    for (const Ptr<ItemData>& row : rows) {
        SCOPED_TRACE(row->ID);
        const Ptr<IItemInfo> item = ItemSystem::Instance().CreateItemInfo(row->ID);
        ASSERT_TRUE(item);
        // As yields null for other kinds of item, which only have to be creatable.
        if (const auto piece = item.As<IEquipmentInfo>()) ExpectWorkable(*piece);
    }
}

}  // namespace
}  // namespace Game
