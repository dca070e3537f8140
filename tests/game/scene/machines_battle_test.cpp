/*
 * Puts single machines, such as barrels, lifts, carts and portals, into a running battle and
 * checks what they do to the role and the monsters. MachineBattleTest starts a battle with two
 * zombies and records deaths and role hits from battle events; its Place mounts a small template,
 * makes it at a spot and returns the machine's component. QuietBattleTest does the same without
 * monsters and counts hits, for turrets and for the organs that levels name. The tests move the
 * role with PlaceRole or with keys, then step Loop, since triggers and timers need frames to act.
 */
#include <gmock/gmock.h>

#include "engine/assets/assets.h"
#include "engine/assets/template.h"
#include "engine/core/clock.h"
#include "engine/core/loop.h"
#include "engine/render/camera.h"
#include "framework/core/events/event_center.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/cameras/environment_camera.h"
#include "game/battle/controllers/battle_role_ctrl.h"
#include "game/battle/timelines/wz_time_line.h"
#include "game/data/event_id.h"
#include "game/monsters/frame_monster.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_data_ctrl.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/role/damage/damage_info.h"
#include "game/role/damage/damage_kinds.h"
#include "game/scene/machines/doors.h"
#include "game/scene/machines/hazard_machines.h"
#include "game/scene/machines/interactive_item.h"
#include "game/scene/machines/moving_platforms.h"
#include "game/scene/machines/organ_object.h"
#include "game/scene/machines/riding_machines.h"
#include "game/support/battle_world.h"
#include "support/player.h"
#include "support/test_assets.h"

namespace Game {
namespace {

using Testing::BattleWorld;

/// Two zombies ahead of the role, then a node that keeps the battle going.
constexpr std::string_view kTwoZombies = R"([{
    "taskInfos": [{"condition": "KillAllMonster"}],
    "monsterWaveDatas": [{"wave": 0, "monsterWaveEndObj": [{"endConditon": "MWED_RemainNMonster", "args": "0"}],
        "monsters": [{"UID": 1, "model": "Zombie", "dataId": 101, "pos": "-1_0_12", "angle": "0_180_0"},
                     {"UID": 2, "model": "Zombie", "dataId": 101, "pos": "1_0_12", "angle": "0_180_0"}]}]},
    {"taskInfos": [{"condition": "LiveNSecond", "args": "60"}]}])";

class MachineBattleTest : public testing::Test {
protected:
    MachineBattleTest() {
        world.SetNodes(kTwoZombies);
        world.Begin();
        Testing::BattleWorld::TurnRoleAway();
        EventCenter::AddListener(EventType::Battle, EventID::MonsterAddState,
                                 Bind(listener_, [this](FrameMonster*, MonsterState state, const Args& args) {
                                     // The first argument of a Death event is the way of dying. A
                                     // SpecialDeath is another state and is counted apart, so it
                                     // never shows up in deaths.
                                     if (state == MonsterState::Death) deaths.push_back(args.at(0).As<DeadMode>());
                                     if (state == MonsterState::SpecialDeath) ++specialDeaths;
                                 }));
        EventCenter::AddListener(EventType::Battle, EventID::RoleAddState,
                                 Bind(listener_, [this](RoleState state, const Args& args) {
                                     if (state == RoleState::Hurt) roleHits.push_back(args.at(0).As<Ptr<DamageInfo>>());
                                 }));
    }

    template <class T>
    static Ref<T> Place(const std::string& name, const std::string& xml, Vector3 position) {
        // The text is mounted as an asset under the object's name, so two machines in one test
        // need different names.
        Testing::MountAssets({{name + ".xml", xml}});
        const Ref<SceneObject> spot = SceneObject::Create(name);
        // The position is set on a parent made for it, so places inside the template are offsets
        // from this spot.
        spot->SetPosition(position);
        const Ref<SceneObject> object = Assets::Load<Template>(name)->Instantiate(spot);
        // One frame passes before the component is handed out, so the machine has begun to run
        // when a test first touches it.
        Loop::Step();
        // Inactive objects are searched as well; without a T the result is null, which some tests
        // check.
        return object->GetComponentInChildren<T>(Search::IncludeInactive);
    }

    /// A platform volume that nothing but the role sets off.
    static Ref<MovableMachine> PlaceLift(const std::string& name, Vector3 position) {
        return Place<MovableMachine>(
            name, R"(<BoxCollider layer="Trigger" isTrigger="true" size="4 2 4" script="MovableMachine"
            damageObject="none" ground="none" moveDistance="4" moveSpeed="2" stayTime="5">
            <interactiveObjectInfo uid="3" interactiveType="None"/></BoxCollider>)",
            position);
    }

    // A blow without a source and without a type, so that the target's reaction depends on the
    // value alone.
    static Ptr<DamageInfo> Hit(Ref<IDamagable> target, float value) {
        return DamageInfo::CreateDamageInfo<DamageInfo_Normal>(nullptr, target, DamageType::None, "", value, Vector3(0),
                                                               0);
    }

    static BattleRole& Role() { return *BattleMediation::role; }

    BattleWorld world;
    std::vector<DeadMode> deaths;
    int specialDeaths = 0;
    std::vector<Ptr<DamageInfo>> roleHits;

private:
    // Declared last and so destroyed first, before the lists that the bound callbacks write to.
    const Ptr<Object> listener_ = New<Object>();
};

TEST_F(MachineBattleTest, ABarrelKillsAsATrapAndGoesOffOnceWithItsNeighbour) {
    const std::vector<Ptr<FrameMonster>> zombies = BattleWorld::WaitForMonsters(2);
    // The mask names both Monster and Interactive, so a blast reaches zombies and other barrels.
    // The barrels stand 2 apart, inside the radius of 3. Format fills in the uid, which differs
    // for each barrel.
    const std::string barrel = R"(<BoxCollider layer="Interactive" size="1" script="Bangalore"
        layerMask="Monster Interactive" explodePoint="none" tipsPos="none" interactiveObject="none" radius="3"
        damage="1000000">
        <interactiveObjectInfo uid="{0}" interactiveType="Shoot" triggerCount="-1"/></BoxCollider>)";
    const auto first = Place<Bangalore>("BarrelA", Format(barrel, 1), Vector3(-1, 0.5f, 11));
    const auto second = Place<Bangalore>("BarrelB", Format(barrel, 2), Vector3(1, 0.5f, 11));

    // One point of damage is enough: being hurt sets the barrel off, not running out of health.
    first->OnHurt(Hit(first, 1));
    Loop::Advance(0.5f);
    EXPECT_FALSE(first->Owner().IsActive());
    EXPECT_FALSE(second->Owner().IsActive()) << "the neighbour's blast set it off";
    // Two blasts go off near two zombies, and still each dies only once.
    EXPECT_THAT(deaths, testing::ElementsAre(DeadMode::Trap, DeadMode::Trap));
    // The trigger count of -1 stays as it is and is not counted down by the blast.
    EXPECT_EQ(first->curTriggerCount, -1);

    first->OnBattleRestart();
    // The blast switched the object off, so the test switches it on again by itself after the
    // restart.
    first->Owner().SetActive(true);
    first->OnHurt(Hit(first, 1));
    // Checked without a frame in between: the barrel goes off within OnHurt.
    EXPECT_FALSE(first->Owner().IsActive()) << "a restart arms it again";
}

TEST_F(MachineBattleTest, ACliffCostsHalfTheHealthAndReturnsTheRoleToTheNodesStart) {
    BattleWorld::WaitForMonsters(2);
    const auto cliff = Place<DamageObject>(
        "Cliff", R"(<BoxCollider layer="Trigger" isTrigger="true" size="4 2 4" script="DamageObject" isCliff="true"/>)",
        Vector3(0, 0, -8));
    // Half of 1031 is 515.5, which shows the rounding; an even maximum would hide it.
    Role().DataCtrl->roleProperty.r_maxHp = 1031;

    BattleWorld::PlaceRole(Vector3(0, 0.1f, -8));
    Loop::Advance(0.2f);
    // One hit in 0.2 s, though many frames pass: the role is carried off the cliff with the first.
    ASSERT_EQ(roleHits.size(), 1u);
    EXPECT_EQ(roleHits[0]->damageValue, 515) << "an odd maximum is halved downwards";
    EXPECT_LT(glm::distance(Role().ViewCtrl->Owner().Position(), Vector3(0, 0.1f, 0)), 0.5f);
    EXPECT_TRUE(cliff);
}

TEST_F(MachineBattleTest, AHeadDiesOnceHoweverManyPelletsStrikeIt) {
    BattleWorld::WaitForMonsters(2);
    // This callback is bound to no listener object, so it counts in a static, which outlives the
    // test body. The assignment below clears it when the test is repeated in one process.
    static int cleared = 0;
    cleared = 0;
    EventCenter::AddListener(EventType::Battle, "HeadDown", [](Ref<IEventer>, const std::string&) { ++cleared; });
    const auto head = Place<OrganObject_Head>(
        "Head", R"(<BoxCollider layer="Interactive" size="1" script="OrganObject_Head" eventId="HeadDown" HP="100"
            bloodTrans="." processTrans="none"/>)",
        Vector3(0, 1, 6));
    ASSERT_EQ(head->curHp, 100);

    // Damage is cut to whole points, so 0.9 becomes 0.
    head->OnHurt(Hit(head, 0.9f));
    EXPECT_EQ(head->curHp, 100) << "a fraction takes nothing";
    // Eight pellets of 30 make 240 against 100 health: 70, 40, 10, and the fourth stops at 0
    // instead of -20. The other four strike a dead head and must not send the event again.
    for (int pellet = 0; pellet < 8; ++pellet) {
        head->OnHurt(Hit(head, 30));
    }
    EXPECT_EQ(head->curHp, 0);
    EXPECT_EQ(cleared, 1);
    EXPECT_FALSE(head->Owner().IsActive());
    Loop::Advance(0.5f);
    EXPECT_EQ(specialDeaths, 2) << "the node's monsters die with it";
}

TEST_F(MachineBattleTest, APlatformCarriesOnlyTheRoleAndLetsItGoWhenItLeaves) {
    const auto platform = PlaceLift("Lift", Vector3(0, 0, 0));
    // The lift's volume lies where the role stands at the start, so the role is on it without
    // being moved.
    Loop::Advance(0.3f);
    EXPECT_TRUE(Role().ContainsState(RoleState::EnterInteractiveObject));
    EXPECT_TRUE(platform->isPlayerOn);

    BattleWorld::PlaceRole(Vector3(0, 0.1f, -8));
    EXPECT_FALSE(Role().ContainsState(RoleState::EnterInteractiveObject));
    EXPECT_FALSE(platform->isPlayerOn);
    // A role that left without getting its gravity back would hang in the air.
    EXPECT_TRUE(Role().ViewCtrl->isUseGravity());
}

TEST_F(MachineBattleTest, ARoleThatPassesThroughAPlatformInTheAirDoesNotStayMarkedAsOnIt) {
    // High up, so that the role falls through its volume without ever standing on ground inside.
    const auto platform = PlaceLift("HighLift", Vector3(0, 10, 0));
    BattleWorld::PlaceRole(Vector3(0, 10, 0));
    Loop::Step();
    Loop::Step();
    // The two marks differ: the state is set as soon as the role is inside the volume, while
    // isPlayerOn also needs footing. Here the first is set without the second, so leaving must
    // clear the state even though isPlayerOn was never true.
    ASSERT_TRUE(Role().ContainsState(RoleState::EnterInteractiveObject));
    ASSERT_FALSE(platform->isPlayerOn);

    BattleWorld::PlaceRole(Vector3(0, 0.1f, -8));
    Loop::Step();
    EXPECT_FALSE(Role().ContainsState(RoleState::EnterInteractiveObject))
        << "a role that has left is not on the platform, or its pet would never jump to it again";
}

TEST_F(MachineBattleTest, ARiderStepsOntoTheLiftWalksOnItAsItRisesAndStepsOffOntoTheLedge) {
    // A hurt rider is let go, so the zombies go first.
    for (const Ptr<FrameMonster>& zombie : BattleWorld::WaitForMonsters(2)) {
        BattleWorld::Kill(*zombie);
    }
    // The lift rises 3 at speed 2, which takes 1.5 s. The ledge is 3.3 high and begins at z 12, 2
    // beyond the lift's spot; the platform's surface lies 0.3 above its origin, so at the top the
    // two are level.
    const auto lift = Place<MovableMachine>("RisingLift", R"(<Object>
        <MachineLift uid="81" height="3" speed="2" stay="6"/>
        <Box script="MeshCollider" layer="Ground" size="6 3.3 4" center="0 1.65 4"/></Object>)",
                                            Vector3(0, 0, 10));
    Loop::Advance(1.5f);  // the battle's screen takes the keys once its mask has faded
    BattleWorld::PlaceRole(Vector3(0, 0.1f, 6.5f));
    SceneObject& body = Role().ViewCtrl->Owner();
    Testing::KeyDown("W");
    // The key is held only until the lift reports its rider, and let go at once so that the role
    // does not walk off the far side.
    ASSERT_TRUE(Loop::StepUntil([&] { return lift->isPlayerOn; }, 2)) << "it steps onto the platform";
    Testing::KeyUp("W");
    ASSERT_TRUE(Loop::StepUntil([&] { return lift->isMachineMove; }, 1.5f)) << "after its start delay";

    Loop::Advance(0.5f);
    // Half a second at speed 2 lifts the platform by 1, and its surface lies 0.3 higher still; 0.9
    // leaves room for the start.
    EXPECT_GT(body.Position().y, 0.9f) << "carried up";
    const float x = body.Position().x;
    Testing::PressKey("D", 0.1f);
    EXPECT_GT(body.Position().x - x, 0.4f) << "it walks on the rising lift";
    EXPECT_TRUE(lift->isPlayerOn);

    // With the steps above this makes about 2.1 s, past the rise of 1.5 s and well inside the stay
    // of 6 s.
    Loop::Advance(1.5f);
    EXPECT_NEAR(body.Position().y, 3.3f, 0.2f) << "at the top, standing on the platform";
    Testing::PressKey("W", 0.7f);
    // The ledge starts at z 12, so 12.5 is clearly beyond the gap between the two.
    EXPECT_GT(body.Position().z, 12.5f) << "walked off onto the ledge";
    EXPECT_FALSE(lift->isPlayerOn);
    EXPECT_FALSE(Role().ContainsState(RoleState::EnterInteractiveObject));
    Loop::Advance(0.5f);
    EXPECT_NEAR(body.Position().y, 3.3f, 0.1f) << "standing on the ledge";
}

/// How far into its rise of 1.5 s the lift is when its rider steps back on.
class RisingLiftTest : public MachineBattleTest, public ::testing::WithParamInterface<float> {};

TEST_P(RisingLiftTest, ARiderSteppingBackOnDuringTheRiseStandsOnTheLiftToTheTop) {
    // A hurt rider is let go, so the zombies go first.
    for (const Ptr<FrameMonster>& zombie : BattleWorld::WaitForMonsters(2)) {
        BattleWorld::Kill(*zombie);
    }
    // Without a delay the rise starts as the rider lands, so the parameter is the time into the
    // rise: 0.9 s finds the lift 1.8 up.
    const auto lift = Place<MovableMachine>(
        "RisingLift", R"(<MachineLift uid="81" height="3" speed="2" stay="6" delay="0"/>)", Vector3(0, 0, 10));
    Loop::Advance(1.5f);
    BattleWorld::PlaceRole(Vector3(0, 0.4f, 10));
    ASSERT_TRUE(lift->isMachineMove) << "it rises as the rider steps on";
    Loop::Advance(GetParam());

    BattleWorld::PlaceRole(Vector3(0, 0.1f, 3));
    // The place is taken from the lift after the role has left, since the lift keeps rising
    // meanwhile. 0.32 is just above the surface at 0.3, so the role lands without a fall.
    Role().ViewCtrl->SetPosition(lift->Owner().Position() + Vector3(0, 0.32f, 0), Vector3(0));
    // Longer than the whole rise, so the lift is at the top for each parameter, and short enough
    // that it has not left again.
    Loop::Advance(2.5f);
    EXPECT_NEAR(Role().ViewCtrl->Owner().Position().y, 3.3f, 0.2f) << "on the platform at the top";
    EXPECT_TRUE(lift->isPlayerOn);
}

// All of these fall within the rise of 1.5 s, from its first moment to shortly before its end.
INSTANTIATE_TEST_SUITE_P(Phases, RisingLiftTest, ::testing::Values(0.0f, 0.3f, 0.6f, 0.9f, 1.2f));

TEST_F(MachineBattleTest, ACartDrivenByItsAnimationKeepsAStillRiderAtItsOffsetAndStopsAtRestart) {
    const auto cart = Place<AnimMoveMachine>("Cart", R"(<MachineCart uid="82" event="CartGo"/>)", Vector3(0, 0, 10));
    cart->OnBattleRestart();  // as the battle's start restarts the scene's machines
    SceneObject& body = Role().ViewCtrl->Owner();
    const auto rideFor = [](float seconds) { Loop::Advance(seconds); };
    Loop::Advance(1.5f);  // the battle's screen takes the keys once its mask has faded
    BattleWorld::PlaceRole(Vector3(0.5f, 0.5f, 10));
    rideFor(1);
    ASSERT_TRUE(cart->isPlayerOnMachine);
    // Compared exactly, because a waiting cart must not creep at all.
    EXPECT_EQ(cart->Owner().Position(), Vector3(0, 0, 10)) << "it waits for its event";

    // The event carries an empty sender and an empty string; the types are spelt out to match what
    // listeners of such events take.
    EventCenter::SendEvent(EventType::Battle, "CartGo", Ref<IEventer>(), std::string());
    EXPECT_TRUE(cart->isMoving);
    rideFor(2);
    const Vector3 travelled = cart->Owner().Position() - Vector3(0, 0, 10);
    EXPECT_GT(travelled.z, 1.5f) << "the animation drives it along its track";
    // Only x and z are compared. The role got on 0.5 to the side, and that offset has to survive
    // the ride.
    EXPECT_LT(glm::distance(Vector2(body.Position().x, body.Position().z),
                            Vector2(cart->Owner().Position().x + 0.5f, cart->Owner().Position().z)),
              0.05f)
        << "a still rider keeps its offset";

    Testing::PressKey("A", 0.1f);
    const float walkedTo = body.Position().x - cart->Owner().Position().x;
    // The role began at +0.5, so a negative offset means that it crossed the middle of the cart.
    EXPECT_LT(walkedTo, 0) << "it walks across the cart";
    rideFor(1);
    EXPECT_NEAR(body.Position().x - cart->Owner().Position().x, walkedTo, 0.05f) << "and keeps the offset it walked to";
    EXPECT_TRUE(cart->isPlayerOnMachine);

    cart->OnBattleRestart();
    EXPECT_FALSE(cart->isMoving);
    // One frame may pass before the place is noted; after that the cart has to stay exactly there.
    Loop::Step();
    const Vector3 stopped = cart->Owner().Position();
    rideFor(1);
    EXPECT_EQ(cart->Owner().Position(), stopped) << "a restart stops it where it is until its event comes again";
}

TEST_F(MachineBattleTest, ALeverOffersItsButtonWhileTheRoleStandsBeforeItAndOnScreen) {
    // Neither callback has a listener object, so both count in statics, which are cleared here for
    // a repeated run.
    static int shown;
    static int hidden;
    shown = 0;
    hidden = 0;
    EventCenter::AddListener(EventType::Battle, EventID::ShowInteractiveButton, [](Ref<Object>) { ++shown; });
    EventCenter::AddListener(EventType::Battle, EventID::HideInteractiveButton, [](Ref<Object>) { ++hidden; });
    const auto lever = Place<InteractiveItem>("Lever", R"(<MachineSwitch uid="60" event="Heard"/>)", Vector3(0, 0, 4));
    BattleWorld::PlaceRole(Vector3(0, 0.1f, 2.5f));
    Loop::Advance(0.2f);
    EXPECT_TRUE(lever->isInTriggerRange);
    EXPECT_EQ(shown, 1);

    // Earlier frames may have sent a hide of their own, so only those after the turn are counted.
    hidden = 0;
    // The role turns round without moving, so it stays in range and the view alone decides.
    Role().ViewCtrl->SetPosition(Vector3(0, 0.1f, 2.5f), Vector3(0, 180, 0));
    Loop::Advance(0.2f);
    // Several frames pass, yet one event comes: the lever reports the change, not the state in
    // each frame.
    EXPECT_EQ(hidden, 1) << "off screen";
    EXPECT_EQ(shown, 1);
}

TEST_F(MachineBattleTest, APoisonZoneHurtsItsVisitorsEachIntervalAndStopsWhenTheRoleDies) {
    const auto zone = Place<CyclicityMachine>(
        "Poison", R"(<MachinePoisonZone uid="70" size="4" damage="25" interval="1"/>)", Vector3(4, 0, 4));
    BattleWorld::PlaceRole(Vector3(4, 0.1f, 4));
    EXPECT_TRUE(zone->isStartup);
    // The blows fall 1 s and 2 s after the role steps in: none by 0.8 s, two by 2.1 s.
    Loop::Advance(0.8f);
    EXPECT_TRUE(roleHits.empty()) << "the first blow comes an interval after the first visitor";
    Loop::Advance(1.3f);
    ASSERT_EQ(roleHits.size(), 2u);
    EXPECT_EQ(roleHits[0]->damageValue, 25);
    EXPECT_EQ(roleHits[0]->damageSubType, "Poison");

    // The zone is 4 wide around x 4 and z 4, so the origin lies outside it.
    BattleWorld::PlaceRole(Vector3(0, 0.1f, 0));
    roleHits.clear();
    // Long enough for two more blows, had the zone kept the role as a visitor.
    Loop::Advance(2.1f);
    EXPECT_TRUE(roleHits.empty()) << "a visitor that left is no longer hurt";
    EXPECT_TRUE(zone->isStartup) << "its timers run on while it is empty";
    Role().AddStation(RoleState::Death);
    // Checked without a frame in between: the death state itself stops the zone.
    EXPECT_FALSE(zone->isStartup);
}

TEST_F(MachineBattleTest, AFloatingMachineLiftsTheRoleToItsLandingAndAPortalCarriesIt) {
    Place<FloatingMachine>("Updraft", R"(<MachineFloater uid="71" far="6" high="2"/>)", Vector3(-3, 0, 2));
    BattleWorld::PlaceRole(Vector3(-3, 0.1f, 2));
    Loop::Advance(0.4f);
    EXPECT_TRUE(Role().ContainsState(RoleState::Floating));
    Loop::Advance(1.5f);
    EXPECT_FALSE(Role().ContainsState(RoleState::Floating));
    // The role starts at z 2 and is carried 6 ahead, to about 8.
    EXPECT_GT(Role().ViewCtrl->Owner().Position().z, 6) << "it landed ahead";

    static int passes = 0;
    passes = 0;
    EventCenter::AddListener(EventType::Battle, "PortalPassed", [](Ref<IEventer>, const std::string&) { ++passes; });
    // The target is found by name and its position counts from the portal's spot: (4, 0, -1) plus
    // (1, 0.1, 4) gives the (5, 0.1, 3) expected below.
    Place<TransferDoor>("Portal", R"(<Object><MachineTransferDoor uid="72" target="Arrival" event="PortalPassed"/>
        <Object name="Arrival" position="1 0.1 4" rotation="10 90 0"/></Object>)",
                        Vector3(4, 0, -1));
    BattleWorld::PlaceRole(Vector3(4, 0.1f, -1));
    Loop::Advance(0.2f);
    EXPECT_LT(glm::distance(Role().ViewCtrl->Owner().Position(), Vector3(5, 0.1f, 3)), 0.3f);
    EXPECT_NEAR(Role().ViewCtrl->Owner().EulerAngles().y, 90, 1) << "facing the target's heading";
    // The role arrives outside the portal, so it is not sent through a second time.
    EXPECT_EQ(passes, 1);
}

TEST_F(MachineBattleTest, TimelineOperationsTellNoneByEquality) {
    const auto isCameraOn = [] { return BattleMediation::mainCamera->mainCamera()->IsEnabled(); };
    // The camera has to be on at first, or the check after None could not show that nothing
    // changed.
    ASSERT_TRUE(isCameraOn());
    WzTimeLine::DoTLOP(TLOP::None);
    EXPECT_TRUE(isCameraOn());

    // The two flags are handled in a fixed order, opening first, so closing has the last word.
    WzTimeLine::DoTLOP(TLOP::OpenCamera | TLOP::CloseCamera);
    EXPECT_FALSE(isCameraOn()) << "with both, the camera ends off";
    WzTimeLine::DoTLOP(TLOP::OpenCamera);
    EXPECT_TRUE(isCameraOn());
}

/// What an organ of each kind that a level names must do once placed: the kind of machine that works it, and where the
/// role stands, from the organ, to be harmed by it within the time.
struct OrganCase {
    OrganPrefab prefab;
    InteractiveObjectType binder;
    Vector3 roleOffset;
    // Zero means that the organ does not harm by itself, and the test then leaves the role where
    // it is.
    float seconds;
};

// The barrel has no time because it goes off only when it is hurt; for that row the role's offset
// is not used.
const OrganCase kOrganCases[] = {
    {OrganPrefab::Organ_Battery01, InteractiveObjectType::TrackingTurret, Vector3(0, 0.1f, 7), 10},
    {OrganPrefab::Organ_Blade01, InteractiveObjectType::RotatableMachine, Vector3(0, 0.1f, 2), 3},
    {OrganPrefab::Organ_FireStick01, InteractiveObjectType::CyclicityMachine, Vector3(0.8f, 0.1f, 0), 2},
    {OrganPrefab::Organ_Bangalore, InteractiveObjectType::Bangalore, Vector3(0, 0.1f, 2), 0},
};

/// A battle without monsters that counts the role's hits.
class QuietBattleTest : public testing::Test {
protected:
    QuietBattleTest() {
        world.SetNodes(BattleWorld::kQuietNodeFirst);
        world.Begin();
        EventCenter::AddListener(EventType::Battle, EventID::RoleAddState,
                                 Bind(listener_, [this](RoleState state, const Args&) {
                                     if (state == RoleState::Hurt) ++roleHits;
                                 }));
    }

    /// Runs for `seconds`, or until the role is hit.
    void WaitForAHit(float seconds) const {
        // Ends without failing in either case, so callers must look at roleHits themselves. It
        // returns at once if the role has been hit before. The deadline is worked out once, when
        // the lambda is made.
        BattleWorld::WaitUntil(
            [this, deadline = Clock::Time() + double(seconds)] { return roleHits > 0 || Clock::Time() > deadline; },
            "a hit or the time");
    }

    BattleWorld world;
    int roleHits = 0;

private:
    const Ptr<Object> listener_ = New<Object>();
};

TEST_F(QuietBattleTest, TheYardsTurretFiresAtTheRoleItSeesAndNotThroughAWall) {
    const Ref<SceneObject> spot = SceneObject::Create("TurretSpot");
    spot->SetPosition(Vector3(0, 0, 8));
    // Turned by 180 degrees, the turret at z 8 looks towards the role at z 1, and the wall at z 4
    // stands between them.
    spot->SetEulerAngles(Vector3(0, 180, 0));
    const Ref<SceneObject> turretObject = Assets::Load<Template>("MachineTurret")->Instantiate(spot);
    const auto turret = turretObject->GetComponentInChildren<TrackingTurret>();
    ASSERT_TRUE(turret);
    Testing::MountAssets({{"SightWall.xml", R"(<Box script="MeshCollider" layer="Building" size="6 6 0.5"/>)"}});
    const Ref<SceneObject> wall = Assets::Load<Template>("SightWall")->Instantiate();
    wall->SetPosition(Vector3(0, 0, 4));
    Loop::Advance(1.5f);
    BattleWorld::PlaceRole(Vector3(0, 0.1f, 1));

    WaitForAHit(6);
    EXPECT_EQ(roleHits, 0) << "a wall stops its sight";
    EXPECT_FALSE(turret->isInField);

    // Nothing but the wall changes, so a hit from now on proves that the wall alone had stopped
    // the turret.
    wall->Destroy();
    WaitForAHit(10);
    EXPECT_TRUE(turret->isInField) << "its sight passes the role's own layer no more";
    EXPECT_GT(roleHits, 0);
}

TEST_F(QuietBattleTest, AMissileHurtsTheRoleByAShareOfItsMaximumHealth) {
    std::vector<float> hurts;
    // Declared after hurts and so destroyed before the vector that the callback writes to. The
    // fixture's own listener still counts the hits that WaitForAHit waits for; this one keeps
    // their values.
    const Ptr<Object> owner = New<Object>();
    EventCenter::AddListener(EventType::Battle, EventID::RoleAddState,
                             Bind(owner, [&hurts](RoleState state, const Args& args) {
                                 if (state == RoleState::Hurt)
                                     hurts.push_back(args.at(0).As<Ptr<DamageInfo>>()->damageValue);
                             }));
    const Ref<SceneObject> spot = SceneObject::Create("TurretSpot");
    spot->SetPosition(Vector3(0, 0, 8));
    spot->SetEulerAngles(Vector3(0, 180, 0));
    const auto turret =
        Assets::Load<Template>("MachineTurret")->Instantiate(spot)->GetComponentInChildren<TrackingTurret>();
    ASSERT_TRUE(turret);
    // Read as a share, 0.1 takes 100 from a role with 1000; read as points, it would take a tenth
    // of one. It is set before the role comes into view, so the first missile already carries it.
    turret->damage = 0.1f;
    Loop::Advance(1.5f);
    BattleWorld::PlaceRole(Vector3(0, 0.1f, 1));

    WaitForAHit(10);
    ASSERT_FALSE(hurts.empty());
    const float maxHp = static_cast<float>(BattleMediation::role->DataCtrl->roleProperty.r_maxHp);
    EXPECT_FLOAT_EQ(hurts.front(), 0.1f * maxHp);
}

class OrganBattleTest : public QuietBattleTest, public testing::WithParamInterface<OrganCase> {};

TEST_P(OrganBattleTest, IsPlacedByItsKindRestartsWhereItWasPlacedHarmsTheRoleAndGoesBackToItsPool) {
    const OrganCase& organCase = GetParam();
    const Vector3 spot(2, 0, 6);
    const Ref<OrganObject> organ = OrganObject::Allocate(organCase.prefab, spot, Vector3(0, 180, 0), "3_500_10_1");
    ASSERT_TRUE(organ) << "the level's kind has a template";
    ASSERT_TRUE(organ->binder);
    EXPECT_EQ(organ->binder->interactiveObjectType(), organCase.binder);
    // Reset must leave the organ at the spot and angle it was allocated with, not at those of its
    // template.
    organ->Reset();
    EXPECT_LT(glm::distance(organ->Owner().Position(), spot), 0.01f);
    EXPECT_NEAR(organ->Owner().LocalEulerAngles().y, 180, 0.01f);

    if (organCase.seconds > 0) {
        Loop::Advance(1.5f);  // the battle's screen takes the keys once its mask has faded
        // The offset is in the organ's own space, and the organ is turned by 180 degrees: for the
        // turret, 7 ahead of (2, 0, 6) is z -1 in the world.
        BattleWorld::PlaceRole(organ->Owner().PointToWorld(organCase.roleOffset));
        WaitForAHit(organCase.seconds);
        EXPECT_GT(roleHits, 0) << "the role beside it is harmed";
    }

    organ->OnGameEnd();
    Loop::Step();
    // The object still exists and is only switched off, ready for the pool to hand out again.
    EXPECT_FALSE(organ->Owner().IsActive());
}

// Each case is named after its prefab. gtest refuses two cases of one name, so a prefab can stand
// in the table only once.
INSTANTIATE_TEST_SUITE_P(, OrganBattleTest, testing::ValuesIn(kOrganCases),
                         [](const auto& info) { return std::string(EnumName(info.param.prefab)); });

}  // namespace
}  // namespace Game
