/*
 * Runs the boss, its weak points, its core and its sweep volumes through a simulated battle,
 * moving time forward with Loop::Advance. The fixture starts the world, makes the role unkillable
 * and records every MammonTransferOpen event in windows, so a test reads a window as a pair of
 * open flag and seconds. Breaking a weak point opens a window, hits on the core lower the boss's
 * health, and the die trigger kills what is handed to it. Much of the encounter's state is in
 * static flags shared by these classes, which is why the fixture resets the encounter after each
 * test. A core has to be placed before the boss is spawned, because the boss looks for it then.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/loop.h"
#include "engine/physics/collider.h"
#include "framework/core/events/event_center.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/tasks/coroutine_manager.h"
#include "game/battle/battle_mediation.h"
#include "game/data/event_id.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/game_monster_component.h"
#include "game/monsters/kinds/mammon.h"
#include "game/monsters/skills/mammon_skills.h"
#include "game/monsters/skills/monster_skill_effect_kinds.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/role/damage/damage_info.h"
#include "game/role/damage/damage_part.h"
#include "game/role/damage/fire_area.h"
#include "game/support/battle_world.h"

// The boss of greed in a battle of its own: its weak points, its core and the volumes of its sweep, laid out by the
// test as an arena would lay them out.

namespace Game {
namespace {

using Testing::BattleWorld;

constexpr int kMammon = 1930;
constexpr int kZombie = 101;
/// No monster of its own; a second node keeps the battle from counting as won, so that the role can be hurt.
constexpr std::string_view kEmpty = R"([{"taskInfos": [{"condition": "LiveNSecond", "args": "600"}]},
                                        {"taskInfos": [{"condition": "LiveNSecond", "args": "600"}]}])";

// The hit has no damage maker, so what a test sees depends on the target and the value alone.
Ptr<DamageInfo> Hit(Ref<IDamagable> target, float value) {
    return DamageInfo::CreateDamageInfo<DamageInfo_Normal>(nullptr, target, DamageType::None, "", value, Vector3(0), 0);
}

class MammonTest : public testing::Test {
protected:
    // The nodes are set before Begin, so the battle starts with them.
    MammonTest() {
        world.SetNodes(kEmpty);
        world.Begin();
        Testing::BattleWorld::TurnRoleAway();
        // The boss fights the role in earnest; a fallen role would end the battle.
        BattleMediation::role->AddGod();
        // windows is declared before listener_, so it is built first and destroyed last, and the
        // vector outlives the object that the listener is bound to.
        EventCenter::AddListener(
            EventType::Battle, EventID::MammonTransferOpen,
            Bind(listener_, [this](bool isOpen, float seconds) { windows.emplace_back(isOpen, seconds); }));
    }

    // Flags such as isTransferIn and isDieSkill are static and would carry over into the next
    // test. The body of the destructor runs before the members are destroyed, so world still
    // exists during the reset.
    ~MammonTest() override { ResetMammonEncounter(); }

    // The counter is raised before it is used, so the first monster gets 301, the next 302, and no
    // two spawns of a test share a UID.
    Ptr<FrameMonster> Spawn(MonsterModel model, int dataId, Vector3 position) {
        return world.SpawnMonster(model, dataId, position, ++uid_);
    }

    /// The core in a room of its own, before the boss that finds it.
    Ref<MammonCore> PlaceCore(Vector3 position, int bombCount = 5) {
        const Ref<SceneObject> object = SceneObject::Create("Core");
        object->SetPosition(position);
        const Ref<SphereCollider> collider = object->AddComponent<SphereCollider>();
        collider->SetRadius(0.8f);
        const Ref<MammonCore> core = object->AddComponent<MammonCore>();
        // The fields are filled before the loop advances, so the core's first frame already runs
        // with these values.
        core->bombCount = bombCount;
        core->attackCD = 1;
        core->flySpeed = 5;
        core->effectName = "Skill_MammonCoreShot";
        // The test of the volleys sends an event of this very name to put the role in the room;
        // the two strings must stay equal.
        core->transferEventID = "Event_TestCoreIn";
        Loop::Advance(0.05f);
        return core;
    }

    static std::vector<Ref<MammonWeakPoint>> WeakPoints(const FrameMonster& boss) {
        return boss.View->MonoComponent->Owner().GetComponentsInChildren<MammonWeakPoint>();
    }

    // One more than the full health breaks the point with a single hit, whatever health it has
    // left.
    static void Break(MammonWeakPoint& point) { point.OnHurt(Hit(&point, point.maxHp + 1)); }

    BattleWorld world;
    std::vector<std::pair<bool, float>> windows;

private:
    const Ptr<Object> listener_ = New<Object>();
    int uid_ = 300;
};

TEST_F(MammonTest, EachWindowIsShorterToItsLeastAndTheBrokenPointsComeBackWhenItCloses) {
    const Ptr<FrameMonster> boss = Spawn(MonsterModel::Mammon, kMammon, Vector3(0, 0, 12));
    const std::vector<Ref<MammonWeakPoint>> points = WeakPoints(*boss);
    // An assertion rather than an expectation, since the code below indexes points 0 and 1.
    ASSERT_EQ(points.size(), 2U);
    for (const Ref<MammonWeakPoint>& point : points) {
        EXPECT_FLOAT_EQ(point->maxHp, 0.05f * boss->RunData->maxHp) << "a share of the most health";
    }

    int side = 0;
    // The last length appears twice to show the floor: after 10, 7 and 5 seconds a further break
    // still gives 5.
    for (const float expected : {10.0f, 7.0f, 5.0f, 5.0f}) {
        SCOPED_TRACE(expected);
        MammonWeakPoint& point = *points[side];
        // The sides alternate 0, 1, 0, 1. Point 1 gets 7 seconds on its first break, not 10, which
        // shows that the shortening is counted for the boss and not for each point.
        side = 1 - side;
        // Drops the closing event of the previous round, so that the size check counts this break
        // alone.
        windows.clear();
        Break(point);
        ASSERT_EQ(windows.size(), 1U);
        EXPECT_EQ(windows.front(), std::make_pair(true, expected));
        EXPECT_FALSE(boss->Skill->isEnable) << "no skill is chosen while it is stunned";
        // The two advances bracket the closing. For a window of 7 seconds the point is checked at
        // 6.9, still broken, and at 7.1, whole again.
        Loop::Advance(expected - 0.1f);
        EXPECT_TRUE(point.isBroken);
        Loop::Advance(0.2f);
        EXPECT_EQ(windows.back(), std::make_pair(false, 1.0f));
        EXPECT_FALSE(point.isBroken);
        EXPECT_FLOAT_EQ(point.curHp, point.maxHp);
        EXPECT_TRUE(boss->Skill->isEnable);
    }

    // A second break in a window restarts it; both points come back when it closes.
    Break(*points[0]);
    // No time passes between the two breaks, and the length is already at its floor, so 5.2
    // seconds is enough to see the window close.
    Break(*points[1]);
    Loop::Advance(5.2f);
    EXPECT_FALSE(points[0]->isBroken);
    EXPECT_FALSE(points[1]->isBroken);
}

TEST_F(MammonTest, AnArenaWithoutItsCoreSaysSoAndItsWeakPointsStillOpenTheDoor) {
    std::vector<std::string> warnings;
    // SetSink hands back the sink it replaces. That one is restored right after the spawn, because
    // the lambda refers to a local vector that must not be written to once the test has ended.
    const Engine::Log::Sink previous = Engine::Log::SetSink([&](Engine::Log::Level level, std::string_view text) {
        if (level == Engine::Log::Level::Warning) warnings.emplace_back(text);
    });
    const Ptr<FrameMonster> boss = Spawn(MonsterModel::Mammon, kMammon, Vector3(0, 0, 12));
    Engine::Log::SetSink(previous);
    EXPECT_THAT(warnings, testing::Contains(testing::HasSubstr("without its core")));

    // The first window has its full 10 seconds here too, so the missing core changes nothing for
    // the weak points.
    windows.clear();
    Break(*WeakPoints(*boss).front());
    EXPECT_THAT(windows, testing::ElementsAre(std::make_pair(true, 10.0f)));
}

TEST_F(MammonTest, HitsOnTheCoreAreTheBossesRealHurts) {
    // The core stands 48 units behind the boss, so the damage has to come through the link between
    // them and not from their being close.
    const Ref<MammonCore> core = PlaceCore(Vector3(0, 2, 60));
    const Ptr<FrameMonster> boss = Spawn(MonsterModel::Mammon, kMammon, Vector3(0, 0, 12));
    const float full = boss->RunData->curHp;
    // Damage passes one to one: a hit of 100 on the core takes exactly 100 from the boss. The Hurt
    // state that comes with it is gone 0.3 seconds later.
    core->OnHurt(Hit(core.Get(), 100));
    EXPECT_FLOAT_EQ(boss->RunData->curHp, full - 100);
    EXPECT_TRUE(boss->State->ContainsState(MonsterState::Hurt));
    Loop::Advance(0.3f);
    EXPECT_FALSE(boss->State->ContainsState(MonsterState::Hurt));

    // A dead role takes nothing off.
    BattleMediation::role->RemoveGod();
    BattleMediation::role->AddStation(RoleState::Death);
    ASSERT_FALSE(BattleMediation::role->isAlive());
    core->OnHurt(Hit(core.Get(), 100));
    EXPECT_FLOAT_EQ(boss->RunData->curHp, full - 100);
    // The role is made alive and unkillable again, since the hits below must count and the boss is
    // still fighting.
    BattleMediation::role->RemoveStation(RoleState::Death);
    BattleMediation::role->AddGod();

    // A kill-now rolled on a weak point is spent there: the next real hurt is an ordinary one.
    BattleMediation::isKillNow = true;
    // The hit of 1 uses up the flag and leaves the boss's own health alone. That is why the next
    // check expects full - 200, from the two counted hits of 100, and not full - 201.
    WeakPoints(*boss)[0]->OnHurt(Hit(WeakPoints(*boss)[0].Get(), 1));
    EXPECT_FALSE(BattleMediation::isKillNow);
    core->OnHurt(Hit(core.Get(), 100));
    EXPECT_FLOAT_EQ(boss->RunData->curHp, full - 200);

    // While it is set, any real hurt kills.
    BattleMediation::isKillNow = true;
    // A hit of 1 could not kill by its value, so the death comes from the flag.
    core->OnHurt(Hit(core.Get(), 1));
    // The flag is static, so it is cleared by hand to keep it out of later tests.
    BattleMediation::isKillNow = false;
    EXPECT_FALSE(boss->IsLiving());
}

TEST_F(MammonTest, TheCoreFiresItsFanAtTheRoleOnlyWhileTheRoleIsInItsRoom) {
    const Ref<MammonCore> core = PlaceCore(Vector3(0, 1.5f, 30));
    const Ptr<FrameMonster> boss = Spawn(MonsterModel::Mammon, kMammon, Vector3(0, 0, 12));
    // Longer than the core's cooldown of 1 second, so a core that ignored the room would have
    // fired by now.
    Loop::Advance(1.5f);
    EXPECT_TRUE(MonsterSkillEffect::effectList().empty()) << "the role is not in the room";

    DefaultEventSender::Send("Event_TestCoreIn");
    EXPECT_TRUE(MammonCore::isTransferIn);
    // Called directly, so the volley does not depend on the cooldown.
    core->Attack();
    std::vector<float> headings;
    for (const Vector3& way : core->listV3) {
        // atan2(x, z) measures the heading from +z towards +x, so a direction of (0, 0, -1) gives
        // 180 degrees. Rounding to whole degrees lets the list be compared exactly.
        headings.push_back(std::round(glm::degrees(std::atan2(way.x, way.z))));
    }
    // Towards the role, which stands at -z: 180 degrees, fanned in the order of the volley.
    EXPECT_THAT(headings, testing::ElementsAre(165, 150, 180, -165, -150));
    // An even count of 4 yields a fan of 3. The list holds just the latest volley, while the
    // effects of both are still in flight: 5 + 3 = 8.
    core->bombCount = 4;
    core->Attack();
    EXPECT_EQ(core->listV3.size(), 3U);
    EXPECT_EQ(MonsterSkillEffect::effectList().size(), 8U);

    // The boss's death stops the volleys.
    BattleWorld::Kill(*boss);
    IPoolableExtension::RecycleAllNamed<MonsterSkillEffect>("Skill_MammonCoreShot");
    Loop::Advance(2.5f);
    EXPECT_TRUE(MonsterSkillEffect::effectList().empty());
}

TEST_F(MammonTest, TheArmedSweepKillsOtherKindsAndTheRoleOutsideItsSafeZone) {
    const Ptr<FrameMonster> boss = Spawn(MonsterModel::Mammon, kMammon, Vector3(0, 0, 12));
    const Ptr<FrameMonster> zombie = Spawn(MonsterModel::Zombie, kZombie, Vector3(6, 0, 12));
    const Ref<SceneObject> volumes = SceneObject::Create("Volumes");
    const Ref<MammonDieTrigger> kill = volumes->AddComponent<MammonDieTrigger>();
    const Ref<SceneObject> zone = SceneObject::Create("SafeZone");
    // The box is centred on x = 20, z = 20. The role is later placed at that spot, and then at the
    // origin, far outside.
    zone->SetPosition(Vector3(20, 1, 20));
    const Ref<BoxCollider> safe = zone->AddComponent<BoxCollider>();
    safe->SetTrigger(true);
    safe->SetSize(Vector3(4));
    zone->AddComponent<MammonGodTrigger>();
    Loop::Advance(0.1f);

    // The collider is handed to the trigger directly, so the test decides what enters and when,
    // without moving bodies into each other.
    const auto enter = [&](const Ref<Component>& collider) {
        static_cast<Component&>(*kill).OnTriggerEnter(*collider.As<Collider>());
    };
    const auto bossArea = boss->View->MonoComponent.As<GameMonsterComponent>()->fireArea;
    const auto zombieArea = zombie->View->MonoComponent.As<GameMonsterComponent>()->fireArea;
    const Ref<Collider> roleCollider = BattleMediation::role->ViewCtrl->Owner().GetComponentInChildren<Collider>();
    ASSERT_TRUE(roleCollider);

    // Unarmed, it does nothing.
    enter(zombieArea->Owner().GetComponentInChildren<Collider>());
    EXPECT_TRUE(zombie->IsLiving());

    MammonDieTrigger::isDieSkill = true;
    enter(bossArea->Owner().GetComponentInChildren<Collider>());
    // The boss can be met by its fire area or by a body part, so both are sent in before its
    // survival is checked.
    enter(boss->View->MonoComponent->GetDamagePart(MonsterPart::Body)->Owner().GetComponent<Collider>());
    EXPECT_TRUE(boss->IsLiving()) << "its own sweep spares the boss";
    enter(zombieArea->Owner().GetComponentInChildren<Collider>());
    EXPECT_TRUE(zombie->State->ContainsState(MonsterState::SpecialDeath));

    // The role inside the zone, whichever volume it was told of first, survives; outside it falls.
    BattleMediation::role->RemoveGod();
    BattleWorld::PlaceRole(Vector3(20, 0.1f, 20));
    // The test advances no frame of its own between the move and this call, so the result must not
    // rely on the zone having reported the role first.
    enter(roleCollider);
    EXPECT_TRUE(BattleMediation::role->isAlive());
    BattleWorld::PlaceRole(Vector3(0, 0.1f, 0));
    enter(roleCollider);
    EXPECT_FALSE(BattleMediation::role->isAlive());
}

TEST_F(MammonTest, ADeathInAWindowClosesItAndTheBossFromTheCacheFightsAgain) {
    const Ptr<FrameMonster> boss = Spawn(MonsterModel::Mammon, kMammon, Vector3(0, 0, 12));
    Break(*WeakPoints(*boss)[0]);
    // Drops the opening event, so that the closing caused by the death is the one thing left to
    // compare.
    windows.clear();
    BattleWorld::Kill(*boss);
    EXPECT_THAT(windows, testing::ElementsAre(std::make_pair(false, 1.0f)));
    EXPECT_FALSE(MammonWeakPoint::IsWindowOpen());
    // The boss can be taken from the cache only after it has been recycled, so the second spawn
    // has to wait for that state.
    BattleWorld::WaitUntil([&] { return boss->State->ContainsState(MonsterState::Recycled); }, "the recycling");

    const Ptr<FrameMonster> again = Spawn(MonsterModel::Mammon, kMammon, Vector3(0, 0, 12));
    EXPECT_EQ(again, boss) << "from the cache";
    EXPECT_TRUE(again->Skill->isEnable);
    for (const Ref<MammonWeakPoint>& point : WeakPoints(*again)) {
        EXPECT_FALSE(point->isBroken);
    }
    // Longer than the first window's 10 seconds, so a timer left from the previous life would have
    // fired. windows is not cleared after the death, so a second closing would show up as an extra
    // element.
    Loop::Advance(12);
    EXPECT_THAT(windows, testing::ElementsAre(std::make_pair(false, 1.0f))) << "no window of the last life closes";
}

TEST_F(MammonTest, ARestartOfItsWaveClearsEveryFlagOfTheEncounter) {
    const Ptr<FrameMonster> boss = Spawn(MonsterModel::Mammon, kMammon, Vector3(0, 0, 12));
    Break(*WeakPoints(*boss)[0]);
    // Set by hand, so that the restart has something to clear without playing the sweep or the
    // transfer. The open window comes from the real break above.
    MammonCore::isTransferIn = MammonDieTrigger::isDieSkill = MammonGodTrigger::isInTrigger = true;
    MammonSweepMeleeSkill::isSweep = true;
    boss->Ctrl->OnReStart();
    EXPECT_FALSE(MammonWeakPoint::IsWindowOpen());
    EXPECT_FALSE(MammonCore::isTransferIn);
    EXPECT_FALSE(MammonDieTrigger::isDieSkill);
    EXPECT_FALSE(MammonGodTrigger::isInTrigger);
    EXPECT_FALSE(MammonSweepMeleeSkill::isSweep);
}

}  // namespace
}  // namespace Game
