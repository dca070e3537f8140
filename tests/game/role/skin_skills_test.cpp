/*
 * Checks the skills that sit on the skin button: gold armour and time pause in a quiet battle,
 * then the ones that strike monsters, and a healing buff, against three zombies. The skills are
 * the shared objects in RoleSystem's list; a test picks one by id, may rewrite the args of its
 * level row, and puts it in curSkinSkill. New args take hold through UpdateActiveSkillLevel, so
 * that call stands between the edit and the use. After Use the tests step Loop past the effect and
 * look at health, time scale and cdTT.
 */
#include <gtest/gtest.h>

#include "engine/core/loop.h"
#include "engine/io/paths.h"
#include "framework/core/log/game_log.h"
#include "framework/core/time/time_util.h"
#include "framework/resources/loading/object_mgr.h"
#include "game/battle/battle_flow.h"
#include "game/battle/battle_listeners.h"
#include "game/battle/battle_mediation.h"
#include "game/data/config/monster_data.h"
#include "game/data/config/role_data.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/modules/frame_monster_view.h"
#include "game/monsters/monster_component.h"
#include "game/progression/role/role_system.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_data_ctrl.h"
#include "game/role/battle_role_equipment_ctrl.h"
#include "game/role/battle_role_skill_ctrl.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/role/buffs/buff.h"
#include "game/role/buffs/buff_ctrl.h"
#include "game/role/damage/damage_info.h"
#include "game/role/skills/role_skill.h"
#include "game/role/skills/skin_skill_time_pause.h"
#include "game/role/weapons/weapon4battle.h"
#include "game/support/battle_world.h"
#include "support/expected_errors.h"
#include "support/player.h"

namespace Game {
namespace {

constexpr int kGoldArmour = 18;
constexpr int kTimePause = 17;

class SkinSkillsTest : public testing::Test {
protected:
    SkinSkillsTest() {
        world.SetNodes(Testing::BattleWorld::kQuietNodeFirst);
        world.Begin();
        Loop::Advance(3);
    }

    /// Puts the skill on the skin button of this battle.
    static Ptr<RoleSkill> Find(int id) {
        // An unknown id throws, so the test fails here with a reason and Wear never has a null
        // skill to dereference.
        for (const Ptr<RoleSkill>& skill : RoleSystem::Instance().roleSkills) {
            if (skill->skillData->ID == id) return skill;
        }
        throw std::runtime_error("no such skill");
    }

    // The returned reference stays good after the local pointer is gone, because RoleSystem's list
    // and curSkinSkill hold the skill as well.
    static RoleSkill& Wear(int id) {
        const Ptr<RoleSkill> skill = Find(id);
        BattleMediation::role->SkillCtrl->curSkinSkill = skill;
        return *skill;
    }

    static BattleRoleDataCtrl& Data() { return *BattleMediation::role->DataCtrl; }

    Testing::BattleWorld world;
};

TEST_F(SkinSkillsTest, GoldArmourDoublesTheBaseFiguresForItsDurationAndARestartUndoesIt) {
    RoleSkill& skill = Wear(kGoldArmour);
    const int maxHp = Data().defaultData.r_maxHp;
    skill.Use();
    EXPECT_EQ(Data().defaultData.r_maxHp, 2 * maxHp);
    EXPECT_TRUE(skill.isCooling) << "it counts as cooling while it lasts";
    ASSERT_FALSE(skill.cdTT) << "the cool-down waits for the end";
    // This outlasts the armour, so the base figure is back and cdTT, empty until now, has been
    // started.
    Loop::Advance(10.5f);
    EXPECT_EQ(Data().defaultData.r_maxHp, maxHp);
    EXPECT_TRUE(skill.cdTT);

    // The first use has left the skill cooling, and a second Use would be refused without this
    // reset.
    skill.ResetRollSkill();
    skill.Use();
    ASSERT_EQ(Data().defaultData.r_maxHp, 2 * maxHp);
    // The armour is still on when the restart begins. The restart runs over several phases, so the
    // figure is read only after the last one waited for here.
    BattleFlow::Instance().RestartBattle();
    world.WaitForPhase("OnRestartDone");
    EXPECT_EQ(Data().defaultData.r_maxHp, maxHp);
}

TEST_F(SkinSkillsTest, AGoldArmourFactorOfNothingIsRefused) {
    const Ptr<RoleSkill> skill = Find(kGoldArmour);
    // The leading 0 is the factor. Taken as it stands it would multiply the maximum health down to
    // nothing.
    skill->skillUpgradData->args = "0_10";
    skill->UpdateActiveSkillLevel(1);
    // Wear finds the same object that skill points to, so the use below sees the changed level.
    Wear(kGoldArmour);
    const int maxHp = Data().defaultData.r_maxHp;
    // The refusal is reported through the log, which has to be on for ExpectedErrors to collect
    // it.
    GameLog::SetEnable(true);
    Testing::ExpectedErrors errors;
    skill->Use();
    EXPECT_EQ(errors.Take().size(), 1u);
    EXPECT_EQ(Data().defaultData.r_maxHp, maxHp);
    EXPECT_FALSE(skill->isCooling);
}

TEST_F(SkinSkillsTest, TimePauseSlowsTheGameToAFifthAndAPauseMenuKeepsItFrozenPastItsEnd) {
    RoleSkill& skill = Wear(kTimePause);
    skill.Use();
    EXPECT_FLOAT_EQ(TimeUtil::TimeScale(), 0.2f);
    EXPECT_TRUE(RoleSkill_SkinSkill_TimePause::isTimePause);

    // At a fifth of the speed these 4 s are only 0.8 s of game time, and the menu then adds none.
    // The pause can therefore be over after 6 s only if it counts real ones.
    Loop::Advance(4);
    BattleFlow::Instance().Pause();
    Loop::Advance(2);
    EXPECT_FALSE(RoleSkill_SkinSkill_TimePause::isTimePause) << "the pause lasts real seconds";
    EXPECT_FLOAT_EQ(TimeUtil::TimeScale(), 0) << "the menu keeps the game stopped";
    EXPECT_TRUE(skill.cdTT);

    BattleFlow::Instance().UnPause();
    // The scale goes to 1, not back to the 0.2 that held when the menu opened, because the pause
    // ended under the menu.
    Loop::Step();
    EXPECT_FLOAT_EQ(TimeUtil::TimeScale(), 1);
    skill.Use();
    EXPECT_FALSE(RoleSkill_SkinSkill_TimePause::isTimePause) << "cooling";
}

}  // namespace
}  // namespace Game

namespace Game {
namespace {

constexpr int kFatty = 19;
// The id of a buff, unlike kFatty, which is the id of a skill.
constexpr int kBloodthirst = 2105;

class SkinSkillHitsTest : public testing::Test {
protected:
    SkinSkillHitsTest() {
        world.SetNodes(Testing::BattleWorld::kThreeZombies);
        world.Begin();
        zombies = Testing::BattleWorld::WaitForMonsters(3);
        BattleMediation::role->ViewCtrl->SetPosition(Vector3(0, 0.1f, 20), Vector3(0, 180, 0));
        Loop::Advance(0.1f);
        // The maximum is set along with the current health, so that a share of either is the same
        // round number: 0.3 takes 300.
        for (const Ptr<FrameMonster>& zombie : zombies)
            zombie->RunData->maxHp = zombie->RunData->curHp = 1000;
    }

    Testing::BattleWorld world;
    std::vector<Ptr<FrameMonster>> zombies;
};

TEST_F(SkinSkillHitsTest, AWaveTakesTheShareOfTheMonstersRankAndHalfOfItFromABoss) {
    for (const Ptr<RoleSkill>& skill : RoleSystem::Instance().roleSkills) {
        if (skill->skillData->ID != kFatty) continue;
        // One wave half a second after use: the shares for S, A, B and C are 0.1, 0.2, 0.3 and 0.4.
        skill->skillUpgradData->args = "Explosion_Mechanisms_8_0.05_1_0.5_0.1_0.2_0.3_0.4";
        skill->UpdateActiveSkillLevel(1);
        BattleMediation::role->SkillCtrl->curSkinSkill = skill;
    }
    // The rank is written through the first zombie alone, yet the second is expected to lose the
    // share of B too, so the test relies on both having it. Only the boss flag sets them apart:
    // 300 against 150.
    zombies[0]->RunData->monsterBaseData->level = MonsterLevel::B;
    zombies[0]->MonsterInfo->isBoss = true;
    BattleMediation::role->SkillCtrl->curSkinSkill->Use();
    Loop::Advance(0.6f);
    EXPECT_FLOAT_EQ(zombies[0]->RunData->curHp, 1000 - 150) << "a boss takes half";
    EXPECT_FLOAT_EQ(zombies[1]->RunData->curHp, 1000 - 300);
    EXPECT_TRUE(BattleMediation::role->SkillCtrl->curSkinSkill->cdTT) << "cooling after the last wave";

    {
        const Vector3 from = BattleMediation::role->ViewCtrl->Owner().Position();
        const Vector3 to = zombies[1]->location()->Position();
        // The x difference comes first because a yaw of 0 looks along +z: a target at dx 0, dz -8
        // gives 180 degrees, one at dx 5, dz 0 gives 90.
        const float yaw = glm::degrees(std::atan2(to.x - from.x, to.z - from.z));
        BattleMediation::role->ViewCtrl->SetPosition(from, Vector3(0, yaw, 0));
        Loop::Step();
    }
    Testing::SaveScreenshot(Paths::ProgramDir() / "../screenshots" / "fat_skin_splashes.png");
    std::vector<Vector3> splashes;
    for (const Ref<SceneObject>& child : CommonSceneObjects::Instance().MTempMemoryTrans()->Children()) {
        // Inactive children are passed over, since they show no splash now. The prefix match lets
        // through names that carry a suffix.
        if (child->IsActive() && child->Name().starts_with("Particle_SkinSkill_Fatty")) {
            splashes.push_back(child->Position());
        }
    }
    ASSERT_FALSE(splashes.empty());
    for (const Ptr<FrameMonster>& zombie : zombies) {
        // An unhurt monster was not reached by the wave and has no splash to look for.
        if (zombie->RunData->curHp >= 1000) continue;
        const Vector3 dropPoint = zombie->View->MonoComponent->dropFromPoint->Position();
        EXPECT_TRUE(std::ranges::any_of(splashes, [&](Vector3 at) { return glm::distance(at, dropPoint) < 0.01f; }))
            << "each splash plays where the monster's drops come from";
    }
}

TEST_F(SkinSkillHitsTest, BlackAdamsBlastLandsWhereTheCameraLooksAndTakesTheShareOfTheRank) {
    constexpr int kBlackAdam = 14;
    for (const Ptr<RoleSkill>& skill : RoleSystem::Instance().roleSkills) {
        if (skill->skillData->ID != kBlackAdam) continue;
        // A blast wide enough to reach from 15 units ahead of the camera, which looks away from the zombies.
        skill->skillUpgradData->args = "Explosion_Mechanisms_30_0.1_0.2_0.3_0.4";
        skill->UpdateActiveSkillLevel(1);
        BattleMediation::role->SkillCtrl->curSkinSkill = skill;
    }
    zombies[0]->RunData->monsterBaseData->level = MonsterLevel::B;
    zombies[0]->MonsterInfo->isBoss = true;
    BattleMediation::role->SkillCtrl->curSkinSkill->Use();
    EXPECT_TRUE(BattleMediation::role->SkillCtrl->curSkinSkill->isCooling) << "it cools from its use";
    // The blast needs between 0.4 and 0.8 s to land, so health is checked once on each side of
    // that moment.
    Loop::Advance(0.4f);
    EXPECT_FLOAT_EQ(zombies[1]->RunData->curHp, 1000) << "still in flight";
    Loop::Advance(0.4f);
    EXPECT_FLOAT_EQ(zombies[0]->RunData->curHp, 1000 - 150);
    EXPECT_FLOAT_EQ(zombies[1]->RunData->curHp, 1000 - 300);
}

TEST_F(SkinSkillHitsTest, BloodthirstHealsAShareOfAWeaponsHitAndNothingOfAMonsters) {
    BattleRole& role = *BattleMediation::role;
    // Health is taken off first, since a role at its maximum would have no room for the healing to
    // show.
    role.DataCtrl->ChangeCurHp(ChangeDataType::Cut, false, 200);
    const int before = role.DataCtrl->curHp;
    const Ptr<Buff> buff = role.buffCtrl->AddBuff(kBloodthirst, &role);
    // The buff is called through its listener interface, so both hits are only described to it and
    // no zombie has to be struck.
    auto* listener = dynamic_cast<IMonsterAddStateListener*>(buff.Get());
    ASSERT_TRUE(listener);

    const Ref<Weapon4Battle> weapon = role.EquipmentCtrl->currentWeapon.Get();
    const auto hit = DamageInfo::CreateDamageInfo<DamageInfo_Normal>(weapon.Get(), nullptr, DamageType::Weapon,
                                                                     "Pistol", 99, Vector3(0), 0);
    listener->OnMonsterAddState(*zombies[0], MonsterState::Hurt, {hit});
    // The hit of 99 gives back 19, a little under a fifth of it.
    EXPECT_EQ(role.DataCtrl->curHp, before + 19);

    // The same zombie is hurt for the same 99; what differs is that the blow comes from a monster
    // and is not of the weapon type.
    const auto bite = DamageInfo::CreateDamageInfo<DamageInfo_Normal>(zombies[1].Get(), nullptr, DamageType::Physical,
                                                                      "Melee", 99, Vector3(0), 0);
    listener->OnMonsterAddState(*zombies[0], MonsterState::Hurt, {bite});
    EXPECT_EQ(role.DataCtrl->curHp, before + 19);
}

}  // namespace
}  // namespace Game
