/*
 * Checks that the role's properties and combat score follow from what it wears and has unlocked,
 * and that they survive a restart. The tests act on the player, bag and role of the fixture and
 * compare finallyProperty, overflowProperty and the score with worked numbers. A second Start()
 * serves as the restart and computes the role again from the stored tables, so config rows must be
 * added, and live values copied, before it. The cool-down tests at the end drive the frame loop by
 * hand.
 */
#include <random>

#include "engine/core/loop.h"
#include "framework/core/time/time_util.h"
#include "game/data/player/new_player.h"
#include "game/data/player/player_item_data.h"
#include "game/progression/role_fixture.h"
#include "game/role/divine_skill_system.h"
#include "support/expected_errors.h"

namespace Game {
namespace {

using RoleSystemTest = RoleFixture;

/// The names of the properties that differ.
std::string Differences(const RoleChangableProperty& a, const RoleChangableProperty& b) {
    // An empty string means that the two are equal, so a failed comparison with "" prints the
    // offending names.
    std::string names;
    for (const auto& [name, amount] : RoleSystem::GetChangeProperty(a, b).differences) {
        names += name + " ";
    }
    return names;
}

// Counts the RolePropertyChanged events and keeps the payload of the latest one. It hears nothing
// sent before its construction, so a test creates it ahead of the step it watches.
struct ChangeListener : Object {
    ChangeListener() {
        EventCenter::AddListener(EventType::UI, EventID::RolePropertyChanged, Bind(this, &ChangeListener::OnChanged));
    }
    void OnChanged(RolePropertyChangedType, std::optional<RolePropertyChange> newChange, CombatScoreChange newScore) {
        ++count;
        change = newChange;
        score = newScore;
    }

    int count = 0;
    std::optional<RolePropertyChange> change;
    CombatScoreChange score;
};

TEST_F(RoleSystemTest, AnArmourCoreCountsWhileItIsWorn) {
    Start();
    ChangeListener listener;
    const float bareScore = role.GetRoleCombatScore();
    EXPECT_EQ(bareScore, player.baseCombatScoreFinally() + 60 + 100 + 20 + 10);

    // The helmet adds 200 health to the bare 1000 and 20 armour, which makes the two differences,
    // and raises the score by 30. It leaves the bag while worn.
    role.LoadItem(AddToBag(kHelmet));
    EXPECT_EQ(role.finallyProperty.r_maxHp, 1200);
    EXPECT_EQ(bag.GetItemCountById(kHelmet), 0);
    ASSERT_TRUE(listener.change);
    EXPECT_EQ(listener.change->differences.size(), 2u);
    EXPECT_EQ(listener.change->differences.at("r_maxArmor"), 20);
    EXPECT_EQ(player.TotalCombatScore(), bareScore + 30);

    role.UnloadAllArmorCore();
    EXPECT_EQ(role.finallyProperty.r_maxHp, 1000);
    EXPECT_EQ(player.TotalCombatScore(), bareScore);

    Start();
    EXPECT_EQ(role.equippedItems.size(), 2u);
    EXPECT_EQ(bag.GetItemCountById(kHelmet), 1);
}

TEST_F(RoleSystemTest, SwappedRiflesKeepTheirEntriesAndLevelsOverARestart) {
    Start();
    player.AddCurrency(0, 100, 0, 0);
    const Ptr<WeaponInfo> first = role.GetEquippedWeapon().front();
    ASSERT_EQ(first->id, NewPlayer::kRifle);
    // A hand-written entry string marks this rifle, so that the stored copy can be recognised
    // after the swap.
    first->entryInfo = "1|4";
    first->TryEnhance(true);
    const auto second = AddToBag(kOtherRifle);
    second->TryEnhanceMax();
    ASSERT_NE(second->entryInfo, "");

    ChangeListener listener;
    role.LoadItem(second);
    EXPECT_EQ(role.equippedItems.back(), second);
    EXPECT_EQ(listener.count, 0);

    Start();
    const Ptr<WeaponInfo> worn = role.GetEquippedWeapon().front();
    EXPECT_EQ(worn->guid, second->guid);
    EXPECT_EQ(worn->entryInfo, second->entryInfo);
    EXPECT_EQ(worn->enhanceLevel, 2);

    // The worn rifle must not be among the stored bag rows: the single row is the first rifle,
    // which its guid brings back with its entries and level.
    ASSERT_EQ(DataSystem::GetPlayerTable<PlayerBackPackData>()->Count(), 1);
    const auto stored = ItemSystem::Instance().CreateItemInfo(NewPlayer::kRifle, first->guid);
    EXPECT_EQ(stored->entryInfo, "1|4");
    EXPECT_EQ(stored->enhanceLevel, 1);
}

TEST_F(RoleSystemTest, AnySequenceOfChangesGivesWhatARestartComputes) {
    data.AddRows<PropertyLimitData>("propertyName,propertyLimit\nr_maxHp,1900\nr_maxArmor,190\nw_critProb,0.2");
    Start();
    player.AddCurrency(0, 100000, 0, 0);
    bag.TryAddItem(ItemSystem::Instance().CreateItemInfo(kScrap), 2);
    role.UnlockRoleSkill(kHealthSkill);
    role.UnlockRoleSkill(kArmorSkill);

    // The fixed seed repeats the same sequence in each run of the test, so a failure can be
    // reproduced.
    std::mt19937 random(7);
    // Returns a copy, which lets callers pass a temporary array; an empty container would divide
    // by zero.
    const auto pick = [&](const auto& choices) { return choices[random() % choices.size()]; };
    // The check for empty keeps pick from that division when no core is worn.
    const auto withWornCore = [&](auto action) {
        const auto cores = role.GetEquippedItems<ArmorCoreInfo>();
        if (!cores.empty()) action(pick(cores));
    };
    const std::vector<std::function<void()>> changes = {
        [&] {
            if (bag.GetUsedBoxCount() < 15)
                role.LoadItem(AddToBag(pick(std::array{kHelmet, kBetterHelmet, kChestPlate})));
        },
        [&] { withWornCore([&](auto core) { role.UnloadItem(core); }); },
        [&] { withWornCore([](auto core) { core->TryEnhance(true); }); },
        [&] { Skin::GetSkin(pick(std::array{101, 102, 201, 202}))->EquipSkin(); },
        [&] { Skin::GetSkin(102)->TryEnhance(true); },
        [&] { pick(role.roleSkills)->Equipment(); },
        [&] { HealthSkill()->TryLevelUp(); },
        [&] { player.ChangeDNAProperty(0.01f); },
        [&] {
            player.SetLevel(std::min(player.level() + 1, 4));
            role.UpdateProperty(RolePropertyChangedType::LevelUp);
        },
    };

    // Ninety-six changes in all, checked after every twelve; each run goes on from the restarted
    // state of the one before.
    for (int run = 0; run < 8; ++run) {
        for (int step = 0; step < 12; ++step) {
            pick(changes)();
        }
        // Copied before Start() computes the properties anew.
        const RoleChangableProperty live = role.finallyProperty;
        const float storedScore = player.TotalCombatScore();
        Start();
        EXPECT_EQ(Differences(live, role.finallyProperty), "") << "run " << run;
        EXPECT_FLOAT_EQ(storedScore, role.GetRoleCombatScore()) << "run " << run;
    }
}

TEST_F(RoleSystemTest, WhatACapCutsIsNeitherLostNorGivenBackTwice) {
    data.AddRows<PropertyLimitData>("propertyName,propertyLimit\nr_maxHp,1150\nr_maxArmor,110");
    Start();
    const auto helmet = AddToBag(kHelmet);
    role.LoadItem(helmet);
    role.UnlockRoleSkill(kArmorSkill);
    ArmorSkill()->Equipment();
    // The helmet brings health to 1000 + 200 = 1200, cut to 1150 with 50 kept as overflow. Armour
    // adds up to 150, cut to 110 with 40 kept.
    EXPECT_EQ(role.finallyProperty.r_maxHp, 1150);
    EXPECT_EQ(role.overflowProperty.r_maxHp, 50);
    EXPECT_EQ(role.overflowProperty.r_maxArmor, 40);

    // Health falls below its cap while armour stays above its own.
    role.UnloadItem(helmet);
    // Without the helmet armour comes to 150 - 20 = 130, still above 110. The extra update checks
    // that the 50 health of overflow is not handed back again, which would give 1050.
    role.UpdateProperty(RolePropertyChangedType::LevelUp);
    EXPECT_EQ(role.finallyProperty.r_maxHp, 1000);
    EXPECT_EQ(role.overflowProperty.r_maxHp, 0);
    EXPECT_EQ(role.finallyProperty.r_maxArmor, 110);
}

TEST_F(RoleSystemTest, ACapOnAnUnknownPropertyLeavesTheOthersInForce) {
    data.AddRows<PropertyLimitData>("propertyName,propertyLimit\nr_luck,1\nr_maxHp,900");
    // Must exist before Start(), where the r_luck row raises its one error; the r_maxHp row after
    // it still applies.
    Testing::ExpectedErrors errors;
    Start();
    EXPECT_EQ(role.finallyProperty.r_maxHp, 900);
    EXPECT_EQ(errors.Take().size(), 1u);
}

TEST_F(RoleSystemTest, DivineSkillsJoinSilentlyAndALevelUpStoresTheNewScore) {
    data.AddRows<DivineSkillData>("divineSkillId,score\n7,12");
    Start();
    EXPECT_FALSE(role.UpdateProperty(RolePropertyChangedType::SkinEnhance));
    const float before = player.TotalCombatScore();
    ChangeListener listener;

    // Entry 1 adds 100 health. This event brings the properties up to date but tells no listener.
    DivineSkillSystem::Instance().entryList = {1};
    EventCenter::SendEvent(EventType::Battle, EventID::DivineSkillSystem);
    EXPECT_EQ(role.finallyProperty.r_maxHp, 1100);
    EXPECT_EQ(listener.count, 0);

    const auto node = New<PlayerDivineSkillData>();
    node->divineSkillId = 7;
    node->curLevel = 2;
    DataSystem::GetPlayerTable<PlayerDivineSkillData>()->Insert(node);
    DivineSkillSystem::Instance().entryList = {2, 3};
    // The event carries the old score, which listeners receive as score.before. Skill 7 scores 12
    // a level, so level 2 gives 24, and entries 2 and 3 add 250 health in place of 100.
    EventCenter::SendEvent(EventType::Battle, EventID::DivineSkillLevelChanged, before);
    EXPECT_EQ(role.finallyProperty.r_maxHp, 1250);
    EXPECT_EQ(listener.score.before, before);
    EXPECT_EQ(listener.score.after, before + 24);
    EXPECT_EQ(player.TotalCombatScore(), before + 24);
}

TEST_F(RoleSystemTest, ScoresAnotherPlayersEquipment) {
    Start();
    EXPECT_EQ(role.GetCombatScore("302", EquipmentType::Weapon), 150);
    EXPECT_EQ(role.GetCombatScore("211_1_3", EquipmentType::Aromor), 45);

    Testing::ExpectedErrors errors;
    // The unknown third part costs an error but not the rest: 160 is ten more than 302 alone
    // scores. The two strings after it score 0.
    EXPECT_EQ(role.GetCombatScore("302_1_99", EquipmentType::Weapon), 160);
    EXPECT_EQ(role.GetCombatScore("211_1", EquipmentType::Weapon), 0);
    EXPECT_EQ(role.GetCombatScore("", EquipmentType::Weapon), 0);
    EXPECT_EQ(errors.Take().size(), 3u);
}

TEST_F(RoleSystemTest, APassiveSkillIsLevelledAndOnlyGivesWayToAnUnlockedOne) {
    Start();
    role.UnlockRoleSkill(kHealthSkill);
    role.UnlockRoleSkill(kHealthSkill);
    HealthSkill()->Equipment();
    EXPECT_EQ(role.finallyProperty.r_maxHp, 1100);

    // Gold is checked before items. The one success spends two of the three scraps, and the
    // refused attempt after it takes none.
    EXPECT_EQ(HealthSkill()->TryLevelUp(), RoleSkillLevelUpResult::Gold);
    player.AddCurrency(0, 500, 0, 0);
    EXPECT_EQ(HealthSkill()->TryLevelUp(), RoleSkillLevelUpResult::Item);
    bag.TryAddItem(ItemSystem::Instance().CreateItemInfo(kScrap), 3);
    EXPECT_EQ(HealthSkill()->TryLevelUp(), RoleSkillLevelUpResult::Success);
    EXPECT_EQ(HealthSkill()->TryLevelUp(), RoleSkillLevelUpResult::Level);
    EXPECT_EQ(bag.GetItemCountById(kScrap), 1);

    // A skill that is not unlocked is refused before the equipped one comes off, and not after, where nothing would be
    // put on in its place and the role would be left with no passive skill.
    ArmorSkill()->Equipment();
    EXPECT_EQ(role.curPassiveSkill, HealthSkill());
    EXPECT_TRUE(HealthSkill()->isEquipment) << "the equipped skill stays on";
    Start();
    EXPECT_EQ(role.unlockRolePassiveSkills, std::vector{HealthSkill()});
    EXPECT_EQ(role.finallyProperty.r_maxHp, 1250) << "and stays on over a restart";

    role.UnlockRoleSkill(kArmorSkill);
    ArmorSkill()->Equipment();
    Start();
    EXPECT_EQ(role.curPassiveSkill, ArmorSkill());
    EXPECT_FALSE(HealthSkill()->isEquipment);
    EXPECT_EQ(role.finallyProperty.r_maxHp, 1000);
}

class CoolDownTest : public RoleFixture {
protected:
    CoolDownTest() { Start(); }

    // Steps sixty frames for each second and updates TimeTask by hand after each loop step.
    static void Wait(float seconds) {
        for (int frame = 0; frame < seconds * 60; ++frame) {
            Loop::Step();
            TimeTask::Update();
        }
    }
};

TEST_F(CoolDownTest, CountsRealTimeUntilItIsShortened) {
    const Ptr<RoleSkill> skill = HealthSkill();
    role.finallyProperty.r_skillCDReduction = 0.25f;
    TimeUtil::SetTimeScale(0.5f);
    skill->EnterCD();
    Wait(7);
    // The 20 second cool-down is cut by a quarter to 15, and 7 real seconds leave 8; at the time
    // scale of 0.5 it would be 11.5.
    EXPECT_NEAR(skill->leftTime, 8, 0.1);

    // Shortening leaves 8 - 5 = 3 seconds, which now follow the time scale and so take 6 real
    // seconds: still cooling after 5.8, over after 6.2.
    skill->ReduceCdInBattle(5);
    Wait(5.8f);
    EXPECT_TRUE(skill->isCooling);
    Wait(0.4f);
    EXPECT_FALSE(skill->isCooling);
}

TEST_F(CoolDownTest, NeverLeavesASkillCoolingForGood) {
    ArmorSkill()->EnterCD();
    EXPECT_FALSE(ArmorSkill()->isCooling) << "a cool-down of 0";

    const Ptr<RoleSkill> skill = HealthSkill();
    float reported = 0;
    skill->onCdInBattleChanged.Add(Unowned([&](float rest) { reported = rest; }));
    skill->EnterCD();
    skill->ReduceCdInBattle(22);
    EXPECT_FALSE(skill->isCooling);
    // 20 - 22 is reported as it is, not clamped to 0.
    EXPECT_EQ(reported, -2);

    skill->EnterCD();
    skill->Dispose();
    EXPECT_FALSE(skill->isCooling) << "the battle ended";
}

}  // namespace
}  // namespace Game
