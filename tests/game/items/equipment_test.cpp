/*
 * Tests enhancing, recasting and levelling of equipment against the small catalogue of ItemWorld.
 * Most tests give a piece and its price, act on it, then restart the game and fetch the piece
 * again from the bag or the role, which shows what was saved. The expected numbers follow from the
 * rows that the ItemWorld constructor adds.
 */
#include <gmock/gmock.h>

#include "game/engagement/guide_system.h"
#include "game/items/equipment/equipment_info.h"
#include "game/items/item_world.h"
#include "game/progression/role/role_system.h"
#include "support/expected_errors.h"

namespace Game {
namespace {

using namespace EquipmentEnhanceResult;
using testing::ElementsAre;

class Equipment : public Testing::ItemWorld {
protected:
    void SetUp() override { Start(); }

    static std::vector<int> EntryIds(const IEquipmentInfo::Entries& entries) {
        std::vector<int> ids;
        for (const auto& entry : entries) {
            ids.push_back(entry->entryData->ID);
        }
        return ids;
    }

    // The callback writes to a local by reference, so the tests rely on TryRandomEntry answering
    // before it returns. The answer stays 0 if the callback does not run.
    static int Recast(IEquipmentInfo& piece) {
        int answer = 0;
        piece.TryRandomEntry(Bind(&piece, [&](int result, const IEquipmentInfo::Entries&,
                                              const IEquipmentInfo::Entries&) { answer = result; }));
        return answer;
    }
};

TEST_F(Equipment, EnhancingPaysRoundedCostsAndSurvivesARestart) {
    const auto rifle = Give<WeaponInfo>(kRifle);
    EXPECT_EQ(rifle->TryEnhance(true), kLacksMaterials);
    Give(kScrap, 20);
    Give(kCrystal, 10);
    // Materials are checked before gold, and nothing is taken until both suffice: the scrap count
    // below is still 20.
    EXPECT_EQ(rifle->TryEnhance(true), kLacksGold);
    EXPECT_EQ(Count(kScrap), 20);

    Player().AddCurrency(0, 2600, 0, 0);
    rifle->TryEnhanceMax();
    EXPECT_EQ(rifle->TryEnhance(true), kNoNextLevel);
    // Level 1 costs 10 * 0.25 = 2.5 scrap, rounded to 3, and level 2 costs 10 * 1.5 = 15. Crystals
    // cost 4 * 0.1 = 0.4, rounded to 0, then 4 * 2.5 = 10. Gold costs 1000 + 1500, which leaves
    // 100 of 2600.
    EXPECT_EQ(Count(kScrap), 20 - 3 - 15);
    EXPECT_EQ(Count(kCrystal), 0);
    EXPECT_EQ(Gold(), 100);

    Restart();
    // The restart loads a new object, so the piece is fetched again; the old pointer only serves
    // for comparing the guid.
    const auto restored = InBag(kRifle).As<WeaponInfo>();
    EXPECT_EQ(restored->guid, rifle->guid);
    EXPECT_EQ(restored->enhanceLevel, 2);
    // The bonus of level 2 replaces that of level 1: 50 * 1.2 = 60, not 50 * 1.3. The score
    // likewise is 100 * 1.2, plus 5 for each of the three entries.
    EXPECT_FLOAT_EQ(restored->finallyProperty.w_damage, 60);
    EXPECT_FLOAT_EQ(restored->combatScore, 120 + 3 * 5);

    const DismantleYield yield = restored->Dismantle();
    // The materials spent come back whole, with the 7 scrap of the row's own yield; its parts
    // "bad" and "2_0" add nothing. Gold comes back at half: 2500 * 0.5 = 1250.
    EXPECT_EQ(yield.materials, (OrderedMap<int, int>{{kScrap, 18 + 7}, {kCrystal, 10}}));
    EXPECT_EQ(yield.currency, "0_1250_0");

    restored->ResectEnhanceLevel();
    EXPECT_FLOAT_EQ(restored->finallyProperty.w_damage, 50);
    EXPECT_EQ(restored->Dismantle().currency, "");
}

TEST_F(Equipment, LimitsOfEnhancing) {
    EXPECT_EQ(Give<WeaponInfo>(kWhiteRifle)->TryEnhance(true), kQualityTooLow);

    const auto rifle = Give<WeaponInfo>(kRifle);
    GuideSystem::Instance().isenhanceFree = true;
    rifle->TryEnhanceMax();
    // Free enhancing needs no materials or gold, and goes past level 2, the last one with a row.
    EXPECT_EQ(rifle->enhanceLevel, 5);

    // Sets a level beyond the limit directly, to show that such a piece is refused as well.
    rifle->enhanceLevel = rifle->GetMaxLevel() + 1;
    EXPECT_EQ(rifle->TryEnhance(true), kAtMaxLevel);
}

TEST_F(Equipment, EnhancingAWornCoreReachesTheRoleAndTheSave) {
    const auto core = Give<ArmorCoreInfo>(kCore);
    RoleSystem& role = RoleSystem::Instance();
    role.LoadItem(core);
    const int hpBefore = role.finallyProperty.r_maxHp;

    ASSERT_EQ(role.GetEquippedItems<ArmorCoreInfo>().at(0)->TryEnhance(true), kEnhanced);
    // The gain is half of the core's own 200 health, not half of the role's total. The core row
    // names no materials or currency, so nothing had to be given first.
    EXPECT_EQ(role.finallyProperty.r_maxHp, hpBefore + 100);
    Restart();
    EXPECT_EQ(role.finallyProperty.r_maxHp, hpBefore + 100);
}

TEST_F(Equipment, AKeptRecastSurvivesARestartAndKeepsFixedAndLockedEntries) {
    const auto rifle = Give<WeaponInfo>(kRifle);
    const IEquipmentInfo::Entries old = rifle->entries;
    ASSERT_EQ(old.size(), 3u);
    old[2]->Lock(true);
    // Exactly the price of one recast with one locked entry: 1 to start with and 2 for the lock.
    Give(kRecastCard, 3);

    ASSERT_EQ(Recast(*rifle), RecastResult::kRolled);
    EXPECT_EQ(rifle->entries, old) << "the candidates wait beside the current entries";
    const std::vector<int> candidates = EntryIds(rifle->lastEntries());
    EXPECT_NE(candidates, EntryIds(old));
    // Accepting moves the candidates into the entries and clears them; until then both sets exist
    // side by side.
    rifle->UpdateEntryInfo();
    EXPECT_EQ(EntryIds(rifle->entries), candidates);
    EXPECT_TRUE(rifle->lastEntries().empty());
    EXPECT_TRUE(rifle->lastEntryInfo().empty());
    EXPECT_EQ(Count(kRecastCard), 0);

    Restart();
    const auto restored = InBag(kRifle).As<WeaponInfo>();
    ASSERT_EQ(restored->entries.size(), 3u);
    EXPECT_EQ(restored->entries[0]->entryType, EntryGroupType::Equip_Base);
    EXPECT_EQ(restored->entries[0]->entryData->ID, old[0]->entryData->ID);
    // The locked entry moves up from index 2 to 1, behind the fixed one, and the newly rolled
    // entry comes last.
    EXPECT_EQ(restored->entries[1]->entryData->ID, old[2]->entryData->ID);
    for (const auto& entry : old) {
        // The roll avoids all three old entries, including the one it replaces, which leaves two
        // of the five in the table.
        EXPECT_NE(restored->entries[2]->entryData->ID, entry->entryData->ID);
    }
    EXPECT_EQ(restored->finallyProperty.w_critDamage, rifle->finallyProperty.w_critDamage);
}

TEST_F(Equipment, DiscardedRecastsOnlyRaiseThePriceUpToItsCap) {
    const auto rifle = Give<WeaponInfo>(kRifle);
    const std::string entryInfo = rifle->entryInfo;
    Give(kRecastCard, 100);

    std::vector<int> prices;
    for (int i = 0; i < 4; ++i) {
        prices.push_back(rifle->GetNeedSoul());
        Recast(*rifle);
        rifle->CancleRandomEntry();
    }
    // With the candidates discarded there is nothing to accept, so this call must leave the
    // entries as they were.
    rifle->UpdateEntryInfo();
    // The price grows by 1 with each recast, and the count behind it stops at 2. Together the four
    // cost 1 + 2 + 3 + 3 = 9 of the 100 cards.
    EXPECT_THAT(prices, ElementsAre(1, 2, 3, 3));

    Restart();
    EXPECT_EQ(Count(kRecastCard), 91);
    EXPECT_EQ(InBag(kRifle)->entryInfo, entryInfo);
    EXPECT_EQ(InBag(kRifle).As<WeaponInfo>()->randomEntryCount, 2);
}

TEST_F(Equipment, ARefusedRecastCostsNothing) {
    const auto rifle = Give<WeaponInfo>(kRifle);
    EXPECT_EQ(Recast(*rifle), RecastResult::kLacksCards);

    Give(kRecastCard, 10);
    for (const auto& entry : rifle->entries) {
        entry->Lock(true);
    }
    // With each entry locked there is nothing left to roll, which is found before any card is
    // taken or the count raised.
    EXPECT_EQ(Recast(*rifle), RecastResult::kNothingToRoll);
    EXPECT_EQ(Count(kRecastCard), 10);
    EXPECT_EQ(rifle->randomEntryCount, 0);
}

TEST_F(Equipment, WeaponsFollowThePlayerOnlyToLevelsThatExist) {
    RoleSystem::Instance().LoadItem(Give(kLivingRifle));
    Give(kLivingRifle);
    Give(kLivingRifle);
    EXPECT_FALSE(Items().TryLevelUpEquipments());

    Player().SetLevel(2);
    EXPECT_TRUE(Items().TryLevelUpEquipments());
    // Three rifles were given, but the worn one is not counted in the bag.
    EXPECT_EQ(Count(kLivingRifle + 1), 2);
    // Asking for the level 1 rifle now gives the level 2 one, so new items keep up with the player
    // too.
    EXPECT_EQ(Items().CreateItemInfo(kLivingRifle)->id, kLivingRifle + 1);

    // There is no row for level 3, so the rifles stay at level 2.
    Player().SetLevel(3);
    EXPECT_FALSE(Items().TryLevelUpEquipments());
    Restart();
    EXPECT_EQ(Count(kLivingRifle + 1), 2);
    EXPECT_EQ(RoleSystem::Instance().GetEquippedWeapon().at(0)->finallyProperty.w_damage, 20);
}

TEST_F(Equipment, AWornPieceWithoutItsRowNamesTheTableAndKeepsItsEntries) {
    constexpr int kRowless = 103;
    // The item has a row in ItemData but none in WeaponData, so it can be created while its weapon
    // data cannot be found.
    data.AddRows<ItemData>("ID,type,quality,name,stackMax,itemAddType\n103,Weapon,Blue,rowless,1,InBag");
    Restart();

    GameLog::SetEnable(true);
    Testing::ExpectedErrors errors;
    const Ptr<IItemInfo> piece = Items().CreateItemInfo(kRowless, "worn", "1|2");
    EXPECT_THAT(errors.Take(), ElementsAre(testing::EndsWith("数据表：WeaponData 找不到id=103的角色装备 ")));
    // The piece still comes back with its entry text and guid, so a missing row does not wipe what
    // the player had.
    EXPECT_EQ(piece->entryInfo, "1|2");
    EXPECT_EQ(piece->guid, "worn");
}

}  // namespace
}  // namespace Game
