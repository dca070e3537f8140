/*
 * Checks selling and dismantling a weapon from the backpack by the gold, the scrap and the count
 * left. Both tests take the rifle through RifleInBag(), since the calls work on the piece that the
 * backpack holds.
 */
#include "ui/character/equipment_sale.h"

#include "engine/core/loop.h"
#include "game/items/equipment/equipment_info.h"
#include "game/progression/unlock_function_system.h"
#include "game/support/game_ui.h"
#include "game/support/player_world.h"

using namespace Game;
using namespace Game::UI;
using namespace Testing;

namespace {

class EquipmentSale : public PlayerWorld {
protected:
    EquipmentSale() { Start(); }

    // Adds one weak rifle and returns the backpack's own item; null if none is found, so callers
    // assert it first.
    Ptr<IEquipmentInfo> RifleInBag() {
        Add(kWeakRifle, 1);
        const BackpackEntries entries = bag.GetItem(ItemType::Weapon);
        for (const Ptr<WzBackPackItem>& entry : entries) {
            if (entry->item->id == kWeakRifle) return entry->item.As<IEquipmentInfo>();
        }
        return nullptr;
    }

    GameUi ui_;
};

TEST_F(EquipmentSale, BeforeEnhancingOpensTheButtonSellsAPlainPieceAtOnce) {
    // The precondition of this test: while enhancing is locked, the shared button sells.
    ASSERT_FALSE(UnlockFunctionSystem::Instance().IsUnlockFunction(FunctionName::Enhance));
    const Ptr<IEquipmentInfo> rifle = RifleInBag();
    ASSERT_TRUE(rifle);
    const std::int64_t gold = Gold();
    SellOrDismantle(rifle, {});
    Loop::Step();
    EXPECT_EQ(Gold(), gold + 30);
    EXPECT_EQ(bag.GetItemCountById(kWeakRifle), 0);
}

TEST_F(EquipmentSale, DismantlingGrantsTheYieldOnlyOnConfirmation) {
    const Ptr<IEquipmentInfo> rifle = RifleInBag();
    ASSERT_TRUE(rifle);
    const int scrap = bag.GetItemCountById(kScrap);

    DismantleEquipment(rifle);
    Loop::Step();
    // Cancelling must leave both counts untouched, so the same rifle can be dismantled again
    // below.
    Tap("concleBtn");
    EXPECT_EQ(bag.GetItemCountById(kWeakRifle), 1);
    EXPECT_EQ(bag.GetItemCountById(kScrap), scrap);

    DismantleEquipment(rifle);
    Loop::Step();
    Tap("yesBtn");
    EXPECT_EQ(bag.GetItemCountById(kWeakRifle), 0);
    EXPECT_EQ(bag.GetItemCountById(kScrap), scrap + 3);
}

}  // namespace
