/*
 * Walks a navigation agent over an open floor to check how DestinationSetter finishes, pauses,
 * resumes and stops a seek. The fixture puts agent and goal 20 units apart along z with a stop
 * distance of 1; each test on it starts its own seek and lets the loop move the agent. The
 * callbacks raise counters, which the tests read once the loop has run.
 */
#include <gmock/gmock.h>

#include "devtools/destination_setter.h"
#include "engine/core/loop.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_surface.h"
#include "engine/scene/scene_object.h"
#include "support/scenery.h"

namespace Game::Devtools {
namespace {

using namespace Testing;

/// An open yard, an agent with its setter at one end and a target at the other.
class DestinationSetterTest : public testing::Test {
protected:
    DestinationSetterTest() {
        AddFloor(40, level);
        agent = Spawn<NavAgent>({0, 0, -10});
        setter = agent->Owner().AddComponent<DestinationSetter>();
        setter->SetStopDistance(1);
        goal = SceneObject::Create("Goal");
        goal->SetPosition({0, 0, 10});
    }

    // Member initialisers run before the constructor's body, so the surface's object already
    // exists when AddFloor receives it.
    Ref<SceneObject> level = Spawn<NavSurface>({})->Owner();
    Ref<NavAgent> agent;
    Ref<DestinationSetter> setter;
    Ref<SceneObject> goal;
    int seeking = 0;
    int completions = 0;
};

TEST_F(DestinationSetterTest, ASeekEndsOnceOnArrivalAndLeavesTheSetterIdle) {
    Loop::Advance(1);
    EXPECT_EQ(agent->Owner().Position().z, -10) << "idle until a seek starts";

    // The check inside the callback fixes an order: the setter has left its moving state by the
    // time it reports completion.
    setter->StartSeek(goal, Unowned([this] { ++seeking; }), Unowned([this] {
                          ++completions;
                          EXPECT_FALSE(setter->IsMoving());
                      }));
    ASSERT_TRUE(Loop::StepUntil([this] { return completions > 0; }, 30));
    EXPECT_GT(seeking, 10);
    // The stop distance of 1 plus half a unit of slack.
    EXPECT_LE(glm::distance(agent->Owner().Position(), goal->Position()), 1.5F);
    EXPECT_FALSE(setter->target);
    EXPECT_TRUE(agent->IsStopped());

    Loop::Advance(2);
    EXPECT_EQ(completions, 1);
}

TEST_F(DestinationSetterTest, APausedSeekHoldsAndResumesTowardsTheSameTarget) {
    setter->StartSeek(goal, 6, nullptr, Unowned([this] { ++completions; }));
    Loop::Advance(0.5F);
    setter->PauseSeek();
    // Gives the agent half a second to come to rest, so that its braking is not taken for drift in
    // the comparison below.
    Loop::Advance(0.5F);
    const Vector3 held = agent->Owner().Position();
    Loop::Advance(1);
    EXPECT_LT(glm::distance(agent->Owner().Position(), held), 0.2F);
    EXPECT_EQ(agent->speed, 6);

    setter->UnPauseSeek();
    EXPECT_TRUE(Loop::StepUntil([this] { return completions == 1; }, 30));
}

TEST_F(DestinationSetterTest, AStoppedSeekCallsNothing) {
    setter->StartSeek(goal, nullptr, Unowned([this] { ++completions; }));
    Loop::Advance(0.5F);
    setter->StopSeek();
    Loop::Advance(10);
    EXPECT_EQ(completions, 0);
    // A stop is not an arrival, so the setter must not claim to have reached the goal.
    EXPECT_FALSE(setter->ReachedDestination());
}

TEST(DestinationSetter, WithoutAnAgentItStaysIdle) {
    const Ref<DestinationSetter> setter = Spawn<DestinationSetter>({});
    const Ref<SceneObject> goal = SceneObject::Create("Goal");
    int completions = 0;
    // The object has no NavAgent, so the seek neither starts nor reports completion.
    setter->StartSeek(goal, nullptr, Unowned([&completions] { ++completions; }));
    Loop::Advance(1);
    EXPECT_FALSE(setter->IsMoving());
    EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace Game::Devtools
