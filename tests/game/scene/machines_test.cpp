/*
 * Runs the level machines in a started game with no battle and checks the state, position and
 * events that come out. A machine is built from XML, inline or from the game's content, then
 * driven by battle events, by direct calls, or by a walker put into its trigger volume. The
 * fixture gathers the event ids it listens for into one list, so tests can check order as well as
 * number. Events act as soon as they are sent, while motions, delays and cool-downs need
 * `Loop::Advance`; most waits therefore end slightly past or short of a computed moment.
 */
#include <gmock/gmock.h>

#include "engine/assets/assets.h"
#include "engine/assets/template.h"
#include "engine/core/loop.h"
#include "framework/core/events/event_center.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/resources/effects/scene_effect.h"
#include "game/data/event_id.h"
#include "game/scene/machines/doors.h"
#include "game/scene/machines/hazard_machines.h"
#include "game/scene/machines/interactive_item.h"
#include "game/scene/machines/moving_platforms.h"
#include "game/scene/machines/riding_machines.h"
#include "game/scene/machines/show_on_event_obj.h"
#include "game/support/started_game.h"
#include "game/support/walker.h"
#include "support/expected_errors.h"
#include "support/test_assets.h"

namespace Game {
namespace {

using testing::ElementsAre;

// The centre of the box that `Place` writes as `position="0 0 10"`, so the two must change
// together. `kOutside` is ten units away, well clear of a box of size 4.
constexpr Vector3 kInside(0, 0, 10);
constexpr Vector3 kOutside(0, 0, 0);

/// Machines in a bare scene, with a walker tagged as the role; no battle runs.
class MachineTest : public testing::Test {
protected:
    MachineTest() {
        game_.SkipTutorial();
        game_.Start();
        walker = Testing::AddWalker();
        // Every test hears "Heard" from the start. A test that uses that id in its XML needs no
        // `Hear` call, and passing it to `Hear` would record it twice.
        EventCenter::AddListener(EventType::Battle, "Heard", Bind(listener_, [this](Ref<IEventer>, const std::string&) {
                                     heard.push_back("Heard");
                                 }));
    }

    /// A machine with a trigger volume around `kInside`; `body` is the inside of its element.
    template <class T>
    static Ref<T> Place(const std::string& script, const std::string& attributes, const std::string& body = "") {
        // Outlives the single test, so two calls for the same `T` never mount the same template
        // name.
        static int count = 0;
        const std::string name = "Machine" + std::to_string(++count);
        // `script` is wrapped in quotes here, but `attributes` is pasted in as it stands and must
        // bring its own. With "Door" and no attributes, the element carries `script="Door"` and
        // just the trigger settings.
        Testing::MountAssets(
            {{name + ".xml", R"(<BoxCollider layer="Trigger" isTrigger="true" size="4" position="0 0 10" script=")" +
                                 script + "\" " + attributes + ">" + body + "</BoxCollider>"}});
        // `T` must be the component that `script` names; the two are passed separately and the
        // compiler cannot compare them.
        return Assets::Load<Template>(name)->Instantiate()->GetComponent<T>();
    }

    /// Records the events whose ids it is given, in order.
    void Hear(const std::vector<std::string>& ids) {
        // All the listeners push to the same list, which is what makes the order between different
        // ids visible. Each lambda holds its own copy of `id`, because it runs long after `ids` is
        // gone.
        for (const std::string& id : ids) {
            EventCenter::AddListener(
                EventType::Battle, id,
                Bind(listener_, [this, id](Ref<IEventer>, const std::string&) { heard.push_back(id); }));
        }
    }

    // The walker jumps to the place and then stays for `seconds` of game time, so the second
    // argument is also the length of the visit.
    void WalkTo(Vector3 position, float seconds = 0.1f) {
        walker->SetPosition(position);
        Loop::Advance(seconds);
    }

    // Sends with no sender and an empty argument. Receivers answer before this returns: tests
    // check `IsActive` right after it, with no time run.
    static void Send(const std::string& id) {
        EventCenter::SendEvent(EventType::Battle, id, Ref<IEventer>(), std::string());
    }

    Ref<SceneObject> walker;
    // Never emptied by the fixture; a test that runs several cases must clear it itself.
    std::vector<std::string> heard;

private:
    // Declared after `heard` and before `listener_`. Members are destroyed in reverse, so
    // `listener_` goes first, then the game, and the list the callbacks write to outlasts both.
    Testing::StartedGame game_;
    const Ptr<Object> listener_ = New<Object>();
};

// Lock excludes both starting states, Unlock and On. Each one removed sends its own "Removed", and
// only then does the new state send "Added", which gives three events from one call.
TEST_F(MachineTest, LockingReportsEachRemovedStateBeforeTheLockAndForbidsOn) {
    const auto door =
        Place<Door>("Door", "", R"(<interactiveObjectInfo uid="7" state="Unlock, On" interactiveType="None">
        <eventSenders><conditionItem conditionID="AddStation"/><eventItem eventID="Added"/></eventSenders>
        <eventSenders><conditionItem conditionID="RemoveStation"/><eventItem eventID="Removed"/></eventSenders>
      </interactiveObjectInfo>)");
    Hear({"Added", "Removed"});

    EXPECT_TRUE(door->AddStation(InteractiveState::Lock));
    EXPECT_THAT(heard, ElementsAre("Removed", "Removed", "Added"));
    // An exact match: locking leaves Lock alone and does not put Off in the place of On. The state
    // in the info object has to follow.
    EXPECT_EQ(door->State, InteractiveState::Lock);
    EXPECT_EQ(door->interactiveObjectInfo.state, InteractiveState::Lock);
    EXPECT_FALSE(door->AddStation(InteractiveState::On));
    EXPECT_TRUE(door->AddStation(InteractiveState::Off)) << "a closing that ends while locked is recorded";
    EXPECT_EQ(door->eventKey(), "7");
}

// The key and the door know nothing of each other; the event "KeyTaken" is their only link. The
// door's responses run in the order written, and UnLock must come before On, since a locked door
// refuses On.
TEST_F(MachineTest, AKeyOpensItsDoorAndALockedDoorRefusesOn) {
    const auto key = Place<OpenDoorKey>("OpenDoorKey", "", R"(<interactiveObjectInfo uid="1">
        <eventSenders><conditionItem conditionID="Interactive"/>
          <eventItem eventID="KeyTaken"/></eventSenders></interactiveObjectInfo>)");
    const auto door = Place<Door>("Door", R"(onPosition="0 3 0" offPosition="0 0 0" onDuration="1" offDuration="1")",
                                  R"(<interactiveObjectInfo uid="2" state="Lock, Off" interactiveType="None">
        <eventReceivers eventID="KeyTaken" count="1"><eventResponses responseID="UnLock"/>
          <eventResponses responseID="On"/></eventReceivers>
        <eventReceivers eventID="OpenNow" count="-1"><eventResponses responseID="On"/></eventReceivers>
      </interactiveObjectInfo>)");
    // `Place` puts both machines at the same spot. Moving the door aside leaves only the key where
    // the walker will step, and y stays 0 for the height checks.
    door->Owner().SetPosition(Vector3(30, 0, 0));

    Send("OpenNow");
    // Longer than the `onDuration` of 1, so a door that had wrongly started to open would be at
    // its full height of 3 by now.
    Loop::Advance(1.5f);
    EXPECT_EQ(door->Owner().LocalPosition().y, 0) << "locked";
    EXPECT_FALSE(door->ContainsState(InteractiveState::Interacting));

    WalkTo(kInside, 1.5f);
    EXPECT_FALSE(key->Owner().IsActive());
    EXPECT_TRUE(door->ContainsState(InteractiveState::On));
    EXPECT_TRUE(door->ContainsState(InteractiveState::Unlock));
    EXPECT_NEAR(door->Owner().LocalPosition().y, 3, 1e-4f);

    door->OnBattleRestart();
    key->OnBattleRestart();
    EXPECT_TRUE(key->Owner().IsActive());
    // Restart brings back the states written in the XML, not those the door had before it.
    EXPECT_EQ(door->State, InteractiveState::Lock | InteractiveState::Off);
    // The x of 30 set above is gone as well: restart puts the door at `offPosition`, not where it
    // last stood.
    EXPECT_EQ(door->Owner().LocalPosition(), Vector3(0)) << "closed, where the door is its own moving part";
}

// The closing starts at 0 s and would end at 2 s. The opening starts at 0.5 s and takes 1 s, so
// the first check, at 1.7 s, falls between the two ends and the second, at 3.7 s, falls after
// both.
TEST_F(MachineTest, ADoorToldToOpenWhileItClosesRunsOneMotionOnly) {
    const auto door = Place<Door>("Door", R"(onPosition="0 4 0" onDuration="1" offDuration="2")",
                                  R"(<interactiveObjectInfo uid="3" state="Unlock, On" interactiveType="None"/>)");
    // Stands the door at its open position by hand, to match the state On in the XML; `Place`
    // starts it at height 0.
    door->Owner().SetLocalPosition(Vector3(0, 4, 0));
    door->Off();
    Loop::Advance(0.5f);
    door->On();
    Loop::Advance(1.2f);
    EXPECT_TRUE(door->ContainsState(InteractiveState::On));
    Loop::Advance(2);
    EXPECT_TRUE(door->ContainsState(InteractiveState::On)) << "the closing no longer ends";
    EXPECT_NEAR(door->Owner().LocalPosition().y, 4, 1e-4f);
}

TEST_F(MachineTest, TriggerCountAndDelayGateTheVolume) {
    struct Case {
        const char* config;
        // Seconds spent inside on each visit, one entry per visit.
        std::vector<float> stays;
        int interactions;
    };
    // A count of 1 lets only the first of two visits through, -1 sets no limit and 0 lets none
    // through. With a delay of 1 s, the visit of 0.5 s ends too early and the one of 1.2 s counts,
    // giving one.
    const std::vector<Case> cases = {
        {R"(triggerCount="1")", {0.1f, 0.1f}, 1},
        {R"(triggerCount="-1")", {0.1f, 0.1f, 0.1f}, 3},
        {R"(triggerCount="0")", {0.1f}, 0},
        {R"(triggerCount="-1" delay="1")", {0.5f, 1.2f}, 1},
    };
    for (const Case& test : cases) {
        const auto key = Place<TransferDoor>("TransferDoor", R"(targetLocation="none" sound="")",
                                             Format(R"(<interactiveObjectInfo uid="4" {0}>
            <eventSenders><conditionItem conditionID="Interactive"/><eventItem eventID="Heard"/></eventSenders>
            </interactiveObjectInfo>)",
                                                    test.config));
        heard.clear();
        for (const float stay : test.stays) {
            WalkTo(kInside, stay);
            // Stepping out makes the next stay a new entry; without it the walker would simply
            // remain in the volume.
            WalkTo(kOutside);
        }
        EXPECT_EQ(std::ssize(heard), test.interactions) << test.config;
        // Every case puts its machine at the same spot, so one left standing could answer the next
        // case's visits too and spoil its number.
        key->Owner().Destroy();
        Loop::Advance(0.1f);
    }
}

TEST_F(MachineTest, AReceiverCountReturnsAtRestart) {
    const auto belt =
        Place<Door>("Door", "", R"(<interactiveObjectInfo uid="5" state="Unlock, Off" interactiveType="None">
        <eventReceivers eventID="Hide" count="1"><eventResponses responseID="Hide"/></eventReceivers>
        <eventReceivers eventID="Show" count="-1"><eventResponses responseID="Show"/></eventReceivers>
      </interactiveObjectInfo>)");
    Send("Hide");
    EXPECT_FALSE(belt->Owner().IsActive());
    // Switched on directly, so the second "Hide" has something to hide. The object staying active
    // then shows that the receiver's count of 1 is used up; restart fills it again.
    belt->Owner().SetActive(true);
    Send("Hide");
    EXPECT_TRUE(belt->Owner().IsActive()) << "its one answer is spent";
    belt->OnBattleRestart();
    Send("Hide");
    EXPECT_FALSE(belt->Owner().IsActive());
}

// Five units at speed 1 take 5 s out, then 10 s of waiting and 5 s back. The checks fall at 5.1 s,
// just arrived, at 14.9 s, just before it leaves, and at 20.4 s, home again.
TEST_F(MachineTest, APlatformGoesOutWaitsAndReturns) {
    const auto platform = Place<MovableMachine>(
        "MovableMachine", R"(moveDistance="5" moveSpeed="1" stayTime="10" damageObject="none" ground="none")",
        R"(<interactiveObjectInfo uid="6" interactiveType="None">
        <eventReceivers eventID="Go" count="-1"><eventResponses responseID="StartMove"/></eventReceivers>
      </interactiveObjectInfo>)");
    const Vector3 start = platform->Owner().LocalPosition();
    Send("Go");
    Loop::Advance(5.1f);
    EXPECT_NEAR(platform->Owner().LocalPosition().y - start.y, 5, 1e-3f);
    // A request during the wait must neither send the platform back early nor leave it busy after
    // its return.
    Send("Go");
    Loop::Advance(9.8f);
    EXPECT_NEAR(platform->Owner().LocalPosition().y - start.y, 5, 1e-3f) << "it waits ten seconds";
    Loop::Advance(5.5f);
    EXPECT_NEAR(platform->Owner().LocalPosition().y, start.y, 1e-3f);
    EXPECT_FALSE(platform->isInteracting);
}

// One trip is 1 s of delay, 1 s out, 1 s of waiting and 1 s back, so it is over at 4 s and the
// first check comes at 4.5 s. A second trip queued behind it with its own delay would be halfway
// down, at height 1, by the last check at 7.5 s.
TEST_F(MachineTest, RequestsDuringTheStartDelayMakeOneTrip) {
    const auto platform = Place<MovableMachine>(
        "MovableMachine",
        R"(moveDistance="2" moveSpeed="2" stayTime="1" startDelay="1" damageObject="none" ground="none")",
        R"(<interactiveObjectInfo uid="8" interactiveType="None">
        <eventReceivers eventID="Go" count="-1"><eventResponses responseID="StartMove"/></eventReceivers>
      </interactiveObjectInfo>)");
    Send("Go");
    Loop::Advance(0.5f);
    Send("Go");
    Loop::Advance(4);
    EXPECT_NEAR(platform->Owner().LocalPosition().y, 0, 1e-3f);
    Loop::Advance(3);
    EXPECT_NEAR(platform->Owner().LocalPosition().y, 0, 1e-3f) << "no second trip follows";
}

// No event is sent: `isAuto` alone has to set the platform going again after each restart.
TEST_F(MachineTest, AnAutomaticPlatformStillMovesAfterTwoRestarts) {
    const auto platform = Place<MovableMachine1>(
        "MovableMachine1",
        R"(moveDistance="3" moveSpeed="3" stayTime="1" isAuto="true" damageObject="none" ground="none")",
        R"(<interactiveObjectInfo uid="9" interactiveType="None"/>)");
    platform->OnBattleRestart();
    Loop::Advance(0.5f);
    // Restarts in mid-trip. The height is checked before any time runs, so the platform must be
    // put back at once and not travel home.
    platform->OnBattleRestart();
    EXPECT_NEAR(platform->Owner().LocalPosition().y, 0, 1e-3f);
    Loop::Advance(1.2f);
    EXPECT_NEAR(platform->Owner().LocalPosition().y, 3, 1e-3f);
    // Now 3.4 s after the restart: up at 1 s, leaving at 2 s, down at 3 s. If it sets off again at
    // once, it is at about 1.2, well above the 0.5 asked for.
    Loop::Advance(2.2f);
    EXPECT_GT(platform->Owner().LocalPosition().y, 0.5f) << "it cycles";
}

// The list has a single floor, at index 0, reached after 1 s. With a `stayTime` of 0 the lift has
// had 0.2 s in which it could have moved on, yet both the height and the index must hold.
TEST_F(MachineTest, AFloorPastTheListStaysAtTheLast) {
    const auto lift = Place<MulLayerElevator>(
        "MulLayerElevator", R"(moveDisArray="2" moveSpeed="2" stayTime="0" damageObject="none" ground="none")",
        R"(<interactiveObjectInfo uid="10" interactiveType="None">
        <eventReceivers eventID="Go" count="-1"><eventResponses responseID="StartMove"/></eventReceivers>
      </interactiveObjectInfo>)");
    Send("Go");
    Loop::Advance(1.2f);
    EXPECT_NEAR(lift->Owner().LocalPosition().y, 2, 1e-3f);
    EXPECT_EQ(lift->index, 0);
}

TEST_F(MachineTest, AShowOnEventObjectAnswersOncePerBattle) {
    Testing::MountAssets({{"Warning.xml", R"(<Object script="ShowOnEventObj" defaultOn="false">
        <eventReceiverItems eventID="Alarm" count="1"><eventResponses responseID="Show"/>
          <eventResponses responseID="AllocateSceneEffect" args="NoSuchEffect"/></eventReceiverItems>
        <eventReceiverItems eventID="Calm" count="-1"><eventResponses responseID="Hide"/></eventReceiverItems>
      </Object>)"}});
    const auto warning = Assets::Load<Template>("Warning")->Instantiate()->GetComponent<ShowOnEventObj>();
    EXPECT_FALSE(warning->Owner().IsActive());
    // Both tests of this type call `Reset` before the first event and end the listening with
    // `Dispose`.
    warning->Reset();

    // The object is inactive here and still has to hear the event. The unknown effect named in the
    // second response must not undo the Show.
    Send("Alarm");
    EXPECT_TRUE(warning->Owner().IsActive());
    Send("Calm");
    // The single answer to "Alarm" was spent on the first one, so the object stays hidden until
    // `Reset` restores the count.
    Send("Alarm");
    EXPECT_FALSE(warning->Owner().IsActive());

    warning->Reset();
    Send("Alarm");
    EXPECT_TRUE(warning->Owner().IsActive());
    warning->Dispose();
    Send("Calm");
    EXPECT_TRUE(warning->Owner().IsActive()) << "it no longer listens";
}

TEST_F(MachineTest, AShowOnEventObjectNamesItsEffectInAnyLetterCase) {
    Testing::MountAssets({{"Flasher.xml", R"(<Object script="ShowOnEventObj" defaultOn="true">
        <eventReceiverItems eventID="Flash" count="-1">
          <eventResponses responseID="AllocateSceneEffect" args="particle_PETFLASH"/></eventReceiverItems>
      </Object>)"}});
    const auto flasher = Assets::Load<Template>("Flasher")->Instantiate()->GetComponent<ShowOnEventObj>();
    flasher->Reset();
    // Looks the pool up by the effect's proper spelling, whereas the XML writes it in another
    // letter case.
    const auto out = [](const char* name) { return PoolableUtil::GetPoolList<SceneEffect>(name).size(); };
    // Taken before the event and compared afterwards, because an unknown name would bring out this
    // effect instead and some may already be out.
    const std::size_t fallbacks = out("Particle_RPGExplosion");

    Send("Flash");
    EXPECT_EQ(out("Particle_PetFlash"), 1u);
    EXPECT_EQ(out("Particle_RPGExplosion"), fallbacks) << "the name is known, whatever its case";
    flasher->Dispose();
}

// The fan is open at 0 s and switches every second, so it is shut at 1 s and open at 2 s. The
// checks at 1.05 s and 2.05 s come just after each switch.
TEST_F(MachineTest, AnIntervalFanKeepsOneTimerWhateverItIsTold) {
    const auto fan =
        Place<Blower>("Blower", R"(type="Interval" windInterval="1" tween="none" effect="none" startPoint="none")",
                      R"(<interactiveObjectInfo uid="11" state="Unlock, On" interactiveType="None">
        <eventReceivers eventID="FanOn" count="-1"><eventResponses responseID="On"/></eventReceivers>
      </interactiveObjectInfo>)");
    fan->OnBattleRestart();
    EXPECT_TRUE(fan->isOpen);
    Send("FanOn");
    Send("FanOn");
    Loop::Advance(1.05f);
    EXPECT_FALSE(fan->isOpen) << "one switch a second, not three";
    Loop::Advance(1);
    EXPECT_TRUE(fan->isOpen);
}

// The blade turns from the moment it is placed; its only receiver is the one that stops it.
TEST_F(MachineTest, ARotatingMachineSwingsToItsAmplitudeAndBack) {
    const auto blade =
        Place<RotatableMachine>("RotatableMachine", R"(rotataType="Shake" axisInfluenced="Y" angle="30" speed="1")",
                                R"(<interactiveObjectInfo uid="12" interactiveType="None">
        <eventReceivers eventID="Stop" count="-1"><eventResponses responseID="StopRotation"/></eventReceivers>
      </interactiveObjectInfo>)");
    Loop::Advance(0.6f);
    EXPECT_NEAR(blade->curAngle, 30, 1);
    EXPECT_FALSE(blade->flag);
    Send("Stop");
    // Compared exactly and not with a tolerance, since a stopped blade must not change its angle
    // at all.
    const float held = blade->curAngle;
    Loop::Advance(0.5f);
    EXPECT_EQ(blade->curAngle, held);
}

TEST_F(MachineTest, AMissingTimelineIsLoggedAndTheInteractionGoesOnAsIfItHadEnded) {
    // Set up before the machine is placed and used, so that the expected message is collected
    // here; `Take` must then return exactly that one.
    Testing::ExpectedErrors errors;
    const auto portal = Place<TransferDoor>("TransferDoor", R"(targetLocation="none" sound="")",
                                            R"(<interactiveObjectInfo uid="13" timeLineName="NoSuchTimeline"
        timelineEvent="Heard"><eventSenders><conditionItem conditionID="Interactive"/><eventItem eventID="Used"/>
        </eventSenders></interactiveObjectInfo>)");
    Hear({"Used"});
    WalkTo(kInside);
    // "Used" belongs to the interaction itself and "Heard" is the `timelineEvent`. The second must
    // still be sent, and after the first, although no timeline ever plays.
    EXPECT_THAT(heard, ElementsAre("Used", "Heard"));
    EXPECT_EQ(portal->curTriggerCount, 0);
    EXPECT_THAT(errors.Take(), ElementsAre(testing::HasSubstr("NoSuchTimeline")));
}

// A hit at 0 s starts a move of 1 s, then 2 s of cool-down and a return, so the target is busy at
// 0.5 s and 1.5 s. By 4.2 s it is home and can be hit again.
TEST_F(MachineTest, AShotTargetIsBusyUntilItIsBack) {
    const auto target =
        Place<InteractiveItem>("InteractiveItem",
                               R"(ItemChangeType="Position" finallyPosition="0 2 10" changeDuration="1"
        cdDuration="2" interactiveObject="none" tipsPos="none")",
                               R"(<interactiveObjectInfo uid="14" interactiveType="Shoot" triggerCount="-1">
        <eventSenders><conditionItem conditionID="Interactive"/><eventItem eventID="Heard"/></eventSenders>
        </interactiveObjectInfo>)");
    target->OnHurt(nullptr);
    Loop::Advance(0.5f);
    target->OnHurt(nullptr);
    Loop::Advance(1);
    EXPECT_FALSE(target->canHurt());
    target->OnExplosionHurt(nullptr);
    EXPECT_EQ(heard.size(), 1u) << "hits during the change and the cool-down do nothing";
    Loop::Advance(2.7f);
    EXPECT_NEAR(target->Owner().LocalPosition().y, 0, 1e-3f);
    EXPECT_TRUE(target->canHurt());
    // The event goes out on the hit itself and not at the end of the move, so no time has to run
    // before the count is checked.
    target->OnHurt(nullptr);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(MachineTest, ABarrelReadsItsExplosionFromTheLevelsArguments) {
    const auto barrel = Place<Bangalore>("Bangalore", R"(explodePoint="none" tipsPos="none" interactiveObject="none")");
    // The parts between underscores are read in order as radius, damage, force and upwards
    // modifier.
    barrel->InitDataFromOrganObject("3_500_10_1");
    EXPECT_EQ(std::vector({barrel->radius, barrel->damage, barrel->force, barrel->upwardsModifier}),
              std::vector<float>({3, 500, 10, 1}));
    // A part that is not a number and a part that is absent both become 0. The 500 and 10 from the
    // first call must not linger.
    barrel->InitDataFromOrganObject("4_x");
    EXPECT_EQ(std::vector({barrel->radius, barrel->damage, barrel->force}), std::vector<float>({4, 0, 0}));
}

TEST_F(MachineTest, EveryMachineOfTheContentBuildsItsMachine) {
    const std::vector<std::string> machines = {
        "MachineKey",    "MachineDoor",          "MachineLift",   "MachineFloater", "MachineFan",
        "MachineBelt",   "MachineShellLauncher", "MachineTurret", "MachineBlades",  "MachinePoisonZone",
        "MachineSwitch", "MachineTransferDoor",  "MachineCart",   "MusicZone"};
    for (const std::string& name : machines) {
        const Ref<SceneObject> object = Assets::Load<Template>(name)->Instantiate();
        // Searches children and inactive objects too, so the machine may sit below the template's
        // root or start switched off.
        const auto machine = object->GetComponentInChildren<InteractiveObject>(Search::IncludeInactive);
        // Stops the test on a null result, because the next line uses the machine.
        ASSERT_TRUE(machine) << name;
        // The key is the uid as text, so "0" would mean a machine whose events cannot be told
        // apart by a uid of its own.
        EXPECT_NE(machine->eventKey(), "0") << name;
        object->Destroy();
    }
    for (const std::string name : {"KillPit", "CliffEdge"}) {
        EXPECT_TRUE(Assets::Load<Template>(name)->Instantiate()->GetComponentInChildren<DamageObject>()) << name;
    }
    EXPECT_TRUE(Assets::Load<Template>("MachineRamp")->Instantiate()->GetComponent<ElevatorPoint>());
    EXPECT_FALSE(Assets::Load<Template>("WarningSign")->Instantiate()->IsActive()) << "until its event";
    // Gives the objects still standing a second of updates. Nothing is checked afterwards; the
    // loop only has to get through it.
    Loop::Advance(1);
}

}  // namespace
}  // namespace Game
