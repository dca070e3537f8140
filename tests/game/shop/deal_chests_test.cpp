/*
 * Opens alloy chests, spends skin keys and moves stored counters and weights through the deal shop
 * system, then checks what the player, the bag and the save hold. The fixture's constructor only
 * adds config rows; a test must call Start, which brings up the world, sets the limits and
 * initialises the shop, before it touches the shop. Restart stops the data and runs Start again,
 * so whatever a test reads afterwards has come from the save. Chest results come back through a
 * callback that Open turns into a plain value.
 */
#include <gmock/gmock.h>

#include <array>

#include "engine/core/format.h"
#include "engine/core/loop.h"

#include "game/data/config/common_data.h"
#include "game/data/config/equipment_data.h"
#include "game/data/config/shop_data.h"
#include "game/data/data_system.h"
#include "game/data/player/player_item_data.h"
#include "game/data/player/player_shop_data.h"
#include "game/items/consumables_info.h"
#include "game/shop/deal_shop_system.h"
#include "game/startup/common_system.h"
#include "game/support/player_world.h"
#include "support/expected_errors.h"

namespace Game {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

constexpr int kPurpleRifle = 301;
constexpr int kOrangeRifle = 302;
constexpr int kRedRifle = 303;
constexpr int kRedHead = 311;
constexpr int kKeyOfGroup2 = 41;
constexpr int kKeyOfGroup1 = 42;
constexpr int kKeyOfGroup0 = 43;
constexpr int kKeyOfARefusedChest = 44;
constexpr int kCrate = 7002;

/// The alloy chest at player level 1 with a piece of each quality, a cost of 10 and a red by the tenth chest; three
/// kinds of skin key to a chest of gold, and one of the first group to a chest whose row gives nothing to draw; a crate
/// of two packages starting at a weight of 100.
class DealChestsTest : public Testing::PlayerWorld {
protected:
    // Nothing is started here, so a test can still add rows before it calls Start.
    DealChestsTest() {
        data.AddRows<ItemData>(R"(ID,type,quality,level,price,stackMax,itemAddType
            301,Weapon,Purple,1,10,1,InBag
            302,Weapon,Orange,1,10,1,InBag
            303,Weapon,Red,1,10,1,InBag
            311,ArmorCore,Red,1,10,1,InBag
            41,Consumables,Blue,0,0,999,InBackupBag
            42,Consumables,Blue,0,0,999,InBackupBag
            43,Consumables,Blue,0,0,999,InBackupBag
            44,Consumables,Blue,0,0,999,InBackupBag)");
        data.AddRows<WeaponData>(R"(ID,weaponType,quality,level,isAlloy,dismantleMat
            301,Rifle,Purple,1,true,1_1
            302,Rifle,Orange,1,true,1_1
            303,Rifle,Red,1,true,1_1)");
        data.AddRows<ArmorCoreData>("ID,type,quality,level,isAlloy\n311,Head,Red,1,true");
        // The args pair a group with a chest: 2_7101 is a key of group 2 to chest 7101. Key 44
        // shares group 0 with key 43 but leads to chest 7102.
        data.AddRows<ConsumablesData>(R"(ID,type,args
            41,SkinSecretKey,2_7101
            42,SkinSecretKey,1_7101
            43,SkinSecretKey,0_7101
            44,SkinSecretKey,0_7102)");
        data.AddRows<DealChestData>(R"(ID,quality,type,chapter,dropPackage,args1,args2,args3
            7002,Blue,Weapon,1,5100@5101,,,
            7101,Orange,Skin,1,,1,1,1
            7102,Orange,Skin,1,,,,1)");
        // With both chances at 1 a chest that is not forced to red gives a purple rifle, which
        // makes the expected ids exact.
        Odds(1, 1);
    }

    /// Chances of a purple piece and of a weapon; the weapon is a rifle and the core a head.
    void Odds(float purple, float weapon) {
        const auto odds = New<AlloyBoxData>();
        odds->purplePro = purple;
        odds->orangePro = 0.5f;
        odds->redPro = 0.5f;
        odds->riflePro = weapon;
        odds->headPro = 1;
        data.AddRow(odds);
    }

    // The limits are written after the world has started and before the shop is initialised. As
    // Restart comes through here too, the same limits hold after it.
    void Start() {
        PlayerWorld::Start();
        CommonData& common = *CommonSystem::Instance().commonData;
        common.costAlloyCount = 10;
        common.limitAlloyChestCount = 10;
        common.skinChestCount = 9;
        common.dealChestEquipmentBaseWeight = 100;
        Testing::GameData::Init(shop);
    }

    void Restart() {
        data.Stop();
        Start();
    }

    void GiveAlloy(int count) { player.SetAlloyCount(count); }

    // Looks the row up anew on each call. Its value1 holds the chests opened in total and its
    // value2 the chests since the last red, both as text.
    Ptr<PlayerCacheData> AlloyCounter() const {
        return DataSystem::GetPlayerTable<PlayerCacheData>()->Where(
            [](const PlayerCacheData& row) { return row.type == PlayerCacheType::AlloyChestCache; });
    }

    // Keys are InBackupBag items, so they are counted in the backup table and not through the bag.
    // One row is enough because a stack takes 999; no row counts as 0.
    static int KeysHeld(int id) {
        const auto row = DataSystem::GetPlayerTable<PlayerBackupBackpackData>()->Where(
            [id](const PlayerBackupBackpackData& row) { return row.itemId == id; });
        return row ? row->count : 0;
    }

    void SetChestsSinceRed(int count) {
        const Ptr<PlayerCacheData> counter = AlloyCounter();
        counter->value2 = std::to_string(count);
        PlayerCacheData::Update(counter);
    }

    /// Opens the chests, and answers whether they opened and the ids that they gave.
    std::pair<bool, std::vector<int>> Open(int count) {
        // The pair starts as a refusal and is returned without a loop step, so Open relies on the
        // callback running before TryOpenEquipmentChest returns. The callback holds a reference to
        // this local and must not run later.
        std::pair<bool, std::vector<int>> outcome{false, {}};
        shop.TryOpenEquipmentChest(Unowned([&outcome](bool isOpened, const ItemShows& shows) {
                                       outcome.first = isOpened;
                                       for (const Ptr<ItemShow>& show : shows) {
                                           outcome.second.push_back(show.As<ItemShow_Item>()->itemInfo->id);
                                       }
                                   }),
                                   count);
        return outcome;
    }

    DealShopSystem& shop = DealShopSystem::Instance();
};

// With 6 chests since the last red, the first three of the ten bring the count to 9 and the fourth
// to 10, so index 3 is red. The six after it count from zero, which leaves 10 - 6 = 4. The price
// is 10 * 10 = 100 alloy.
TEST_F(DealChestsTest, TheGuaranteeMakesTheChestThatReachesTheLimitRedAndARedStartsTheCountAgain) {
    Start();
    GiveAlloy(1000);
    EXPECT_EQ(shop.GetAlloyChestLeftCount(), 10);
    SetChestsSinceRed(6);
    EXPECT_EQ(shop.GetAlloyChestLeftCount(), 4);

    const auto [isOpened, ids] = Open(10);
    ASSERT_TRUE(isOpened);
    std::vector<int> expected(10, kPurpleRifle);
    expected[3] = kRedRifle;
    EXPECT_THAT(ids, ElementsAreArray(expected));
    EXPECT_EQ(player.alloyCount(), 900);
    EXPECT_EQ(shop.GetAlloyChestLeftCount(), 4) << "six purple chests since the red";
    EXPECT_EQ(AlloyCounter()->value1, "10");
    EXPECT_EQ(bag.GetItemCountById(kRedRifle), 1);
    EXPECT_EQ(bag.GetUsedBoxCount(), kSlots) << "the rest goes to the mailbox";

    Restart();
    EXPECT_EQ(shop.GetAlloyChestLeftCount(), 4);
    EXPECT_EQ(AlloyCounter()->value1, "10");

    // The guarantee is met by equality: past the limit, after it was lowered, nothing is forced.
    SetChestsSinceRed(12);
    // The left count is the limit minus the stored count, 10 - 12, and is not held at zero.
    EXPECT_EQ(shop.GetAlloyChestLeftCount(), -2);
    EXPECT_THAT(Open(1).second, ElementsAre(kPurpleRifle));
    EXPECT_EQ(AlloyCounter()->value2, "13");
}

TEST_F(DealChestsTest, AChestsOwnRedAndAnArmourCoreAreDrawnByTheOdds) {
    Odds(0, 0);  // the later row is ignored: only the first counts
    Start();
    GiveAlloy(10);
    // The odds are changed on the row that the shop has loaded. With purple and orange at 0 red is
    // left, and with the rifle at 0 the piece is the armour core. That red restarts the count, so
    // ten chests are left although one was just opened.
    shop.alloyBoxData->purplePro = 0;
    shop.alloyBoxData->orangePro = 0;
    shop.alloyBoxData->riflePro = 0;
    EXPECT_THAT(Open(1).second, ElementsAre(kRedHead));
    EXPECT_EQ(shop.GetAlloyChestLeftCount(), 10);

    GiveAlloy(10);
    shop.alloyBoxData->orangePro = 1;
    shop.alloyBoxData->redPro = 0;
    shop.alloyBoxData->riflePro = 1;
    EXPECT_THAT(Open(1).second, ElementsAre(kOrangeRifle));
    EXPECT_EQ(shop.GetAlloyChestLeftCount(), 9);
}

TEST_F(DealChestsTest, TooLittleAlloyOpensNothingAndChargesNothing) {
    Start();
    // 95 alloy would pay for nine chests, but a batch of ten is refused as a whole rather than cut
    // down to nine.
    GiveAlloy(95);
    EXPECT_EQ(Open(10), (std::pair<bool, std::vector<int>>{false, {}}));
    EXPECT_EQ(player.alloyCount(), 95);
    EXPECT_EQ(AlloyCounter()->value1, "0");

    const auto [isOpened, ids] = Open(1);
    EXPECT_TRUE(isOpened);
    EXPECT_THAT(ids, ElementsAre(kPurpleRifle));
    EXPECT_EQ(player.alloyCount(), 85);
}

TEST_F(DealChestsTest, TheAlloyTheCounterAndThePiecesReachTheFileTogether) {
    Start();
    GiveAlloy(30);
    // Lets the 30 alloy be saved first, since the snapshots below expect to find 30 in the file.
    Loop::Step();
    // As each piece enters the bag, the file is what a kill at that moment would leave.
    std::vector<std::array<long, 3>> alloyOpenedAndRifles;
    // The handler writes to a local vector, so it is bound to an object declared after that vector
    // and destroyed before it.
    const Ptr<Object> listener = New<Object>();
    bag.onBackpackChanged.Add(Bind(listener, [&](BackpackType, BackpackChange, const Ptr<IItemInfo>&, int) {
        alloyOpenedAndRifles.push_back(
            {Testing::SavedNumber("SELECT alloyCount FROM PlayerData"),
             Testing::SavedNumber("SELECT CAST(value1 AS INTEGER) FROM PlayerCacheData WHERE type = 6"),
             Testing::SavedNumber(Format("SELECT count(*) FROM PlayerBackPackData WHERE itemId = {0}", kPurpleRifle))});
    }));

    EXPECT_TRUE(Open(2).first);
    // Each also passes on an empty list, so the list must be shown not to be empty. The file still
    // holds 30, 0 and 0 while the bag is already changing, so no part of the opening is saved
    // ahead of the rest.
    EXPECT_THAT(alloyOpenedAndRifles,
                testing::AllOf(testing::Not(IsEmpty()), testing::Each(std::array<long, 3>{30, 0, 0})));
    Restart();
    EXPECT_EQ(player.alloyCount(), 10);
    EXPECT_EQ(AlloyCounter()->value1, "2");
    EXPECT_EQ(bag.GetItemCountById(kPurpleRifle), 2);
}

TEST_F(DealChestsTest, AChestWithoutAPieceForThePlayersLevelChargesNothing) {
    Start();
    GiveAlloy(100);
    SetChestsSinceRed(5);
    // The rows hold pieces of level 1 only, so at level 2 the draw finds nothing. Neither the
    // total nor the count since the last red may move then.
    player.playerData()->curLevel = 2;

    Testing::ExpectedErrors errors;
    EXPECT_EQ(Open(1), (std::pair<bool, std::vector<int>>{false, {}}));
    EXPECT_THAT(errors.Take(), ElementsAre(testing::HasSubstr("no Purple piece for level 2")));
    EXPECT_EQ(player.alloyCount(), 100);
    EXPECT_EQ(AlloyCounter()->value1, "0");
    EXPECT_EQ(AlloyCounter()->value2, "5");
    EXPECT_THAT(bag.GetAllItem(), IsEmpty());
}

// The ids run against the groups, 41 for group 2 and 43 for group 0, so spending by id would fail
// here. Of the four keys added three are spent, which leaves one of group 2.
TEST_F(DealChestsTest, KeysAreSpentByAscendingGroupAndKeptAcrossARestart) {
    Start();
    EXPECT_EQ(shop.CostSkinSecretKey(), nullptr);
    Add(kKeyOfGroup2, 2);
    Add(kKeyOfGroup1, 1);
    EXPECT_EQ(shop.GetSkinSecretKeyCount(), 3);
    EXPECT_EQ(shop.CostSkinSecretKey()->id, kKeyOfGroup1);

    Add(kKeyOfGroup0, 1);
    Restart();
    EXPECT_EQ(shop.GetSkinSecretKeyCount(), 3);
    EXPECT_EQ(shop.CostSkinSecretKey()->id, kKeyOfGroup0);
    EXPECT_EQ(shop.CostSkinSecretKey()->id, kKeyOfGroup2);
    EXPECT_EQ(KeysHeld(kKeyOfGroup2), 1);
    EXPECT_EQ(KeysHeld(kKeyOfGroup1), 0);
    EXPECT_EQ(shop.GetSkinSecretKeyCount(), 1);
}

TEST_F(DealChestsTest, AKeyWhoseChestCannotBeOpenedIsKeptAndTheNextKeyThatOpensOneIsSpent) {
    Start();
    // This key is of group 0 too, so it comes up before the key of group 1; the search has to pass
    // over it instead of stopping.
    Add(kKeyOfARefusedChest, 2);
    Add(kKeyOfGroup0, 1);
    Add(kKeyOfGroup1, 1);
    Testing::ExpectedErrors errors;
    EXPECT_EQ(shop.CostSkinSecretKey()->id, kKeyOfGroup0);
    EXPECT_EQ(shop.CostSkinSecretKey()->id, kKeyOfGroup1);
    EXPECT_EQ(shop.CostSkinSecretKey(), nullptr);
    EXPECT_EQ(KeysHeld(kKeyOfARefusedChest), 2);
    EXPECT_EQ(shop.GetSkinSecretKeyCount(), 2);
    // Each spending judges the refused chest once, however many of its keys are held.
    EXPECT_THAT(errors.Take(), testing::AllOf(testing::SizeIs(3), testing::Each(testing::HasSubstr("7102"))));
}

// There is no counter row until the first opening is recorded. The left count is 9 + 1 minus the
// openings: 10 at the start, 1 after nine.
TEST_F(DealChestsTest, TheSkinChestCounterCountsToItsGuaranteeAndClearsOnTheFirstGroup) {
    Start();
    EXPECT_EQ(shop.cacheData(), nullptr);
    EXPECT_EQ(shop.GetSkinChestLeftCount(), 10);
    for (int opening = 0; opening < 9; ++opening)
        shop.UpdateUseCount(false);
    EXPECT_EQ(shop.GetSkinChestLeftCount(), 1);

    Restart();
    EXPECT_EQ(shop.cacheData()->value1, "9");
    shop.UpdateUseCount(true);
    EXPECT_EQ(shop.GetSkinChestLeftCount(), 10);
}

// A package that was never drawn has the base weight of 100. Halving drops the fraction, 25 to 12
// and 3 to 1, and 1 stays 1 so that the package can still be drawn.
TEST_F(DealChestsTest, AStoredWeightHalvesDownToOneAndIsKeptAcrossARestart) {
    Start();
    EXPECT_EQ(shop.GetWeight(kCrate, 5101), 100);
    std::vector<int> weights;
    for (int draw = 0; draw < 7; ++draw) {
        shop.UpdateDealChestWeight(kCrate, 5100);
        weights.push_back(shop.GetWeight(kCrate, 5100));
    }
    EXPECT_THAT(weights, ElementsAre(50, 25, 12, 6, 3, 1, 1));

    // Package 9999 is not in the crate's list, so its weight reads as -1. The two rows counted at
    // the end match the crate's two packages.
    shop.UpdateDealChestWeight(kCrate, 9999);
    EXPECT_EQ(shop.GetWeight(kCrate, 9999), -1);
    Restart();
    EXPECT_EQ(shop.GetWeight(kCrate, 5100), 1);
    EXPECT_EQ(DataSystem::GetPlayerTable<PlayerDealChestData>()->Count(), 2);
}

}  // namespace
}  // namespace Game
