/*
 * Checks the armour-core detail view through its texts, colours and buttons, on four cores that
 * the fixture defines. Each test gives or equips cores first and then calls Open(), because the
 * colours compare the shown core with the one worn in the same slot. Changes made to an item
 * afterwards reach the view through OnShow().
 */
#include "ui/character/armor_core_show.h"

#include <gmock/gmock.h>

#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/loop.h"
#include "game/data/config/equipment_data.h"
#include "game/data/config/item_data.h"
#include "game/items/equipment/equipment_info.h"
#include "game/items/item_system.h"
#include "game/items/item_world.h"
#include "game/progression/role/role_system.h"
#include "game/support/game_ui.h"
#include "support/player.h"

namespace Game::UI {
namespace {

using namespace Testing;

// These ids must match the rows added in the fixture's constructor.
constexpr int kPlate = 210;
constexpr int kWornPlate = 211;
constexpr int kGrowingVisor = 212;
constexpr int kHighPlate = 213;

// Holds the core rows and one detail view, which a test's later Open() calls fill again instead of
// placing a second one.
class CoreDetail : public ItemWorld {
protected:
    CoreDetail() {
        data.AddRows<ItemData>(R"(ID,type,quality,level,name,stackMax,itemAddType
            210,ArmorCore,Blue,1,plate,1,InBag
            211,ArmorCore,Green,1,old_plate,1,InBag
            212,ArmorCore,Blue,1,visor,1,InBag
            213,ArmorCore,Blue,5,high_plate,1,InBag)");
        // The two Chest rows differ in opposite directions (health 200 against 250, armour 50
        // against 30), so one comparison yields both a better and a worse figure. The visor alone
        // has the last column set, which the growing test relies on.
        data.AddRows<ArmorCoreData>(R"(ID,type,quality,level,equipLevel,maxHp,armor,combatScore,isLevelUpFllowPlayer
            210,Chest,Blue,1,1,200,50,50,false
            211,Chest,Green,1,1,250,30,70,false
            212,Head,Blue,1,1,100,10,20,true
            213,Leg,Blue,5,5,100,10,20,false)");
        Start();
    }

    // References from earlier calls in the same test refer to this same view, so whatever they
    // should show must be checked before the next Open().
    ArmorCoreShow& Open(const Ptr<IItemInfo>& item, bool fromBackPack) {
        if (!view_) {
            view_ = Testing::PlaceWidget<ArmorCoreShow>("ArmorCoreDetail");
        }
        view_->OnInit(item, fromBackPack, true);
        Loop::Step();
        return *view_;
    }

    GameUi ui_{R"({"plate": {"English": "Plate"}, "old_plate": {"English": "Old plate"},
        "visor": {"English": "Visor"}, "high_plate": {"English": "Greaves"}})"};
    Ref<ArmorCoreShow> view_;
};

TEST_F(CoreDetail, HealthAndArmourFollowTheEnhancementRowAndALevelWithoutOneMultipliesByNothing) {
    const auto plate = Give<ArmorCoreInfo>(kPlate);
    ArmorCoreShow& view = Open(plate, true);
    EXPECT_THAT(view.attributeList, testing::ElementsAre("200", "50"));
    EXPECT_EQ(view.maxHp->color, Color(0, 1, 0, 1)) << "nothing worn in that slot";
    EXPECT_EQ(view.scoreImage->color, view.scoreGreen);
    EXPECT_EQ(view.nameText->GetText(), "Plate");

    // Level 1 adds half the health and names no armour; level 2 has no row at all.
    plate->enhanceLevel = 1;
    // The level was set on the item directly, so the view keeps its old figures until OnShow()
    // reads them again. Half of 200 is 100, hence 300; the armour stays at 50.
    view.OnShow();
    EXPECT_THAT(view.attributeList, testing::ElementsAre("300", "50"));
    EXPECT_EQ(view.nameText->GetText(), "Plate +1");
    plate->enhanceLevel = 2;
    view.OnShow();
    EXPECT_THAT(view.attributeList, testing::ElementsAre("200", "50"));
    EXPECT_EQ(view.attributeTextList[0]->GetText(), "200");
    ui_.Screenshot("armor-core-detail");
}

TEST_F(CoreDetail, AgainstTheWornCoreFromTheBackpackAndNeutrallyFromItsSlot) {
    // The old plate has to be worn before the view opens, as the colours are compared against it.
    RoleSystem::Instance().LoadItem(Give(kWornPlate));
    ArmorCoreShow& bag = Open(Give(kPlate), true);
    EXPECT_EQ(bag.maxHp->color, bag.cantUseColor) << "200 against 250";
    EXPECT_EQ(bag.armor->color, bag.canUseColor) << "50 against 30";
    EXPECT_EQ(bag.scoreImage->color, bag.scoreRed);
    EXPECT_TRUE(bag.sellBtn->Owner().IsActive());

    // `slot` is the same object as `bag`, now filled for a core seen from its slot: neutral
    // colours, and no sell button.
    ArmorCoreShow& slot = Open(InBag(kPlate), false);
    EXPECT_EQ(slot.maxHp->color, slot.nomorColor);
    EXPECT_EQ(slot.scoreImage->color, slot.scoreLucency);
    EXPECT_FALSE(slot.sellBtn->Owner().IsActive());
    EXPECT_TRUE(slot.equipText->Owner().IsActive());
}

TEST_F(CoreDetail, ACoreThatGrowsShowsItsOwnPurpleEntryFirstAndOpensItsPaneBesideTheBackpack) {
    ArmorCoreShow& view = Open(Give(kGrowingVisor), true);
    EXPECT_EQ(view.entryTextList[0]->GetText(),
              "Grows with you\uFF1AIts level rises with yours, up to the top of your rank.");
    // The entry is purple although the visor itself is Blue, so the colour does not come from the
    // item's quality.
    EXPECT_EQ(view.entryTextList[0]->color, ItemSystem::GetColorByQuality(Quality::Purple));
    view.EntryShow(true);
    EXPECT_TRUE(view.leftEntry->IsActive());
    EXPECT_FALSE(view.rightEntry->IsActive());
    ui_.Screenshot("armor-core-detail-growing");
    view.OnEntryBtn();
    EXPECT_FALSE(view.leftEntry->IsActive());

    // Kept entries refill the view, and the pane over the old ones closes.
    view.EntryShow(true);
    view.OnShow();
    EXPECT_FALSE(view.leftEntry->IsActive());
    EXPECT_FALSE(view.entryCloseBtn->Owner().IsActive());
}

TEST_F(CoreDetail, ACoreAboveThePlayersLevelIsNotWorn) {
    Open(Give(kHighPlate), true);
    Tap("ArmorCoreDetail/equipBtn");
    WaitFor("SystemNotifyTop");
    EXPECT_THAT(TextsOf("SystemNotifyTop"), testing::ElementsAre("Your level is too low to wear this."));
    // A reference, so the last check sees the list as it is after the plate has been put on.
    const auto& worn = RoleSystem::Instance().equippedItems;
    EXPECT_TRUE(std::ranges::none_of(worn, [](const auto& item) { return item->id == kHighPlate; }));
    // The same button wears a core of equip level 1, which shows that the refusal came from the
    // level.
    Open(Give(kPlate), true);
    Tap("ArmorCoreDetail/equipBtn");
    Loop::Step();
    EXPECT_TRUE(std::ranges::any_of(worn, [](const auto& item) { return item->id == kPlate; }));
}

}  // namespace
}  // namespace Game::UI
