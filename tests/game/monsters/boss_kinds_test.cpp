/*
 * Puts bosses and special monsters into a running battle and checks what is peculiar to each: the
 * goblin's coins, the hell dog's delayed blast, the monsters that vanish on death, and the
 * FoodKing's skills. A test spawns a monster, strikes it or uses a skill, advances the loop, and
 * then counts the pooled objects left in the scene. Monsters, coins and effects are reused from
 * pools, so many checks are about state or timers that outlive a death, a recycle or a restart.
 * Effects of one case must be cleared before the next is counted.
 */
#include <gmock/gmock.h>

#include <map>

#include "engine/core/loop.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/tasks/coroutine_manager.h"
#include "framework/resources/effects/scene_effect.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_monster_ctrl.h"
#include "game/battle/controllers/battle_value_ctrl.h"
#include "game/data/config/monster_data.h"
#include "game/data/event_id.h"
#include "game/monsters/boss_components.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/kinds/npc_klok_ctrl.h"
#include "game/monsters/monster_fixture.h"
#include "game/monsters/monster_system.h"
#include "game/monsters/skills/monster_skill_effect_kinds.h"
#include "game/monsters/skills/skill.h"
#include "game/pets/battle_pet.h"
#include "game/role/battle_role.h"
#include "game/role/buffs/buff_ctrl.h"
#include "game/role/damage/damage_info.h"
#include "game/role/damage/damage_part.h"
#include "game/scene/pickables/monster_drop_objects.h"
#include "game/startup/wz_type_util.h"
#include "game/support/battle_world.h"
#include "support/expected_errors.h"

// The packed bosses, the gold goblin, the hell dog and the raven in a battle of their own. Figures that the tests do
// not set come from the rows.

namespace Game {
namespace {

using Testing::BattleWorld;

// Ids of the packed data rows, each to be spawned with the model it belongs to.
constexpr int kFoodKing = 860;
constexpr int kRaven = 870;
constexpr int kHellDog = 880;
constexpr int kGoblin = 890;
constexpr int kMount = 910;
constexpr int kBelphegor = 930;

// Strikes the body zone through the controller, with no damage maker. Everything the controller
// does in the same call has happened on return, while delayed effects need the loop to advance.
void Hurt(FrameMonster& monster, float value) {
    const Ref<DamagePart> zone = monster.View->MonoComponent->GetDamagePart(MonsterPart::Body);
    monster.Ctrl->DoHurt(
        DamageInfo::CreateDamageInfo<DamageInfo_Normal>(nullptr, zone, DamageType::None, "", value, Vector3(0), 0),
        zone);
}

// The list is asked for by pool name, and recycled objects are no longer in it, so an empty result
// means that none is left in the scene.
template <class T = SceneEffect>
std::vector<Ref<T>> Out(std::string_view name) {
    return PoolableUtil::GetPoolList<T>(name);
}

/// The gold of the coins of that name lying in the scene.
int CoinGold(std::string_view name) {
    int gold = 0;
    for (const Ref<SceneEffect>& coin : Out(name))
        gold += coin.As<KlokDrop>()->gold;
    return gold;
}

/// One hit zone of an agent: it passes its hits on.
class Zone final : public Component, public IDamagable {
public:
    Ref<IAgent> agent() const override { return owner->agent(); }
    Ref<IBuffer> buffer() const override { return nullptr; }
    const IDamageReduction* damageReduction() const override { return nullptr; }
    // The method is const but the interface hands out a mutable reference, hence the cast.
    Ref<SceneObject> Trans() const override { return const_cast<SceneObject*>(&Owner()); }
    // Only this query allows for an absent owner. The others go straight through it, so the owner
    // must be set before a hit arrives.
    bool canHurt() const override { return owner && owner->canHurt(); }
    void OnHurt(Ptr<DamageInfo> damageInfo) override { owner->OnHurt(damageInfo); }
    void OnExplosionHurt(Ptr<DamageInfo> damageInfo) override { owner->OnExplosionHurt(damageInfo); }

    // Zones of one agent share this dummy, so they all report the same agent and their hits gather
    // in one list.
    Ref<Testing::TargetDummy> owner;
};

class BossKindsTest : public testing::Test {
protected:
    BossKindsTest() {
        world.SetNodes(Testing::BattleWorld::kQuietNode);
        world.Begin();
        Testing::BattleWorld::TurnRoleAway();
    }

    /// Born, and standing ready.
    Ptr<FrameMonster> Spawn(MonsterModel model, int dataId, Vector3 position = Vector3(0, 0, 10)) {
        return world.SpawnMonster(model, dataId, position, ++uid_);
    }

    static int KlokGold() { return BattleValueCtrl::Instance().data->klokGold; }

    BattleWorld world;

private:
    // Raised before each use, so the first monster gets 101 and no two of one test share an id.
    int uid_ = 100;
};

// The gold goblin

TEST_F(BossKindsTest, AGoblinsFirstHitPaysUpToATenthAndEveryStepOfHealthItCrosses) {
    struct Case {
        float hit;
        int paid;
        int firstCoin;
        int stepCoins;
    };
    // Half a gold a point of a health of 1000: the first hit pays at most 50, and each tenth lost pays 50.
    for (const Case& each : {Case{50, 25, 25, 0}, Case{400, 250, 50, 200}}) {
        SCOPED_TRACE(each.hit);
        const Ptr<FrameMonster> goblin = Spawn(MonsterModel::NPC_Klok, kGoblin);
        ASSERT_FLOAT_EQ(goblin->RunData->maxHp, 1000);
        const int before = KlokGold();
        Hurt(*goblin, each.hit);
        EXPECT_EQ(KlokGold() - before, each.paid) << "the gold counts at once";
        EXPECT_TRUE(Out("Particle_KlokDrop1").empty()) << "the coins fall a moment later";

        Loop::Advance(0.3f);
        EXPECT_EQ(CoinGold("Particle_KlokDrop1"), each.firstCoin);
        EXPECT_EQ(CoinGold("Particle_KlokDrop2"), each.stepCoins);
        // Each step crossed drops a coin of its own worth 50, so 200 gold lie there as four coins.
        EXPECT_EQ(Out("Particle_KlokDrop2").size(), static_cast<size_t>(each.stepCoins / 50));
        // The restart takes the coins away and the recycle ends this life, so the next case starts
        // with an empty scene and full health.
        goblin->Ctrl->OnReStart();
        goblin->Recycle2Cache();
    }
}

TEST_F(BossKindsTest, AGoblinsDeathPaysItsGoldAtOnceAndDropsItsCoinsApartAfterItsDelay) {
    const Ptr<FrameMonster> goblin = Spawn(MonsterModel::NPC_Klok, kGoblin);
    const MonsterData& row = *goblin->RunData->monsterData;
    // The figures below are worked out from these two values, so a changed row should stop the
    // test here.
    ASSERT_EQ(row.args, "0.5_4");
    ASSERT_EQ(row.demonGold, 102);
    Hurt(*goblin, 1e6f);
    // The first hit's cap and all ten steps.
    const int paidForHurt = 50 + 10 * 50;
    EXPECT_EQ(KlokGold(), paidForHurt);

    // The two advances stand on either side of the delay, 1.15 s just before the 1.2 s and 1.25 s
    // just after.
    Loop::Advance(1.15f);
    EXPECT_EQ(KlokGold(), paidForHurt);
    EXPECT_TRUE(Out("Particle_KlokDrop3").empty());
    Loop::Advance(0.1f);
    EXPECT_EQ(KlokGold(), paidForHurt + 102) << "the whole gold of the death, 1.2 s after it";
    const size_t first = Out("Particle_KlokDrop3").size();
    EXPECT_LE(first, 1u);
    Loop::Advance(0.5f);
    EXPECT_EQ(Out("Particle_KlokDrop3").size(), 4u) << "one coin each tenth of a second";
    // Each of the four coins holds 102 / 4 = 25 in whole gold. The 2 left over are in no coin,
    // though the total paid above includes them.
    EXPECT_EQ(CoinGold("Particle_KlokDrop3"), 100) << "102 shared among four, in whole gold";
}

TEST_F(BossKindsTest, AReusedGoblinPaysItsStepsAgainAndARestartTakesEveryCoinPendingOrNot) {
    const Ptr<FrameMonster> goblin = Spawn(MonsterModel::NPC_Klok, kGoblin);
    Hurt(*goblin, 400);
    Loop::Advance(0.3f);
    goblin->Recycle2Cache();

    const Ptr<FrameMonster> again = Spawn(MonsterModel::NPC_Klok, kGoblin);
    // The pool gives back the same object, so marks for steps already paid would carry over unless
    // the new life clears them.
    ASSERT_EQ(again, goblin);
    const int before = KlokGold();
    Hurt(*again, 400);
    EXPECT_EQ(KlokGold() - before, 250) << "its new life pays the same steps";

    // Coins on the ground and coins still to fall are all gone.
    again->Ctrl->OnReStart();
    EXPECT_TRUE(Out("Particle_KlokDrop1").empty());
    EXPECT_TRUE(Out("Particle_KlokDrop2").empty());
    // The first test sees the coins fall within 0.3 s, so two seconds are ample for a pending one
    // to show itself.
    Loop::Advance(2);
    EXPECT_TRUE(Out("Particle_KlokDrop1").empty());
    EXPECT_TRUE(Out("Particle_KlokDrop2").empty());

    // Nor do the death coins of a goblin killed before the restart fall after it.
    Hurt(*again, 1e6f);
    again->Ctrl->OnReStart();
    Loop::Advance(2);
    EXPECT_TRUE(Out("Particle_KlokDrop3").empty());
}

TEST_F(BossKindsTest, AGoblinTurnedToGoldTakesNoHurtAndPaysNothing) {
    const Ptr<FrameMonster> goblin = Spawn(MonsterModel::NPC_Klok, kGoblin);
    goblin->Ctrl.As<NPC_KlokCtrl>()->isGold = true;
    Hurt(*goblin, 400);
    // Full health shows that the hit itself was refused, not merely its payment.
    EXPECT_FLOAT_EQ(goblin->RunData->curHp, goblin->RunData->maxHp);
    EXPECT_EQ(KlokGold(), 0);
    goblin->Recycle2Cache();
    EXPECT_FALSE(goblin->Ctrl.As<NPC_KlokCtrl>()->isGold) << "a new life can be hurt";
}

// A goblin is none of the node's monsters to kill, so that the last node does not count as won, and the role as out of
// harm's way, while one of them still fights.
TEST(GoblinCountTest, AGoblinsDeathLeavesTheNodesMonstersToKillAlone) {
    BattleWorld world;
    world.SetNodes(R"([{"taskInfos": [{"condition": "KillAllMonster"}],
        "monsterWaveDatas": [{"wave": 0, "monsterWaveEndObj": [{"endConditon": "MWED_RemainNMonster", "args": "0"}],
            "monsters": [{"UID": 1, "model": "Zombie", "dataId": 101, "pos": "0_0_24", "angle": "0_180_0"}]}]}])");
    world.Begin();
    BattleWorld::TurnRoleAway();
    // The waiting zombie is the one monster counted, and the count must still be 1 after the
    // goblin's death.
    ASSERT_EQ(BattleMonsterCtrl::Instance().leftMonsterCount, 1);

    const Ptr<FrameMonster> goblin = world.SpawnMonster(MonsterModel::NPC_Klok, kGoblin, Vector3(0, 0, 10), 50);
    BattleWorld::Kill(*goblin);
    Loop::Advance(0.1f);
    // Confirms that the goblin did die, as an unchanged count would otherwise prove nothing.
    ASSERT_TRUE(goblin->State->ContainsState(MonsterState::Death));
    EXPECT_EQ(BattleMonsterCtrl::Instance().leftMonsterCount, 1);
}

// The hell dog and the raven

TEST_F(BossKindsTest, AHellDogBlowsUpATenthAfterItsDeathHurtingEachAgentAroundItOnce) {
    const Ptr<FrameMonster> dog = Spawn(MonsterModel::HellDog, kHellDog, Vector3(10, 0, 10));
    // Two zones of one agent beside the dog, another that leaves before the blast, and one out of reach.
    const auto agent = [](Vector3 position, int zones) {
        const Ref<SceneObject> object = SceneObject::Create("Agent");
        object->SetPosition(position);
        const Ref<Testing::TargetDummy> dummy = object->AddComponent<Testing::TargetDummy>();
        for (int zone = 0; zone < zones; ++zone) {
            const Ref<SceneObject> part = SceneObject::Create("Zone");
            part->SetParent(object);
            part->SetLayer(Layers::IndexOf("Player"));
            part->SetLocalPosition(Vector3(0, 0.5f * static_cast<float>(zone), 0));
            part->AddComponent<SphereCollider>()->SetRadius(0.3f);
            part->AddComponent<Zone>()->owner = dummy;
        }
        return dummy;
    };
    const Ref<Testing::TargetDummy> near = agent(Vector3(11, 0.5f, 10), 2);
    const Ref<Testing::TargetDummy> leaving = agent(Vector3(9, 0.5f, 10), 1);
    const Ref<Testing::TargetDummy> far = agent(Vector3(10, 0.5f, 20), 1);
    Loop::Step();

    Hurt(*dog, 1e6f);
    // The killing blow only starts the delay, and the death state comes with the blast.
    EXPECT_FALSE(dog->State->ContainsState(MonsterState::Death));
    // Destroyed between the blow and the blast, so the blast must cope with an agent that was in
    // reach when the dog was struck.
    leaving->Owner().DestroyNow();
    // 0.05 s is before the blast and 0.15 s after it, on either side of the tenth of a second.
    Loop::Advance(0.05f);
    EXPECT_TRUE(near->hits.empty());
    Loop::Advance(0.1f);
    ASSERT_EQ(near->hits.size(), 1u);
    EXPECT_TRUE(far->hits.empty());
    EXPECT_TRUE(dog->State->ContainsState(MonsterState::Death));
    EXPECT_FALSE(dog->View->Transform()->IsActive());

    // The blast's row sets the damage: its factor times the dog's base damage, through the dog's own skill.
    const Ptr<MonsterSkillData> blast = MonsterSystem::Instance().GetMonsterSkillData(9001);
    EXPECT_FLOAT_EQ(near->hits[0]->damageValue, dog->RunData->finallyProperty.baseDamage * blast->damageFac);
    // The dog stays the maker of the damage although it is dead by the time the blast lands.
    EXPECT_EQ(near->hits[0]->damageMaker.GetObject(), dog.Get());

    Loop::Advance(1.1f);
    EXPECT_TRUE(dog->State->ContainsState(MonsterState::Recycled));
}

TEST_F(BossKindsTest, AHellDogDiesByTheZoneThatTookItsKillingBlow) {
    std::vector<DeadMode> deaths;
    const Ptr<Object> listener = New<Object>();
    EventCenter::AddListener(EventType::Battle, EventID::MonsterAddState,
                             Bind(listener, [&deaths](FrameMonster*, MonsterState state, const Args& args) {
                                 // The state is tested before the argument is read, since only the
                                 // death is known here to carry a DeadMode.
                                 if (state == MonsterState::Death) deaths.push_back(args.at(0).As<DeadMode>());
                             }));
    const Ptr<FrameMonster> dog = Spawn(MonsterModel::HellDog, kHellDog);
    Hurt(*dog, 1e6f);
    Loop::Advance(0.15f);
    EXPECT_THAT(deaths, testing::ElementsAre(DeadMode::Normal)) << "a body hit, not an execution";
}

TEST_F(BossKindsTest, AHellDogKilledByAPetLeavesThatPetWithoutATarget) {
    const Ptr<FrameMonster> dog = Spawn(MonsterModel::HellDog, kHellDog);
    const Ptr<BattlePet> pet = New<BattlePet>();
    pet->targetMonster = dog;
    const Ref<DamagePart> zone = dog->View->MonoComponent->GetDamagePart(MonsterPart::Body);
    // Written out instead of using the helper, because the pet has to be the damage maker.
    dog->Ctrl->DoHurt(DamageInfo::CreateDamageInfo<DamageInfo_Normal>(Ref<IDamageMaker>(pet.Get()), zone,
                                                                      DamageType::None, "", 1e6f, Vector3(0), 0),
                      zone);
    // No time has passed, so the target must be let go with the killing blow and not with the
    // later blast.
    EXPECT_FALSE(pet->targetMonster);
}

TEST_F(BossKindsTest, AHellDogRecycledBeforeItsBlastNeverBlowsUp) {
    const Ptr<FrameMonster> dog = Spawn(MonsterModel::HellDog, kHellDog);
    Hurt(*dog, 1e6f);
    // Recycled within the tenth of a second before the blast, whose timer must end with this life.
    // Otherwise it would go off for a dog already back in the pool.
    dog->Recycle2Cache();
    Loop::Advance(0.3f);
    EXPECT_TRUE(Out("Particle_RPGExplosion").empty());
}

TEST_F(BossKindsTest, ARavenTheMountAndBelphegorGoInTheFrameOfTheirDeathWithoutADieClip) {
    const std::pair<MonsterModel, int> kinds[] = {
        {MonsterModel::Raven, kRaven}, {MonsterModel::Mount, kMount}, {MonsterModel::Belphegor, kBelphegor}};
    for (const auto& [model, dataId] : kinds) {
        SCOPED_TRACE(EnumName(model));
        const Ptr<FrameMonster> monster = Spawn(model, dataId, Vector3(0, 0, 20));
        Hurt(*monster, 1e7f);
        // The loop is not advanced between the blow and this check, so death and recycling must
        // both finish inside the hit.
        EXPECT_TRUE(monster->State->ContainsState(MonsterState::Recycled));
        EXPECT_EQ(Out("Particle_RPGExplosion").size(), model == MonsterModel::Raven ? 1u : 0u)
            << "only the raven bursts";
        // The raven's burst would otherwise still be counted for the two kinds after it, which
        // expect none.
        IPoolableExtension::RecycleAllNamed<SceneEffect>("Particle_RPGExplosion");
    }
}

TEST_F(BossKindsTest, BelphegorIdlesInEitherClipAndGlowsInItsSecondOnly) {
    const Ptr<FrameMonster> belphegor = Spawn(MonsterModel::Belphegor, kBelphegor, Vector3(0, 0, 20));
    std::map<MonsterClip::Idle, int> picks;
    // If both clips are equally likely, the chance that 40 draws miss one of them is about 1 in 2
    // to the power of 39.
    for (int draw = 0; draw < 40; ++draw) {
        // Glows of earlier draws may still be in the scene, so only the difference made by this
        // draw is compared.
        const size_t glows = Out("Particle_BelphegorIdle2").size();
        const MonsterClip::Idle idle = belphegor->Anim->GetRandomIdleAni();
        ++picks[idle];
        EXPECT_EQ(Out("Particle_BelphegorIdle2").size() - glows, idle == MonsterClip::Idle::Idle2 ? 1u : 0u);
    }
    EXPECT_GT(picks[MonsterClip::Idle::Idle1], 0);
    EXPECT_GT(picks[MonsterClip::Idle::Idle2], 0) << "the second idle is drawn too";
}

TEST_F(BossKindsTest, TheMountNeverBlocksTheRoleFromItsFirstLife) {
    const Ptr<FrameMonster> mount = Spawn(MonsterModel::Mount, kMount, Vector3(-10, 0, 20));
    const Ref<GameMonsterComponent> body = mount->View->MonoComponent.As<GameMonsterComponent>();
    ASSERT_TRUE(body.As<MountComponent>());
    EXPECT_FALSE(body->MonstercollisionWithPlayer->IsActive());
    mount->Recycle2Cache();
    const Ptr<FrameMonster> again = Spawn(MonsterModel::Mount, kMount, Vector3(-10, 0, 20));
    // The same object comes back from the pool, so the blocker must stay off both in a first life
    // and in a reused one.
    ASSERT_EQ(again, mount);
    EXPECT_FALSE(body->MonstercollisionWithPlayer->IsActive());
}

// The FoodKing

Ptr<Skill> SkillNamed(FrameMonster& king, std::string_view name, int nth = 0) {
    for (const Ptr<Skill>& skill : king.Skill->GetSkills()) {
        if (skill->name == name && nth-- == 0) return skill;
    }
    return nullptr;
}

TEST_F(BossKindsTest, TheFoodKingChoosesFromTheFirstHalfOfItsSkillsAboveFortyPerCentAndTheSecondBelow) {
    const Ptr<FrameMonster> king = Spawn(MonsterModel::FoodKing, kFoodKing);
    // A copy, so that the indices below stay valid when the king's own list is shortened.
    const std::vector<Ptr<Skill>> skills = king->Skill->GetSkills();
    ASSERT_EQ(skills.size(), 6u);
    for (const Ptr<Skill>& skill : skills) {
        // Cool-downs are cleared so that only health and weight decide the first picks.
        skill->cooling = false;
    }
    FrameMonsterRunData& data = *king->RunData;
    // Sets the king's health to a share of its maximum, then asks for a remote skill. The health
    // stays changed after the call.
    const auto pick = [&](float share) {
        data.curHp = data.maxHp * share;
        return king->Skill->GetSkill(SkillType::Remote, true);
    };
    EXPECT_EQ(pick(1), skills[0]) << "the heaviest of the first three";
    // Exactly 40 per cent still belongs to the first half, and the change comes below it.
    EXPECT_EQ(pick(0.4f), skills[0]);
    EXPECT_EQ(pick(0.39f), skills[3]);
    skills[3]->cooling = true;
    EXPECT_EQ(pick(0.39f), skills[4]) << "range and condition are not asked, only the cool-down";
    EXPECT_FALSE(king->Skill->GetSkill(SkillType::Melee, true));

    // With five, the first half is two long.
    king->Skill->skills.pop_back();
    skills[3]->cooling = false;
    EXPECT_EQ(pick(1), skills[0]);
    skills[0]->cooling = true;
    EXPECT_EQ(pick(1), skills[1]);
    EXPECT_EQ(pick(0.39f), skills[3]) << "skill 2 is of the second half";
}

TEST_F(BossKindsTest, AFoodKingKilledInAnyPhaseOfItsSkillsLeavesNoRoutineOrEffectAndSendsNoneLater) {
    // Lets the opening of the battle settle, so that the count of routines taken next is a steady
    // base for the final comparison.
    Loop::Advance(1);
    const int idleRoutines = CoroutineManager::Instance().RunningCount();
    for (const char* name : {"FoodKingDeathBarrage", "FoodKingHellFire", "FoodKingSwallow"}) {
        for (const float after : {0.3f, 1.2f}) {
            SCOPED_TRACE(testing::Message() << name << " after " << after);
            const Ptr<FrameMonster> king = Spawn(MonsterModel::FoodKing, kFoodKing);
            const Ptr<Skill> skill = SkillNamed(*king, name);
            // The king's own decisions are stopped, so that it does not start another skill while
            // this one is being driven by hand.
            king->Dicision->Pause();
            // Use is called directly, past the king's own choice of skill, so the current skill
            // has to be set by hand first.
            king->Skill->curSkill = skill;
            skill->Use();
            // In its cast, and a little into its release.
            Loop::Advance(after);
            Hurt(*king, 1e7f);
            EXPECT_FALSE(skill->IsRunning());
            king->Recycle2Cache();
        }
    }
    // Shots already fired may finish their flight after the king is gone, so they are waited for
    // here and only later arrivals count as failures.
    BattleWorld::WaitUntil([] { return MonsterSkillEffect::effectList().empty(); }, "the shots' ends");
    EXPECT_TRUE(Out("Particle_FoodKingHellFireTip").empty());
    // No volley, blast or prey of a timer that outlived the king.
    Loop::Advance(3);
    EXPECT_TRUE(MonsterSkillEffect::effectList().empty());
    EXPECT_EQ(CoroutineManager::Instance().RunningCount(), idleRoutines);
}

TEST_F(BossKindsTest, TheFoodKingsHurtLastsAFifthOfASecondAfterItsLatestHit) {
    const Ptr<FrameMonster> king = Spawn(MonsterModel::FoodKing, kFoodKing);
    Hurt(*king, 1);
    Loop::Advance(0.15f);
    Hurt(*king, 1);
    // The hits come at 0 and 0.15 s. At 0.25 s the first one's 0.2 s are over, but the second runs
    // until 0.35 s, and by 0.4 s the state must have ended.
    Loop::Advance(0.1f);
    EXPECT_TRUE(king->State->ContainsState(MonsterState::Hurt)) << "the first hit's timer does not end it";
    Loop::Advance(0.15f);
    EXPECT_FALSE(king->State->ContainsState(MonsterState::Hurt));
}

TEST_F(BossKindsTest, TheDeathBarrageFiresItsFanAtEachIntervalFromTheFirstAndStopsWithTheKing) {
    const Ptr<FrameMonster> king = Spawn(MonsterModel::FoodKing, kFoodKing);
    const Ptr<Skill> barrage = SkillNamed(*king, "FoodKingDeathBarrage");
    const Ref<FoodKingComponent> body = king->View->MonoComponent.As<FoodKingComponent>();
    ASSERT_TRUE(barrage && body);
    // 5_15_4_0.4_12_0.5: four volleys of five, half a second apart.
    king->Skill->curSkill = barrage;
    barrage->Use();
    Loop::Advance(barrage->castTime + 0.05f);
    EXPECT_EQ(body->red->material, body->redLight);
    EXPECT_TRUE(Out<MonsterSkillEffect>("Skill_FoodKingFireball").empty()) << "the first volley waits an interval";
    Loop::Advance(0.5f);
    EXPECT_EQ(Out<MonsterSkillEffect>("Skill_FoodKingFireball").size(), 5u);
    Loop::Advance(0.5f);
    // The five shots of the first volley are still flying when the second is fired, so the counts
    // add up.
    EXPECT_EQ(Out<MonsterSkillEffect>("Skill_FoodKingFireball").size(), 10u);

    Hurt(*king, 1e7f);
    // The ten shots in flight are removed, so that anything found later must be new. Two of the
    // four volleys were still due, and 1.5 s is longer than both intervals.
    IPoolableExtension::RecycleAllNamed<MonsterSkillEffect>("Skill_FoodKingFireball");
    Loop::Advance(1.5f);
    EXPECT_TRUE(Out<MonsterSkillEffect>("Skill_FoodKingFireball").empty()) << "no volley outlives the king";
}

class SwallowTest : public BossKindsTest {
protected:
    /// Its prey, once the swallow has been released.
    Ref<MonsterSkillEffectBeAttacked> Release() {
        king->Skill->curSkill = swallow;
        swallow->Use();
        // Up to the frame of the release, from which the stay is counted.
        BattleWorld::WaitUntil([] { return !Out<MonsterSkillEffect>("Skill_FoodKingPrey").empty(); }, "the prey");
        const auto prey = Out<MonsterSkillEffect>("Skill_FoodKingPrey");
        return prey.size() == 1 ? prey.front().As<MonsterSkillEffectBeAttacked>() : nullptr;
    }
    static void Shoot(MonsterSkillEffectBeAttacked& prey, float value) {
        // The prey is itself the damage target, so it is struck directly and not through a
        // monster's controller.
        prey.OnHurt(DamageInfo::CreateDamageInfo<DamageInfo_Normal>(nullptr, &prey, DamageType::None, "", value,
                                                                    Vector3(0), 0));
    }
    bool RoleIsSlowed() const { return BattleMediation::role->buffCtrl->IsHaveBuff(swallow->buffId); }

    // The base fixture has begun the battle before these members are built, and the king stands
    // before the swallow because the skill is looked up on it.
    const Ptr<FrameMonster> king = Spawn(MonsterModel::FoodKing, kFoodKing);
    const Ptr<Skill> swallow = SkillNamed(*king, "FoodKingSwallow");
    /// The stay of the first swallow, from its row.
    const float stay = 6;
};

TEST_F(SwallowTest, APreyLeftWholeFeedsTheKingAndSlowsTheRole) {
    // At full health there would be no room for the meal to show.
    king->RunData->curHp = king->RunData->maxHp * 0.5f;
    const Ref<MonsterSkillEffectBeAttacked> prey = Release();
    ASSERT_TRUE(prey);
    EXPECT_NEAR(prey->Owner().Position().y, 2.8f, 1e-4f) << "at the row's height";
    Loop::Advance(stay + 0.05f);
    EXPECT_TRUE(prey->IsRecycled);
    // The meal restores 5 per cent of the maximum, so a king with 1000 health would go from 500 to
    // 550.
    EXPECT_FLOAT_EQ(king->RunData->curHp, king->RunData->maxHp * 0.55f);
    EXPECT_TRUE(king->State->ContainsState(MonsterState::HpRecovery));
    EXPECT_TRUE(RoleIsSlowed());
}

TEST_F(SwallowTest, APreyShotDownEvenOnTheLastFrameBreaksTheSwallowOnce) {
    // The second shot falls one frame of 1/60 s before the stay of 6 s ends. The 0.1 s that follow
    // pass that end, so the prey must not be shot down and eaten as well.
    for (const float shotAt : {1.0f, stay - 1 / 60.0f}) {
        SCOPED_TRACE(shotAt);
        // Both rounds use the same skill, which the first one may leave cooling.
        swallow->cooling = false;
        king->RunData->curHp = king->RunData->maxHp * 0.5f;
        const Ref<MonsterSkillEffectBeAttacked> prey = Release();
        ASSERT_TRUE(prey);
        Loop::Advance(shotAt);
        Shoot(*prey, 1e6f);
        Loop::Advance(0.1f);
        EXPECT_TRUE(prey->IsRecycled);
        EXPECT_FLOAT_EQ(king->RunData->curHp, king->RunData->maxHp * 0.5f) << "no meal";
        EXPECT_FALSE(RoleIsSlowed());
        EXPECT_FALSE(swallow->isUsingSelf);
        // The king's body must be back in its normal material, as a broken swallow also ends its
        // look.
        EXPECT_EQ(king->View->MonoComponent.As<FoodKingComponent>()->green->material,
                  king->View->MonoComponent.As<FoodKingComponent>()->blueNormal);
    }
}

TEST_F(SwallowTest, AKingKilledDuringTheStayLeavesNoPreyBehind) {
    const Ref<MonsterSkillEffectBeAttacked> prey = Release();
    ASSERT_TRUE(prey);
    Hurt(*king, 1e7f);
    // The prey goes in the same call as the king's death, without the loop advancing.
    EXPECT_TRUE(prey->IsRecycled);
    // Waits out the whole stay, so that a timer left running would have slowed the role by now.
    Loop::Advance(stay);
    EXPECT_FALSE(RoleIsSlowed());
}

TEST_F(BossKindsTest, AFoodKingRowThatItsSkillCannotReadIsRefusedWithItsReason) {
    const Ptr<FrameMonster> king = Spawn(MonsterModel::FoodKing, kFoodKing);
    struct Case {
        const char* kind;
        int id;
        const char* args;
    };
    // Three texts have too few fields or a zero in the fifth field, where the packed barrage row
    // has 12. In the fourth the stay is 0 instead of 6. The last has all five fields with a stay
    // of 6, so its refusal rests on the id 9999.
    for (const Case& each :
         {Case{"FoodKingDeathBarrage", 8601, "5_15_4"}, Case{"FoodKingDeathBarrage", 8601, "5_15_4_0.4_0_0.5"},
          Case{"FoodKingHellFire", 8602, "5_0.2"}, Case{"FoodKingSwallow", 8603, "7_2.8_500_0.08_0"},
          Case{"FoodKingSwallow", 9999, "7_2.8_500_0.08_6"}}) {
        SCOPED_TRACE(each.args);
        // A copy of a packed row, so that the changes do not reach the shared table that other
        // tests read.
        const Ptr<MonsterSkillData> row = New<MonsterSkillData>(*MonsterSystem::Instance().GetMonsterSkillData(8601));
        row->ID = each.id;
        row->objField = each.kind;
        row->args = each.args;
        EXPECT_THROW(
            WzTypeUtil::CreateInstance<Skill>(each.kind, {Ref<FrameMonster>(king), Ptr<FrameMonsterSkillSql>(row), 1}),
            std::invalid_argument);
    }
}

}  // namespace
}  // namespace Game
