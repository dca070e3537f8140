/*
 * Covers the entries of equipment from their text form to the figures that they change. The
 * fixture's tables feed the tests of the entry system, which parse entry strings, roll new ones,
 * recast, pick by weight and list the entries of worn items. The two tests at the end need no
 * tables: they build rows or a string themselves and check how each kind of change is worked out
 * and rounded.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "engine/base/text.h"
#include "framework/core/game_log_capture.h"
#include "framework/core/log/game_log.h"
#include "game/data/player/player_item_data.h"
#include "game/role/entries/entry_system.h"
#include "game/role/entries/equipment_properties.h"
#include "game/support/game_data.h"
#include "support/expected_errors.h"

namespace Game {
namespace {

class EntriesTest : public testing::Test {
protected:
    EntriesTest() {
        GameLog::SetEnable(true);
        // Each effect from a to d exists once in Blue and once in Purple, with the effect in the
        // last digit of the id: 33 is c in Blue, 43 is c in Purple.
        data.AddRows<EntryData>(R"(ID,effect,quality,propertyName,isResident
            31,a,Blue,r_maxHp,true
            32,b,Blue,r_maxHp,
            33,c,Blue,r_maxHp,
            34,d,Blue,r_maxHp,
            41,a,Purple,r_maxHp,
            42,b,Purple,r_maxHp,
            43,c,Purple,r_maxHp,
            44,d,Purple,r_maxHp,)");
        // Slots and qualities are lists of value_weight joined by @. In row 1, 1_0@2_5 can yield
        // only 2, as 1 has no weight. The last column names the guaranteed entries, by quality
        // name or number.
        data.AddRows<WeaponData>(R"(ID,entrySlot,entryQuality,entryEffect,leastEntryCountAndQuality
            1,1_0@2_5,3_1,a@b@c@d,Blue_4
            2,3_1,3_1,a@b,
            3,,3_1,a@b,3
            4,0_1,3_1,a,3)");
        data.Start<EntrySystem>();
    }

    /// Such as "31 base, 32 random".
    std::string Describe(std::string_view entryString) const {
        std::vector<std::string> parts;
        for (const auto& entry : entries.CreateEntrys(entryString, {})) {
            // Whatever is not a base entry is written as random.
            const bool isBase = entry->entryType == EntryGroupType::Equip_Base;
            parts.push_back(std::to_string(entry->entryData->ID) + (isBase ? " base" : " random"));
        }
        return Join(parts, ", ");
    }

    Testing::GameData data;
    EntrySystem& entries = EntrySystem::Instance();
};

TEST_F(EntriesTest, OnlyAStringOfTwoGroupsHasGuaranteedEntries) {
    EXPECT_EQ(Describe(""), "");
    EXPECT_EQ(Describe("31_32"), "31 random, 32 random");
    EXPECT_EQ(Describe("31_32|33"), "31 base, 32 base, 33 random");
    // Three groups are not split into guaranteed and random; a single bar does that, even with
    // nothing after it, as the next line shows.
    EXPECT_EQ(Describe("31|32|33"), "31 random, 32 random, 33 random");
    EXPECT_EQ(Describe("31|"), "31 base");

    Testing::ExpectedErrors errors;
    // 999 has no row and x is no number. Each is skipped with an error, and the valid entry before
    // them is kept.
    EXPECT_EQ(Describe("31_999_x"), "31 random");
    EXPECT_EQ(errors.Take().size(), 2u);
}

TEST_F(EntriesTest, ANewItemGetsItsGuaranteedQualitiesAndNoEffectTwice) {
    std::set<std::string> rolls;
    // Two guaranteed and two random entries use up the four effects, which can fall in 24 orders.
    // More than 5 different texts in 30 rolls show that the draw is random.
    for (int i = 0; i < 30; ++i) {
        const std::string text = entries.CreateEntryInfo<WeaponData>(1);
        const auto rolled = entries.CreateEntrys(text, {});
        // Stops the test here on a wrong count, as the entries are read by index below.
        ASSERT_EQ(rolled.size(), 4u) << text;

        std::set<std::string> effects;
        for (const auto& entry : rolled) {
            effects.insert(entry->entryData->effect);
        }
        EXPECT_EQ(effects.size(), 4u) << text;
        EXPECT_EQ(rolled[0]->entryData->quality, Quality::Blue);
        EXPECT_EQ(rolled[1]->entryData->quality, Quality::Purple);
        EXPECT_EQ(rolled[1]->entryType, EntryGroupType::Equip_Base);
        EXPECT_EQ(rolled[2]->entryType, EntryGroupType::Equip_Random);
        rolls.insert(text);
    }
    EXPECT_GT(rolls.size(), 5u);
}

TEST_F(EntriesTest, ARollStopsWhenThereIsNothingToDraw) {
    // Three slots but only the effects a and b: the roll ends with two entries, in either order.
    const std::string fromDryPool = entries.CreateEntryInfo<WeaponData>(2);
    EXPECT_TRUE(fromDryPool == "31_32" || fromDryPool == "32_31") << fromDryPool;
    // Without a slot list nothing is rolled, not even the guaranteed entry. Row 4 has a list that
    // yields 0 slots, so its guaranteed 31 appears with an empty random group.
    EXPECT_EQ(entries.CreateEntryInfo<WeaponData>(3), "");
    EXPECT_EQ(entries.CreateEntryInfo<WeaponData>(4), "31|");
}

TEST_F(EntriesTest, ARecastAvoidsTheCurrentEffectsOrFails) {
    // With a, b and d taken, c is the one effect left, and the random quality of row 1 is Blue,
    // hence 33.
    EXPECT_EQ(entries.CreateRandomEntryInfo<WeaponData>(1, 1, {"a", "b", "d"}), "33");

    Testing::ExpectedErrors errors;
    // Two are asked for and one is left. A recast then gives no value at all, unlike a new roll,
    // which keeps what it could draw.
    EXPECT_EQ(entries.CreateRandomEntryInfo<WeaponData>(1, 2, {"a", "b", "d"}), std::nullopt);
    EXPECT_EQ(errors.Take().size(), 1u);
}

TEST_F(EntriesTest, AWeightedPickSurvivesOddLists) {
    // With no weight at all the first value is taken.
    EXPECT_EQ(EntrySystem::RandomWeight(1, "7_0@8_0"), 7);

    Testing::ExpectedErrors errors;
    // An entry that does not have exactly two parts counts as odd. 8 is still picked, and a list
    // with no usable pair gives 0; the two calls report three errors together.
    EXPECT_EQ(EntrySystem::RandomWeight(1, "7@8_1_9"), 8);
    EXPECT_EQ(EntrySystem::RandomWeight(1, "7"), 0);
    EXPECT_EQ(errors.Take().size(), 3u);
}

TEST_F(EntriesTest, ResidentEntriesAreListedForEachWornItem) {
    const auto worn = DataSystem::GetPlayerTable<PlayerEquippedData>();
    // Entry 31 is the one resident row. It stands in the base group of one item and the random
    // group of the other, and is listed once for each; 32 and 33 are not resident.
    worn->Item(0)->entryInfo = "31|32_999";
    worn->Item(1)->entryInfo = "33_31";

    const auto resident = entries.GetEntryDataById(31);
    EXPECT_EQ(entries.GetEquipedResidentEntryDatas(), (std::vector{resident, resident}));
}

TEST(EquipmentPropertiesTest, EachKindOfEntryRoundsInItsOwnWay) {
    using enum PropertyChangeType;
    using enum PropertyChangeValueType;
    struct Case {
        const char* property;
        PropertyChangeType sign;
        PropertyChangeValueType kind;
        const char* args;
        float expected;
        EntryActiveType when = EntryActiveType::Now;
    };
    // Max HP and armor drop the fraction: a quarter of 55 is 13.75 and gives -13. Damage keeps it,
    // as -2.7 shows. A figure computed from another one rounds up instead: 1000 * 0.0102 = 10.2
    // gives 11. An entry that is not active Now changes nothing.
    const Case cases[] = {
        {"r_maxHp", Add, Percent, "0.1", 100},
        {"r_maxArmor", Cut, Percent, "0.25", -13},
        {"r_maxHp", Add, Value, "2.7", 2},
        {"w_damage", Cut, Value, "2.7", -2.7f},
        {"w_damage", Add, DifferentPropertyCompute, "r_maxHp@0.05", 50},
        {"r_maxArmor", Add, DifferentPropertyCompute, "r_maxHp@0.0102", 11},
        {"r_maxHp", Add, Value, "5", 0, EntryActiveType::OnFire},
    };
    RoleChangableProperty base;
    base.r_maxHp = 1000;
    base.r_maxArmor = 55;

    for (const Case& entry : cases) {
        const auto row = New<EntryData>();
        row->propertyName = entry.property;
        row->propertyChangeType = entry.sign;
        row->propertyChangeValueType = entry.kind;
        row->args = entry.args;
        row->activeType = entry.when;

        EntryProperty property;
        property.Init(base, row);
        EXPECT_FLOAT_EQ(*property.GetValue(entry.property), entry.expected) << entry.property << " " << entry.args;
    }
}

TEST(EquipmentPropertiesTest, AnEnhancementSetsEachFigureItNamesAndReportsEveryAmount) {
    using testing::ElementsAre;
    using testing::HasSubstr;
    RoleChangableProperty base;
    base.r_maxHp = 1000;
    base.w_damage = 20;

    const Testing::GameLogCapture log;
    EnhanceProperty layer;
    // Entries are joined by @, each with property, sign, kind and amount. The kind may be a
    // number: 1 acts as Value, since 40.9 gives 40 and not a multiple of 1000. The last entry
    // replaces the 30 instead of adding to it.
    layer.InitProperty(base, "r_maxHp|Add|Value|30@w_damage|Add|Percent|0.5@r_MaxHp|Add|Value|5@r_maxHp|Cut|1|40.9");

    EXPECT_EQ(layer.r_maxHp, -40) << "the later entry for a figure holds";
    EXPECT_FLOAT_EQ(layer.w_damage, 10);
    // Names are matched by case, so r_MaxHp is reported as not found and the entries after it
    // still apply. The cut is logged as 40, without its sign.
    EXPECT_THAT(log.lines,
                ElementsAre(HasSubstr("装备强化属性：r_maxHp = 30"), HasSubstr("装备强化属性：w_damage = 10"),
                            HasSubstr("没有找到属性名：r_MaxHp"), HasSubstr("装备强化属性：r_maxHp = 40")));
}

}  // namespace
}  // namespace Game
