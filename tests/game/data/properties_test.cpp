/*
 * Checks the number sets of roles, monsters and pets, and the layers that fill them from level,
 * rank, DNA, skin and enhancement. The first tests need no game data: they number the fields of a
 * set through Set::Fields() and compare the lists after arithmetic or copying. The later ones
 * share a fixture that loads small configuration tables, starts the game data and supplies a
 * growth set on which percentages are taken. The expected numbers follow from those rows, so a
 * changed row changes the results of several tests.
 */
#include <gmock/gmock.h>

#include "framework/core/game_log_capture.h"
#include "framework/core/log/game_log.h"
#include "game/data/config/entry_data.h"
#include "game/data/config/monster_data.h"
#include "game/data/config/pet_data.h"
#include "game/data/config/role_data.h"
#include "game/data/config/skin_data.h"
#include "game/data/player/player_data.h"
#include "game/data/properties/monster_property.h"
#include "game/data/properties/pet_property.h"
#include "game/data/properties/role_property_layers.h"
#include "game/support/game_data.h"
#include "support/expected_errors.h"

namespace Game {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Carries the numbers of both the role and the monsters, as the sum of a fighter's buffs does.
struct WideProperty : ChangableProperty<WideProperty, IRoleChangableProperty, IWeaponChangableProperty,
                                        IMonsterChangableProperty, IDamageBoost, IDamageReduction> {
    // The role's and the monster's numbers both bring a damage reduction, so the combined type has
    // to settle which one counts as its base.
    float DamageReduction_Base() const override { return r_damageReduction; }
};

/// A set whose numbers are 1, 2, 3 and so on, times `scale`.
template <class Set>
Set Numbered(int scale) {
    Set set;
    int number = 0;
    for (const auto& field : Set::Fields()) {
        field.Put(set, ++number * scale);
    }
    return set;
}

// Reads the fields in the order in which Numbered fills them, as doubles, so sets that mix whole
// and fractional numbers compare with one check.
template <class Set>
std::vector<double> NumbersOf(const Set& set) {
    std::vector<double> numbers;
    for (const auto& field : Set::Fields()) {
        numbers.push_back(field.Get(set));
    }
    return numbers;
}

template <class Set>
void ExpectArithmetic(std::size_t count) {
    // Add and Remove return a new set and leave this one alone: 5 + 2 gives 7 times the field's
    // number, and the Remove that follows still starts from 5 and gives 3.
    Set set = Numbered<Set>(5);
    // The other checks walk the same field list and cannot notice a number absent from it, so the
    // count is fixed here. Adding a number to a set means raising its count below.
    EXPECT_EQ(Set::Fields().size(), count);
    EXPECT_EQ(NumbersOf(set.Add(Numbered<Set>(2))), NumbersOf(Numbered<Set>(7)));
    EXPECT_EQ(NumbersOf(set.Remove(Numbered<Set>(2))), NumbersOf(Numbered<Set>(3)));
    set.Reset();
    EXPECT_THAT(NumbersOf(set), testing::Each(0));
}

TEST(PropertySets, ArithmeticCoversEveryNumber) {
    ExpectArithmetic<RoleChangableProperty>(54);
    ExpectArithmetic<MonsterChangableProperty>(34);
    ExpectArithmetic<PetChangableProperty>(6);
}

TEST(PropertySets, AnotherKindIsAddedNameByName) {
    WideProperty buffs;
    buffs.r_maxHp = 30;
    buffs.damageReduction = 0.25f;
    buffs.DamageBoost_Elemental_Flame = 0.5f;

    // Only names that both kinds have are carried over. The role takes r_maxHp and the flame boost
    // but not damageReduction, which belongs to the monster.
    const auto role = RoleChangableProperty().Add(buffs);
    // Removing from an empty set negates, so 0 - 0.25 gives -0.25.
    const auto monster = MonsterChangableProperty().Remove(buffs);
    EXPECT_EQ(role.r_maxHp, 30);
    EXPECT_EQ(role.DamageReduction_Base(), 0);
    EXPECT_EQ(role.GetDamageBoost(DamageType::Elemental, "Flame"), 0.5f);
    EXPECT_EQ(monster.DamageReduction_Base(), -0.25f);
    EXPECT_EQ(monster.GetDamageReduction(DamageType::Elemental, "Flame"), 0.f);
    // A pair of type and element that has no number of its own yields nullopt, unlike the zero of
    // a number that exists but is unset.
    EXPECT_EQ(monster.GetDamageReduction(DamageType::Scene, "Flame"), std::nullopt);
}

TEST(PropertySets, EveryNumberComesFromTheColumnOfItsName) {
    const auto expectCopied = []<class Set>(const Set& numbered, auto row) {
        for (const auto& field : Set::Fields()) {
            const Field* column = row.RuntimeType().FindField(field.name);
            ASSERT_TRUE(column) << field.name;
            // Small whole numbers fit integer and float columns alike, and since no two fields
            // share one, a value copied from the wrong column shows up.
            column->Set(row, static_cast<int>(field.Get(numbered)));
        }
        EXPECT_EQ(NumbersOf(Set::Copy(row)), NumbersOf(numbered));
    };
    expectCopied(Numbered<RoleChangableProperty>(1), RoleData());
    expectCopied(Numbered<MonsterChangableProperty>(1), MonsterData());
    expectCopied(Numbered<PetChangableProperty>(1), PetData());
}

TEST(PropertySets, InitDamageActsOnceOnASetButAgainOnItsSums) {
    RoleChangableProperty set;
    set.InitDamage(10);
    // The first call sets the flag isInitDamage, and later calls on the same set are ignored, so
    // 10 stays. Sums and copies come without the flag and can be initialised again.
    set.InitDamage(20);
    EXPECT_EQ(set.w_damage, 10);
    EXPECT_FALSE(set.Add(set).isInitDamage);
    EXPECT_FALSE(RoleChangableProperty::Copy(set).isInitDamage);

    // Reset clears the numbers but not the flag, so the 30 is ignored and the damage stays 0.
    set.Reset();
    set.InitDamage(30);
    EXPECT_EQ(set.w_damage, 0);
}

TEST(PropertySets, EntryReplacesTheProperty) {
    using enum PropertyChangeType;
    using Kind = PropertyChangeValueType;
    // The set holds 10 before each entry, and the result replaces it: adding 1.9 to a whole number
    // gives 1, not 11. Cutting 25 percent of 10 gives -2.5, cut to -2. A value too large stops at
    // the integer maximum, unreadable text counts as 0, and DifferentPropertyCompute leaves the 10
    // as it was.
    const std::tuple<const char*, PropertyChangeType, Kind, const char*, double> cases[] = {
        {"r_maxHp", Add, Kind::Value, "1.9", 1},
        {"r_maxHp", Cut, Kind::Value, "1.9", -1},
        {"r_maxHp", Cut, Kind::Percent, "0.25", -2},
        {"r_maxHp", Add, Kind::Value, "1e30", std::numeric_limits<int>::max()},
        {"w_damage", Add, Kind::Percent, "1.5", 15},
        {"w_damage", Add, Kind::Value, "lots", 0},
        {"w_damage", Add, Kind::DifferentPropertyCompute, "3", 10},
    };
    for (const auto& [name, type, valueType, args, expected] : cases) {
        RoleChangableProperty set;
        set.SetValue(name, 10);
        EntryData entry;
        entry.propertyName = name;
        entry.propertyChangeType = type;
        entry.propertyChangeValueType = valueType;
        entry.args = args;
        set.SetProperty(entry);
        EXPECT_EQ(set.GetValue(name), expected) << name << " " << args;
    }
}

class PropertyLayersTest : public testing::Test {
protected:
    PropertyLayersTest() {
        // In a list such as 12_3_4_5 the first number is the bonus of the level and the next three
        // are the rank bonuses of materials 1 to 3.
        data.AddRows<RoleUpgradData>(R"(level,r_maxHp,r_maxArmor,w_damage
                                        1,12_3_4_5,5.0_0_0_0,0.5_1_2_3
                                        2,20_30_40_50,7_0_0_0,0.25_0_0_0
                                        3,100_300,,)");
        // Entries are parted by @ and read name|type|kind|amount. Type and kind may be names in
        // any case or numbers, as in 0|1. Skin 201 holds a name in the wrong case and an entry cut
        // short on purpose.
        data.AddRows<SkinEnhanceData>(R"(skinId,level,propertyConfig
            101,0,w_damage|Add|Percent|0.1@r_maxHp|cut|value|50.9@w_critProb|0|1|9@w_critProb|0|1|0.5
            101,1,r_maxHp|Add|DifferentPropertyCompute|0.0999
            201,0,r_MaxHp|Add|Value|5@w_damage|Add@r_runSpeed|Add|Value|2)");
        data.AddRows<PetUpgradData>("level,damage,runSpeed\n1,2,1\n2,4,0\n3,6,0\n4,100,0");
        data.AddRows<PetIntensifyData>("petId,level,factor,damage\n1,2,0.5,0.2\n2,2,1,1");
        data.Start();
        growth.r_maxHp = 1010;
        growth.r_runSpeed = 7;
        growth.w_damage = 200;
        growth.w_critDamage = 2;
    }

    static Ptr<PlayerData> Player() { return DataSystem::GetPlayerTable<PlayerData>()->First(); }

    Testing::GameData data;
    RoleChangableProperty growth;
};

TEST_F(PropertyLayersTest, LevelLayerSumsTheRowsUpToThePlayersLevel) {
    RoleLevelUpProperty layer;
    EXPECT_EQ(layer.InitProperty().r_maxHp, 12);

    Player()->curLevel = 2;
    // The update sums afresh instead of adding to the earlier result: 12 + 20 is 32, not 44.
    layer.UpdateProperty();
    EXPECT_EQ(layer.r_maxHp, 32);
    EXPECT_EQ(layer.w_damage, 0.75f);
    EXPECT_EQ(layer.r_maxArmor, 7) << "\"5.0\" is no integer";
    // A level beyond the table takes all its rows: 12 + 20 + 100 = 132.
    EXPECT_EQ(RoleLevelUpProperty().InitPropertyForAIPlayer(99).r_maxHp, 132);
}

TEST_F(PropertyLayersTest, RankLayerAddsTheBonusOfTheChosenMaterial) {
    RoleRankUpProperty layer;
    EXPECT_EQ(layer.InitProperty().r_maxHp, 0);

    Player()->rankUpPath = "1_2_77";
    Player()->rankUpTypes = "2_3_1";
    // Rank 1 with material 2 takes 4 from 12_3_4_5, and rank 2 with material 3 takes 50 from
    // 20_30_40_50. Rank 77 has no row and adds nothing. Running both calls must not count the
    // bonus twice.
    layer.InitProperty().UpdateProperty();
    EXPECT_EQ(layer.r_maxHp, 4 + 50);
    EXPECT_EQ(layer.w_damage, 2);
}

TEST_F(PropertyLayersTest, BadRankUpIsLoggedAndSkipped) {
    GameLog::SetEnable(true);
    // The second step fails each time: no material given, materials 4, -1 and 0 outside 1 to 3, or
    // a row whose list 100_300 ends before material 2. The first step still gives its 3.
    const std::pair<const char*, const char*> cases[] = {
        {"1_2", "1"}, {"1_2", "1_4"}, {"1_2", "1_-1"}, {"1_2", "1_0"}, {"1_3", "1_2"},
    };
    for (const auto& [path, types] : cases) {
        Testing::ExpectedErrors errors;
        EXPECT_EQ(RoleRankUpProperty().InitPropertyForAIPlayer(path, types).r_maxHp, 3) << path << " " << types;
        EXPECT_EQ(errors.Take().size(), 1u) << path << " " << types;
    }
}

TEST_F(PropertyLayersTest, DnaRoundsHalvesUpAndLeavesOtherNumbersAlone) {
    Player()->curBasePropertyEnhance = 0.05f;
    const RoleChangableProperty layer = RoleDNAProperty().InitProperty(growth);

    // 1010 * 0.05 is 50.5, which rounds up to 51.
    EXPECT_EQ(layer.r_maxHp, 51);
    EXPECT_FLOAT_EQ(layer.w_critDamage, 0.1f);
    EXPECT_EQ(layer.r_runSpeed, 0);
    EXPECT_EQ(layer.w_damage, 0);
    // The product is far beyond an integer, and the result must not wrap round to a negative
    // number.
    EXPECT_GT(RoleDNAProperty().InitPropertyForAIPlayer(growth, 1e30f).r_maxHp, 0);
}

TEST_F(PropertyLayersTest, SkinAppliesTheListOfItsEnhancementLevel) {
    const RoleChangableProperty layer = RoleSkinProperty().InitProperty(growth, 101, 0);
    // Ten percent of the growth's 200 is 20, and 50.9 is cut to 50 before it is taken off. Of the
    // two w_critProb entries the later one stands, as an entry replaces the value.
    EXPECT_EQ(layer.w_damage, 20);
    EXPECT_EQ(layer.r_maxHp, -50);
    EXPECT_EQ(layer.w_critProb, 0.5f);

    // Here DifferentPropertyCompute does give a number: 1010 * 0.0999 is 100.9, cut to 100. Level
    // 2 has no row, so its layer stays all zero.
    EXPECT_EQ(RoleSkinProperty().InitProperty(growth, 101, 1).r_maxHp, 100);
    EXPECT_THAT(NumbersOf(RoleSkinProperty().InitProperty(growth, 101, 2)), testing::Each(0));
}

TEST_F(PropertyLayersTest, BadListEntriesAreLoggedAndTheRestApply) {
    GameLog::SetEnable(true);
    Testing::ExpectedErrors errors;
    const RoleChangableProperty layer = RoleMeleeWeaponSkinProperty().InitProperty(growth, 201, 0);

    EXPECT_EQ(std::tie(layer.r_maxHp, layer.w_damage, layer.r_runSpeed), std::tuple(0, 0.f, 2.f));
    // The short entry is reported first although it stands second in the list, because the whole
    // list is parsed before its entries are applied.
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("\"w_damage|Add\""), HasSubstr("没有找到属性名：r_MaxHp")));
}

TEST_F(PropertyLayersTest, OnlyTheMeleeWeaponSkinLogsTheNameOfEachEntry) {
    const auto logOf = [](const auto& build) {
        const Testing::GameLogCapture log;
        build();
        return log.lines;
    };
    // Four entries give four name lines, w_critProb appearing twice, and w_damage adds a line with
    // its result.
    EXPECT_THAT(logOf([&] { RoleMeleeWeaponSkinProperty().InitProperty(growth, 101, 0); }),
                ElementsAre(HasSubstr("propertyName = w_damage"), HasSubstr("角色近战武器皮肤属性：w_damage = 20"),
                            HasSubstr("propertyName = r_maxHp"), HasSubstr("propertyName = w_critProb"),
                            HasSubstr("propertyName = w_critProb")));
    EXPECT_THAT(logOf([&] { RoleSkinProperty().InitProperty(growth, 101, 0); }),
                ElementsAre(HasSubstr("角色皮肤属性：w_damage = 20")));
}

TEST_F(PropertyLayersTest, PetLayersFollowLevelEnhancementAndSkin) {
    PetLevelUpProperty levels;
    levels.InitProperty(1, 1).UpdateProperty(3, 1.5f);
    // Levels 1 to 3 sum to 2 + 4 + 6 = 12, times 1.5 is 18. The 100 of level 4 would stand out if
    // the sum ran too far.
    EXPECT_EQ(levels.damage, 18);
    EXPECT_EQ(levels.runSpeed, 1.5f);

    PetData kind;
    kind.damage = 82;
    const PetChangableProperty petGrowth = PetBasicProperty().InitProperty(kind).Add(levels);
    PetIntensifyProperty enhancement;
    // The growth is 82 + 18 = 100, and the level 2 row of pet 1 makes 100 * 0.5 * 0.2 = 10. Level
    // 0 has no row and brings the bonus back to 0.
    EXPECT_EQ(enhancement.InitProperty(2, petGrowth).damage, 10);
    EXPECT_EQ(enhancement.UpdateProperty(0, petGrowth).damage, 0);

    PetSkinData skin;
    skin.propertyConfig = "damage|Add|Percent|0.25@walkSpeed|Cut|Value|1";
    const PetChangableProperty bonus = PetSkinProperty().InitProperty(petGrowth, skin);
    EXPECT_EQ(std::pair(bonus.damage, bonus.walkSpeed), std::pair(25.f, -1.f));
}

}  // namespace
}  // namespace Game
