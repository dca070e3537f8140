/*
 * Puts monsters of ten kinds into a running battle world and checks how they fight freely and how
 * single skills behave. The parameterized suite places one monster in a level node, lets its own
 * decisions drive it for up to twelve simulated seconds and gathers the skill ids it used, then
 * sees it killed and recycled. The second fixture allocates its monster directly, pauses its
 * decisions after the birth and starts one skill at a time by hand. Both share the role, the
 * monster controller and the effect pools, and they read results from the live objects after
 * moving the loop forward.
 */
#include <gmock/gmock.h>

#include <set>

#include "engine/base/random.h"
#include "engine/core/loop.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/resources/effects/scene_effect.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/cameras/environment_camera.h"
#include "game/battle/controllers/battle_monster_ctrl.h"
#include "game/battle/level/level_text.h"
#include "game/battle/level/monster_info.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/game_monster_component.h"
#include "game/monsters/modules/game_monster_modules.h"
#include "game/monsters/monster_shadow.h"
#include "game/monsters/skills/monster_skill_effect.h"
#include "game/monsters/skills/monster_skill_effect_kinds.h"
#include "game/monsters/skills/skill.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_data_ctrl.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/role/damage/damage_info.h"
#include "game/role/damage/damage_kinds.h"
#include "game/support/battle_world.h"

// The kinds that carry the later skills, each alone against the role, on the packed rows, bodies and trees.

namespace Game {
namespace {

using Testing::BattleWorld;

// One monster to fight: the model's name as the level text spells it, and the id of its data row.
// The two are joined into the test's name as well, Centurion and 701 giving Centurion701, so each
// pair must be unique and made of letters and digits.
struct KindCase {
    std::string model;
    int dataId = 0;
};

// Builds the level text for two nodes. The first holds a single wave with one monster and ends
// when everything is killed. The second asks for 600 seconds of survival, far longer than the test
// simulates, so the level still has an open task when the monster dies. The model is pasted in
// unescaped and must not contain a quote.
std::string OneOf(const KindCase& kind) {
    return R"([{"taskInfos": [{"condition": "KillAllMonster"}],
        "monsterWaveDatas": [{"wave": 0, "monsterWaveEndObj": [{"endConditon": "MWED_RemainNMonster", "args": "0"}],
        "monsters": [{"UID": 1, "model": ")" +
           kind.model + R"(", "dataId": )" + std::to_string(kind.dataId) +
           R"(, "pos": "0_0_9", "angle": "0_180_0"}]}]},
        {"taskInfos": [{"condition": "LiveNSecond", "args": "600"}]}])";
}

// Starts a fresh battle for each kind. The nodes have to be set before Begin, which is what brings
// the level's monster in.
class ChapterTwoKindTest : public testing::TestWithParam<KindCase> {
protected:
    ChapterTwoKindTest() {
        world.SetNodes(OneOf(GetParam()));
        world.Begin();
        // With its back to the monster, so that it does not shoot it down first.
        Testing::BattleWorld::TurnRoleAway();
    }

    BattleWorld world;
};

TEST_P(ChapterTwoKindTest, ItFightsTheRoleWithItsSkillsAndGoesWhenKilled) {
    const Ptr<FrameMonster> monster = BattleWorld::WaitForMonsters(1).front();
    EXPECT_EQ(EnumName(monster->MonsterInfo->model), GetParam().model);
    EXPECT_FALSE(monster->Skill->skills.empty());

    // A set, because the same id is seen on many frames in a row and only the variety matters.
    std::set<int> used;
    // 720 frames of a sixtieth of a second make 12 seconds. The loop ends sooner if the monster
    // dies in the fight.
    for (int frame = 0; frame < 60 * 12 && monster->IsLiving(); ++frame) {
        Loop::Advance(1.0f / 60);
        // An id of 0 stands for no skill used so far, so it must not count as a used one.
        if (monster->Skill->lastSkillId != 0) used.insert(monster->Skill->lastSkillId);
    }
    EXPECT_FALSE(used.empty()) << "no skill was used";

    // The fight may already have ended its life, and then only the recycling is left to wait for.
    if (monster->IsLiving()) BattleWorld::Kill(*monster);
    BattleWorld::WaitUntil([&] { return monster->State->ContainsState(MonsterState::Recycled); }, "the recycling");
    // One more second runs with the monster recycled, so that work still pending on it would come
    // up inside this test.
    Loop::Advance(1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ChapterTwoKindTest,
                         testing::Values(KindCase{"Centurion", 701}, KindCase{"Raider", 711}, KindCase{"Buster", 721},
                                         KindCase{"Succubus", 731}, KindCase{"SwallowDeal", 741},
                                         KindCase{"GiantSlime", 751}, KindCase{"Slime1", 752},
                                         KindCase{"CorruptChief", 761}, KindCase{"Zombie2", 771},
                                         KindCase{"TankDeal", 402}),
                         [](const testing::TestParamInfo<KindCase>& info) {
                             return info.param.model + std::to_string(info.param.dataId);
                         });

}  // namespace
}  // namespace Game

namespace Game {
namespace {

/// One monster of a kind, standing still 8 units before the role with its decisions off, so that the test uses its
/// skills by hand.
class KindSkillTest : public testing::Test {
protected:
    // Opens a battle whose nodes bring no monsters of their own and merely last 600 seconds, so
    // the monster allocated here is the one that acts. Each test calls it first, because SkillOf
    // and Use read the monster it stores.
    void Spawn(const std::string& model, int dataId) {
        world.SetNodes(R"([{"taskInfos": [{"condition": "LiveNSecond", "args": "600"}]},
                           {"taskInfos": [{"condition": "LiveNSecond", "args": "600"}]}])");
        world.Begin();
        Testing::BattleWorld::TurnRoleAway();
        monster = Another(model, dataId, Vector3(0, 0, 8));
        // Only the monster under test is given the role as its target here. Others that a test
        // adds through Another do not get this step.
        monster->Battle->targetDamagable = BattleMediation::role->ViewCtrl;
    }

    /// Born and standing still.
    Ptr<FrameMonster> Another(const std::string& model, int dataId, Vector3 position) {
        const Ptr<MonsterInfo> info = New<MonsterInfo>();
        // Counts up from 1 within a test, so that several monsters in one battle never share a
        // UID.
        info->UID = ++uid_;
        info->model = ParseEnum<MonsterModel>(model).value();
        info->dataId = dataId;
        info->pos = LevelText::FromVector(position);
        info->angle = LevelText::FromVector(Vector3(0, 180, 0));
        // Called after the model, the row id and the place are filled in.
        info->InitBT();
        Ptr<FrameMonster> other;
        // The monster arrives through a callback, possibly some frames later. The callback writes
        // to a local variable by reference, so this method has to stay in the wait below until it
        // has answered.
        FrameMonster::Allocate(info, Bind(listener_, [&other](Ptr<FrameMonster> arrived) { other = arrived; }));
        BattleWorld::WaitUntil([&] { return static_cast<bool>(other); }, "the monster");
        // The birth is started by hand and then waited out. Only after that are the decisions
        // paused, so the caller receives a monster that is past its Born state.
        other->Ctrl->OnBron();
        BattleWorld::WaitUntil([&] { return !other->State->ContainsState(MonsterState::Born); }, "the birth");
        other->Dicision->Pause();
        return other;
    }

    // Searches the skills the monster really carries. An id its data does not give yields null,
    // which is why the tests assert on the result before they use it.
    Ptr<Skill> SkillOf(int id) const {
        for (const Ptr<Skill>& skill : monster->Skill->skills) {
            if (skill->id == id) return skill;
        }
        return nullptr;
    }

    // Makes the skill the current one before starting it, as a choice by the monster itself would.
    // It neither asks useCondition nor clears cooling, so a test that uses a skill a second time
    // resets cooling first.
    void Use(Skill& skill) const {
        monster->Skill->curSkill = &skill;
        skill.Use();
    }

    // Counts the effects of one name that are in play at this moment: the tests expect 1 after a
    // release and 0 once the skill has ended or been broken.
    static size_t Out(const std::string& effect) {
        return PoolableUtil::GetPoolList<MonsterSkillEffect>(effect).size();
    }

    // Declared first and therefore destroyed last, after the monster and the listener have been
    // let go of.
    BattleWorld world;
    Ptr<FrameMonster> monster;

private:
    // The object that the allocation callbacks are bound to. It lives as long as the test does.
    const Ptr<Object> listener_ = New<Object>();
    int uid_ = 0;
};

constexpr int kSwallowShock = 8141;

TEST_F(KindSkillTest, TheGluttonsBeamStartsAMomentAfterTheReleaseAndABreakBeforeThenLeavesNone) {
    Spawn("SwallowDeal", 741);
    // Half health leaves room for the heal to show, since the check after the charge wants more
    // than this half.
    monster->RunData->curHp = monster->RunData->maxHp * 0.5f;
    const Ptr<Skill> skill = SkillOf(kSwallowShock);
    ASSERT_TRUE(skill);
    skill->cooling = false;
    EXPECT_TRUE(skill->useCondition());

    // The charge heals it, once a second.
    Use(*skill);
    // The mouth appears at the release, so its presence marks the moment from which the beam's
    // delay is measured.
    BattleWorld::WaitUntil([&] { return Out("Skill_SwallowMouth") == 1; }, "the release");
    EXPECT_GT(monster->RunData->curHp, monster->RunData->maxHp * 0.5f);
    EXPECT_EQ(Out("Particle_JTEM_GuangZhu"), 0u);
    // The beam is absent at the release and must be out 0.45 seconds later.
    Loop::Advance(0.45f);
    EXPECT_EQ(Out("Particle_JTEM_GuangZhu"), 1u);
    BattleWorld::WaitUntil([&] { return !skill->IsRunning(); }, "the end of the use");
    EXPECT_EQ(Out("Particle_JTEM_GuangZhu") + Out("Skill_SwallowMouth"), 0u);

    skill->cooling = false;
    Use(*skill);
    BattleWorld::WaitUntil([&] { return Out("Skill_SwallowMouth") == 1; }, "the second release");
    // Broken right at the release, before the beam is due. The full second that follows is longer
    // than the delay, so a beam still scheduled would be seen.
    skill->Break();
    Loop::Advance(1);
    EXPECT_EQ(Out("Particle_JTEM_GuangZhu") + Out("Skill_SwallowMouth"), 0u);
}

constexpr int kSlimes = 8151;

TEST_F(KindSkillTest, SlimesLandAroundTheirMotherAndDieWithHerSkillUnlessTheyLiveForAnotherAlready) {
    Spawn("GiantSlime", 751);
    const Ptr<Skill> skill = SkillOf(kSlimes);
    ASSERT_TRUE(skill);
    Use(*skill);
    // A reference to the controller's live list, so its size changes while the loop runs.
    const BattleMonsterCtrl::Monsters& summoned = BattleMonsterCtrl::Instance().summonMonsters;
    BattleWorld::WaitUntil([&] { return summoned.size() == 3; }, "the slimes");
    // The slimes are listed while they are still being born, and their places mean nothing until
    // each has left that state.
    BattleWorld::WaitUntil(
        [&] {
            return std::ranges::none_of(summoned, [](const Ptr<FrameMonster>& slime) {
                return slime->State->ContainsState(MonsterState::Born);
            });
        },
        "the landings");
    const Vector3 mother = monster->View->Transform()->Position();
    for (const Ptr<FrameMonster>& slime : summoned) {
        Vector3 way = slime->View->Transform()->Position() - mother;
        // Height is dropped, so only the distance over the ground counts. The ring runs from 3 to
        // 6 with 0.3 of slack: a slime 6.2 away passes, one at 6.4 fails.
        way.y = 0;
        EXPECT_GE(glm::length(way), 3 - 0.3f);
        EXPECT_LE(glm::length(way), 6 + 0.3f);
    }
    // A copy that owns its slimes. The controller's list may change once one of them dies, while
    // the indices 0 to 2 have to go on meaning the same monsters.
    const std::vector<Ptr<FrameMonster>> slimes = summoned;

    // One dies and comes back from the cache for another record.
    BattleWorld::Kill(*slimes[0]);
    BattleWorld::WaitUntil([&] { return slimes[0]->State->ContainsState(MonsterState::Recycled); }, "its recycling");
    const Ptr<MonsterInfo> info = New<MonsterInfo>();
    info->InitOnSummon(752, MonsterModel::Slime1, Vector3(4, 0, 4));
    Ptr<FrameMonster> again;
    FrameMonster::Allocate(info, Bind(monster, [&again](Ptr<FrameMonster> arrived) { again = arrived; }));
    BattleWorld::WaitUntil([&] { return static_cast<bool>(again); }, "a slime from the cache");
    // The rest of the test only means something if the cache hands back the very object that the
    // skill summoned before.
    ASSERT_EQ(again, slimes[0]);
    // The reused object takes on its new record first and is born after that.
    again->ReInit(info);
    again->Ctrl->OnBron();
    BattleWorld::WaitUntil([&] { return again->IsLiving(); }, "its new life");

    // The skill's end takes its slimes with it. One of the three objects now lives for another
    // record, so matching by pointer alone would wrongly kill it too.
    skill->Dispose();
    EXPECT_TRUE(again->IsLiving());
    EXPECT_FALSE(slimes[1]->IsLiving());
    EXPECT_FALSE(slimes[2]->IsLiving());
}

constexpr int kSituJump = 8175;
constexpr int kAimingFire = 8111;

TEST_F(KindSkillTest, AJumpBrokenOffInTheAirLandsAndItsShadowComesBack) {
    Spawn("Zombie2", 771);
    const Ref<SceneObject> body = monster->View->Transform();
    const Ref<MeshRenderer> shadow =
        monster->View->MonoComponent.As<GameMonsterComponent>()->monsterShadow->Owner().GetComponent<MeshRenderer>();
    const Ptr<Skill> skill = SkillOf(kSituJump);
    ASSERT_TRUE(skill);
    Use(*skill);
    // Above half a unit the body is clearly in the air, so the break comes in mid-jump.
    BattleWorld::WaitUntil([&] { return body->Position().y > 0.5f; }, "the jump");
    skill->Break();
    EXPECT_TRUE(skill->cooling);
    // Gives the body time to come down after the skill is already over.
    Loop::Advance(1.5f);
    EXPECT_NEAR(body->Position().y, 0, 0.05f) << "it comes down all the same";
    // The shadow counts as back once the _Alpha of its own material is above 1.
    EXPECT_GT(shadow->OwnMaterial().GetFloat("_Alpha"), 1);
}

TEST_F(KindSkillTest, AnAimBrokenOffLetsTheBodyGoAndLeavesNoLine) {
    Spawn("Raider", 711);
    const Ptr<Skill> skill = SkillOf(kAimingFire);
    ASSERT_TRUE(skill);
    Use(*skill);
    // Far enough into the aim for its line to be out.
    Loop::Advance(0.8f);
    EXPECT_EQ(PoolableUtil::GetPoolList<SceneEffect>("Particle_MiaoZhunXian").size(), 1u);
    // Both the line and the point must be gone at once, as no frame runs between the break and the
    // checks.
    skill->Break();
    EXPECT_TRUE(PoolableUtil::GetPoolList<SceneEffect>("Particle_MiaoZhunXian").empty());
    EXPECT_TRUE(PoolableUtil::GetPoolList<SceneEffect>("Particle_MiaoZhunPoint").empty());
    // Another aim starts from a body that is free again.
    skill->cooling = false;
    Use(*skill);
    Loop::Advance(0.8f);
    EXPECT_EQ(PoolableUtil::GetPoolList<SceneEffect>("Particle_MiaoZhunXian").size(), 1u);
}

constexpr int kDash = 8121;

TEST_F(KindSkillTest, TheBustersDashCoversTheWayToTheRoleAlongTheGroundAndHurtsItOnce) {
    Spawn("Buster", 721);
    const Ref<SceneObject> body = monster->View->Transform();
    const Vector3 start = body->Position();
    // Taken before the dash, because the blow is recognised by the armour that is missing
    // afterwards.
    const int armour = BattleMediation::role->DataCtrl->CurArmor;
    const Ptr<Skill> skill = SkillOf(kDash);
    ASSERT_TRUE(skill);
    Use(*skill);
    BattleWorld::WaitUntil([&] { return !skill->IsRunning(); }, "the end of the dash");
    // Measured over the ground with both heights set to 0. The run starts 8 units from the role,
    // so ending at 1.5 would count as 6.5 and pass.
    const float way = glm::distance(Vector3(start.x, 0, start.z), Vector3(body->Position().x, 0, body->Position().z));
    EXPECT_GT(way, 6) << "it ran up to the role";
    EXPECT_LT(BattleMediation::role->DataCtrl->CurArmor, armour) << "the blow took some of the armour";
}

constexpr int kShield = 8162;

TEST_F(KindSkillTest, TheChiefsShieldStandsInTheRolesLineOfFireAndBreaksTheSkillWhenShotDown) {
    Spawn("CorruptChief", 761);
    const Ptr<Skill> skill = SkillOf(kShield);
    ASSERT_TRUE(skill);
    Use(*skill);
    BattleWorld::WaitUntil([&] { return Out("Skill_ChiefShield") == 1; }, "the shield");
    const Ref<MonsterSkillEffect> shield = PoolableUtil::GetPoolList<MonsterSkillEffect>("Skill_ChiefShield")[0];
    // The shield has its own health, 0.3 of the chief's maximum: a chief with 1000 would raise one
    // of 300.
    EXPECT_FLOAT_EQ(shield.As<MSE_Shield>()->curHp, monster->RunData->maxHp * 0.3f);

    const Vector3 eye(0, 1.2f, 0);
    // Looks along the way from the role to the shield with the layers the main camera uses for
    // hits. The first thing struck takes the damage, so a body standing in front of the shield
    // would leave the shield up and fail the test.
    const std::optional<RaycastHit> hit = Physics::Raycast(eye, Normalized(shield->Owner().Position() - eye), 20,
                                                           BattleMediation::mainCamera->hitLayerMask);
    ASSERT_TRUE(hit);
    const Ref<IDamagable> struck = hit->collider->Owner().GetComponent<IDamagable>();
    ASSERT_TRUE(struck);
    struck->OnHurt(DamageInfo::CreateDamageInfo<DamageInfo_Normal>(monster, struck, DamageType::Physical, "Melee", 1e6f,
                                                                   Vector3(0, 0, 1), 0));
    Loop::Advance(0.1f);
    EXPECT_EQ(Out("Skill_ChiefShield"), 0u);
    // Losing the shield ends the skill as a break does: it is cooling and no longer running.
    EXPECT_TRUE(skill->cooling);
    EXPECT_FALSE(skill->IsRunning());
}

constexpr int kRecover = 8163;

TEST_F(KindSkillTest, TheChiefHealsItsBandOutToItsReachButNeverABoss) {
    Spawn("CorruptChief", 761);
    // The chief's reach is 10.
    const Ptr<FrameMonster> atReach = Another("Zombie", 101, Vector3(0, 0, 18));
    const Ptr<FrameMonster> beyond = Another("Zombie", 101, Vector3(0, 0, 18.5f));
    // Only 3 units to the side, well within reach, so distance cannot be the reason that it is
    // left out.
    const Ptr<FrameMonster> boss = Another("Zombie", 101, Vector3(3, 0, 8));
    boss->MonsterInfo->isBoss = true;
    // Filled by hand, since these monsters came from Another and not from a wave. The chief is in
    // the list too, which lets it heal itself.
    BattleMonsterCtrl::Instance().curNodeMonsters = {monster, atReach, beyond, boss};
    // The chief is left at full health on purpose, to show that its own heal stops at the maximum.
    for (const Ptr<FrameMonster>& each : {atReach, beyond, boss})
        each->RunData->curHp = each->RunData->maxHp * 0.5f;
    // Exactly at its reach, wherever the chief stands on the mesh.
    atReach->View->Transform()->SetPosition(monster->View->Transform()->Position() + Vector3(0, 0, 10));

    const Ptr<Skill> skill = SkillOf(kRecover);
    ASSERT_TRUE(skill);
    Use(*skill);
    BattleWorld::WaitUntil([&] { return !skill->IsRunning(); }, "the end of the heal");
    // The heal adds a fifth of the maximum: with 100 at most, 50 becomes 70 at the reach, while
    // the one beyond it and the boss stay at 50.
    EXPECT_FLOAT_EQ(atReach->RunData->curHp, atReach->RunData->maxHp * 0.7f);
    EXPECT_FLOAT_EQ(beyond->RunData->curHp, beyond->RunData->maxHp * 0.5f);
    EXPECT_FLOAT_EQ(boss->RunData->curHp, boss->RunData->maxHp * 0.5f);
    EXPECT_FLOAT_EQ(monster->RunData->curHp, monster->RunData->maxHp) << "itself, capped at its most";
}

constexpr int kBindingBlow = 8132;

TEST_F(KindSkillTest, EveryThirdBlowThatLandsBindsTheRoleAndAMissCountsNothing) {
    Spawn("Succubus", 731);
    const Ptr<Skill> blow = SkillOf(kBindingBlow);
    ASSERT_TRUE(blow);
    const Ref<GameMonsterBattle> battle = monster->Battle.As<GameMonsterBattle>();
    // A spot 1.2 units in front of the monster, where the blow lands. It is worked out once and
    // used for all three hits.
    const Vector3 before = monster->View->Transform()->Position() + monster->View->Transform()->Forward() * 1.2f;
    // Moves the role, clears the cooling left by the previous blow and waits until the new one is
    // over, so the counter can be read as soon as it returns.
    const auto strike = [&](Vector3 role) {
        BattleRole& hero = *BattleMediation::role;
        hero.ViewCtrl->SetPosition(Vector3(role.x, 0.1f, role.z), Vector3(0, 180, 0));
        blow->cooling = false;
        Use(*blow);
        BattleWorld::WaitUntil([&] { return !blow->IsRunning(); }, "the blow");
    };
    strike(before);
    EXPECT_EQ(battle->useMeleeSkillTimes, 1);
    // The monster stands near z 8, so the role is now some 14 units away and out of the blow's
    // reach.
    strike(Vector3(0, 0, -6));
    EXPECT_EQ(battle->useMeleeSkillTimes, 1) << "a miss";
    strike(before);
    EXPECT_EQ(battle->useMeleeSkillTimes, 2);
    EXPECT_FALSE(BattleMediation::role->ContainsState(RoleState::Imprisoned));
    // The counter goes 1, 1 after the miss, 2, and with the third hit back to 0, at which point
    // the role is bound.
    strike(before);
    EXPECT_EQ(battle->useMeleeSkillTimes, 0);
    EXPECT_TRUE(BattleMediation::role->ContainsState(RoleState::Imprisoned));
}

constexpr int kFlash = 8134;

TEST_F(KindSkillTest, AFlashLandsWithinItsBandOnTheRolesSideOfTheMonster) {
    Spawn("Succubus", 731);
    // The points drawn depend on this test's draws alone, not on those of the game's start.
    Random::Shared().Seed(1);
    const Ptr<Skill> flash = SkillOf(kFlash);
    ASSERT_TRUE(flash);
    const Ref<SceneObject> body = monster->View->Transform();
    for (int use = 0; use < 5; ++use) {
        SCOPED_TRACE(use);
        flash->cooling = false;
        // Each question draws a new point, which may fall off the walkable ground.
        bool canFlash = false;
        // The loop stops at the first yes, so the flash is used straight after the question that
        // allowed it.
        for (int question = 0; question < 100 && !canFlash; ++question)
            canFlash = flash->useCondition();
        ASSERT_TRUE(canFlash);
        // Start and direction are copied before the use, as the flash moves the body they are read
        // from.
        const Vector3 from = body->Position();
        const Vector3 toRole = Normalized(BattleMediation::role->ViewCtrl->Trans()->Position() - from);
        Use(*flash);
        // Measured as it lands: the monster may take a step towards the role before the skill ends.
        BattleWorld::WaitUntil([&] { return glm::distance(body->Position(), from) > 1; }, "the flash lands");
        const Vector3 way = body->Position() - from;
        BattleWorld::WaitUntil([&] { return !flash->IsRunning(); }, "the flash");
        // The band reaches from 4 to 7 units, with a hundredth to spare for rounding.
        EXPECT_GE(glm::length(way), 4 - 0.01f);
        EXPECT_LE(glm::length(way), 7 + 0.01f);
        // The angle to the role may be a right angle at most. With the role towards (0, 0, -1), a
        // way of (5, 0, 0) gives 0 and passes, while (3, 0, 4) gives -0.8 and fails.
        EXPECT_GE(glm::dot(Normalized(way), toRole), -0.01f);
        EXPECT_NEAR(way.y, 0, 0.1f) << "on the ground";
        // Puts the monster back, so that each of the five uses is measured from the same place.
        body->SetPosition(from);
    }
}

}  // namespace
}  // namespace Game
