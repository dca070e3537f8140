/*
 * Plays clips given as text on a small figure and reads the outcome back from joint positions,
 * physics rays and counted event calls. The AnimatorTest cases share one figure, built from a
 * template after its clips are mounted and stepped once, so that each starts in the idle state;
 * they set triggers, floats and bools and advance the loop. The RigTest cases work one level lower
 * and hand joint motions to a Rig, which fills a Pose that is then applied or covered by a layer.
 * The SolverTest cases move a goal and step the loop before they look at the hand.
 */
#include "engine/animation/animator.h"

#include <gmock/gmock.h>

#include <array>
#include <bit>
#include <cstdint>

#include "engine/animation/joint_solvers.h"
#include "engine/assets/assets.h"
#include "engine/core/loop.h"
#include "engine/core/reflection.h"
#include "engine/io/files.h"
#include "engine/physics/physics.h"
#include "support/expected_errors.h"
#include "support/test_assets.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Leaves room for a pose that is reached by adding up frame times, and is narrow against the
// distances of 0.5 and more that the tests have to tell apart.
constexpr float kClose = 0.01f;

// Counts calls by their argument, so that an event that is skipped and one that fires twice both
// change the map.
class MarkCounter : public Component {
public:
    // The first call makes the key with a count of zero and raises it to one. An event that never
    // fires therefore leaves no key at all, which a comparison of whole maps notices.
    void Mark(int which) { ++counts[which]; }

    std::map<int, int> counts;
};
// The template asks for this component by the text "MarkCounter" and the clip calls "Mark" by
// name, so both have to be registered.
TORVEX_TYPE(MarkCounter, Component);
TORVEX_METHODS(MarkCounter, Mark);

// Times of keys and events are fractions of the clip and not seconds: Die lasts 0.5 s and still
// has its last key at 1. Beat lists its events out of the order of time, at 1, 0 and 0.5, and they
// have to fire all the same.
constexpr char kClips[] = R"(<Clips>
  <Clip name="Idle" ending="Loop"/>
  <Clip name="Bow" length="1"><joint name="Spine" pitch="0:0 0.5:90 1:90"/><joint name="Tail" yaw="0:30"/></Clip>
  <Clip name="Die" length="0.5" ending="Hold"><joint name="Spine" y="0:0 1:-1"/></Clip>
  <Clip name="Left" ending="Loop"><joint name="Spine" x="0:-1"/></Clip>
  <Clip name="Right" ending="Loop"><joint name="Spine" x="0:1"/><joint name="Head" x="0:1"/></Clip>
  <Clip name="Nod" ending="Loop"><joint name="Head" x="0:3"/></Clip>
  <Clip name="Beat" length="0.5" ending="Loop">
    <event at="1" call="Mark" argument="3"/><event at="0" call="Mark" argument="1"/>
    <event at="0.5" call="Mark" argument="2"/>
  </Clip>
</Clips>)";

// A state without a clip of its own takes the part of its name after the last '@', so that
// Imp@Skill@Bow plays Bow. The head is a collider of radius 0.2 that hangs one unit above the
// spine, which itself stands at height 1, so at rest it is met at height 2.
constexpr char kFigure[] = R"(<Animator clips="Moves" script="MarkCounter">
  <state name="Imp@Idle@Idle"/>
  <state name="Imp@Skill@Bow"/>
  <state name="SlowBow" clip="Bow" length="2" next="Right"/>
  <state name="Die"/>
  <state name="Right" fade="1"/>
  <state name="Nod" layer="1" fade="0"/>
  <state name="Beat" speedBy="tempo"/>
  <state name="BeatOnce" clip="Beat" ending="Return"/>
  <state name="Strafe" when="isMove" blendX="RunX" blendY="RunY">
    <point clip="Left" at="-1 0"/><point clip="Right" at="1 0"/>
  </state>
  <Object name="Spine" position="0 1 0"><SphereCollider name="Head" position="0 1 0" radius="0.2"/></Object>
</Animator>)";

class AnimatorTest : public testing::Test {
protected:
    AnimatorTest() {
        // The clips have to be mounted before the template is read, because reading it already
        // looks up the clip of each state and throws when there is none.
        Testing::MountAssets({{"Moves.anim.xml", kClips}});
        figure = Template::FromText(kFigure)->Instantiate();
        animator = figure->GetComponent<Animator>();
        spine = figure->Find("Spine");
        head = spine->Find("Head");
        // The animator gets a first frame in its idle state before a test sets triggers or casts
        // rays.
        Loop::Step();
    }

    // The time decides what the caller sees: a short one ends inside a fade or a clip, a long one
    // after it. A name that no state has is accepted and changes nothing.
    void Trigger(std::string_view name, float seconds) {
        animator->SetTrigger(name);
        Loop::Advance(seconds);
    }

    Ref<SceneObject> figure, spine, head;
    Ref<Animator> animator;
};

TEST_F(AnimatorTest, ARayHitsTheHeadWhereItIsNow) {
    // The ray starts left of the figure and runs along x, so that height and depth alone decide
    // whether it meets the head.
    const auto isHitAt = [](float y, float z) { return Physics::Raycast({-5, y, z}, kRight).has_value(); };
    EXPECT_TRUE(isHitAt(2, 0));
    // At 0.6 of the bow the spine is pitched by 90 degrees, as it is from the half on. The head,
    // one unit above the spine, then lies one unit in front of it, at height 1 and depth 1.
    Trigger("Imp@Skill@Bow", 0.6f);
    EXPECT_FALSE(isHitAt(2, 0));
    EXPECT_TRUE(isHitAt(1, 1));

    // 0.6 and 0.7 make 1.3 s, which is past the clip's one second, so the figure has gone back to
    // idle and stands upright.
    Loop::Advance(0.7f);
    EXPECT_EQ(animator->CurrentState(), "Imp@Idle@Idle");
    EXPECT_TRUE(isHitAt(2, 0));
}

TEST_F(AnimatorTest, AStateMayStretchItsClipAndNameItsSuccessor) {
    // The state's own length of 2 replaces the one second of the clip Bow. A state that does not
    // exist has the length 0.
    EXPECT_EQ(animator->Length("SlowBow"), 2);
    EXPECT_EQ(animator->Length("Unknown"), 0);
    // After 1.9 and 0.05 s the state has 0.05 s left, and the unknown trigger has not disturbed
    // it. The next 0.1 s crosses the end at 2 s, where the successor takes over in place of idle.
    Trigger("SlowBow", 1.9f);
    Trigger("Unknown", 0.05f);
    EXPECT_EQ(animator->CurrentState(), "SlowBow");
    Loop::Advance(0.1f);
    EXPECT_EQ(animator->CurrentState(), "Right");
}

TEST_F(AnimatorTest, FadesFromThePoseItShowsEvenInTheMiddleOfAFade) {
    Trigger("Right", 0.5f);
    EXPECT_NEAR(spine->LocalPosition().x, 0.5f, kClose);
    // The new fade has to begin at the 0.5 that is on show. One frame on, the spine is a little
    // below that; a fade from the full pose of Right would still stand near 1.
    Trigger("Imp@Idle@Idle", 1 / 60.0f);
    EXPECT_NEAR(spine->LocalPosition().x, 0.45f, 0.02f);
}

TEST_F(AnimatorTest, AnEventFiresOnceAPassAtAnySpeed) {
    std::map<int, int>& counts = figure->GetComponent<MarkCounter>()->counts;
    // Each speed plays 10 passes and a quarter, or 1 and a quarter, in a whole number of frames.
    for (const auto& [speed, frames, passes] :
         {std::tuple{0.125f, 300, 1}, {1.25f, 246, 10}, {7.5f, 41, 10}, {102.5f, 3, 10}, {307.5f, 1, 10}}) {
        // With frames of 1/60 s and a clip of 0.5 s, speed 1.25 over 246 frames plays 5.125 s,
        // which is 10.25 passes. Speed 307.5 plays the same in a single frame, so one step may
        // have to fire events of many passes.
        counts.clear();
        animator->SetFloat("tempo", speed);
        // Play has to begin the clip again although the state is already Beat, since the speed
        // before left it a quarter into a pass.
        animator->Play("Beat");
        for (int frame = 0; frame < frames; ++frame) {
            Loop::Step();
        }
        // The quarter pass at the end has met the event at 0 once more, but not those at 0.5 and
        // 1. For 10.25 passes that makes 11, 10 and 10.
        EXPECT_EQ(counts, (std::map<int, int>{{1, passes + 1}, {2, passes}, {3, passes}})) << speed;
    }
    // A clip that returns plays its events once, whether it is slowed or over within a frame: at
    // 0.3 the 3 s play 0.9 s, more than the clip's 0.5 s, and at 500 the first frame passes its
    // end.
    for (const float speed : {0.3f, 1.0f, 500.0f}) {
        counts.clear();
        animator->speed = speed;
        Trigger("BeatOnce", 3);
        EXPECT_EQ(counts, (std::map<int, int>{{1, 1}, {2, 1}, {3, 1}})) << speed;
    }
}

TEST_F(AnimatorTest, AHiddenModelForgetsItsStateButAcceptsTriggers) {
    // Die lowers the spine by 1 from its height of 1 within 0.5 s and holds it there, so after 2 s
    // it still lies at 0.
    Trigger("Die", 2);
    EXPECT_EQ(spine->LocalPosition().y, 0);

    // Triggers set while the figure is hidden wait until it is shown, except one that is reset in
    // between. Nod therefore starts on its layer, while Bow does not, and Die is forgotten in
    // favour of the first state.
    figure->SetActive(false);
    animator->SetTrigger("Imp@Skill@Bow");
    animator->SetTrigger("Nod");
    animator->ResetTrigger("Imp@Skill@Bow");
    Loop::Advance(1);
    figure->SetActive(true);
    Loop::Step();
    EXPECT_EQ(spine->LocalPosition().y, 1);
    EXPECT_EQ(animator->CurrentState(0), "Imp@Idle@Idle");
    EXPECT_EQ(animator->CurrentState(1), "Nod");
}

TEST_F(AnimatorTest, ALayerCoversOnlyItsOwnJointsByItsWeight) {
    // Right moves the head to 1 and Nod to 3, and half the layer's weight gives 1 + (3 - 1) * 0.5
    // = 2. Nod has no motion for the spine, which keeps the 1 that Right gives it. The 2 s outlast
    // the fade of 1 s into Right.
    animator->SetTrigger("Nod");
    animator->SetLayerWeight(1, 0.5f);
    Trigger("Right", 2);
    EXPECT_NEAR(spine->LocalPosition().x, 1, kClose);
    EXPECT_NEAR(head->LocalPosition().x, 2, kClose);
}

TEST_F(AnimatorTest, ABoolCallsUpABlendButDoesNotRaiseTheDead) {
    animator->SetBool("isMove", true);
    // The points at -1 and 1 play Left and Right, which put the spine at -1 and 1. Midway, at 0,
    // the two cancel out.
    for (const float runX : {-1.0f, 0.0f, 1.0f}) {
        animator->SetFloat("RunX", runX);
        Loop::Advance(0.5f);
        EXPECT_NEAR(spine->LocalPosition().x, runX, kClose);
    }
    animator->SetBool("isMove", false);
    Loop::Step();
    EXPECT_EQ(animator->CurrentState(), "Imp@Idle@Idle");

    // A state called up by its bool may take over from idle, but not from one that was triggered
    // and holds its end.
    Trigger("Die", 0.1f);
    animator->SetBool("isMove", true);
    Loop::Advance(1);
    EXPECT_EQ(animator->CurrentState(), "Die");
}

TEST_F(AnimatorTest, AStateWithoutItsClipIsRefusedWithTheTemplate) {
    // The clip is looked up while the template is read, so a wrong name shows when the figure is
    // loaded and not when the state is first played. The message gives both the state and the clip
    // derived from it.
    EXPECT_THAT([] { Template::FromText(R"(<Animator clips="Moves"><state name="Imp@Fly"/></Animator>)"); },
                testing::ThrowsMessage<IoError>(HasSubstr("Inline.xml:1: the state 'Imp@Fly' finds no clip 'Fly'")));
}

TEST(RigTest, ASampleLeavesNoTraceOfTheMotionsSampledBefore) {
    const Ref<SceneObject> root = SceneObject::Create("Root");
    SceneObject::Create("Head", SceneObject::Create("Spine", root));
    const std::vector<JointMotion> bow{{.name = "Spine", .pitch = Curve::Parse("0:40")}};
    // Binds a joint that the bow has not met.
    const std::vector<JointMotion> nod{{.name = "Head", .y = Curve::Parse("0:2")},
                                       {.name = "Spine", .x = Curve::Parse("0:1")}};

    // A joint gets its place in the pose when a motion first names it, and keeps it. The bow binds
    // the spine at 0, and nod adds the head at 1 although it lists the head first.
    Rig rig(root);
    Pose pose;
    rig.Sample(bow, 0, pose);
    ASSERT_EQ(pose.size(), 1);
    rig.Sample(nod, 0, pose);
    ASSERT_EQ(pose.size(), 2);
    EXPECT_EQ(pose[1].offset, Vector3(0, 2, 0));
    EXPECT_EQ(pose[0].offset, Vector3(1, 0, 0));

    // The second round samples after a pose that is already cleared, so that neither the change of
    // motion nor its repetition may bring back old values.
    for (int again = 0; again < 2; ++again) {
        rig.Sample(bow, 0, pose);
        ASSERT_EQ(pose.size(), 2);
        EXPECT_EQ(pose[0].offset, Vector3()) << "the bow does not move the spine";
        EXPECT_EQ(pose[0].weight, 1);
        EXPECT_EQ(pose[1].offset, Vector3()) << "nor has it anything to say about the head";
        // A weight of 0 says that the motion has no word on this joint, which differs from a zero
        // offset of weight 1, as the spine has here.
        EXPECT_EQ(pose[1].weight, 0);
    }
}

TEST(RigTest, AMotionThatHoldsStillGivesThePoseOfItsValuesAtEveryFraction) {
    const Ref<SceneObject> root = SceneObject::Create("Root");
    SceneObject::Create("Head", SceneObject::Create("Spine", root));
    // Only x changes with the fraction. The other curves hold one value by equal keys, by an ease
    // between equal keys or by a single key at 0.2, before which its value holds as well. The
    // comparisons are exact, so these values may not drift by a rounding.
    const std::vector<JointMotion> lean{
        {.name = "Spine", .x = Curve::Parse("0:0 1:1"), .pitch = Curve::Parse("0:18 1:18")},
        {.name = "Head",
         .y = Curve::Parse("0.2:2"),
         .yaw = Curve::Parse("Gentle 0:30 0.5:30 1:30"),
         .scaleZ = Curve::Parse("0:3 1:3")},
    };

    Rig rig(root);
    Pose pose;
    for (const float fraction : {0.0f, 0.37f, 1.0f}) {
        rig.Sample(lean, fraction, pose);
        ASSERT_EQ(pose.size(), 2);
        EXPECT_EQ(pose[0].offset, Vector3(fraction, 0, 0));
        EXPECT_EQ(pose[0].turn, FromEuler({18, 0, 0}));
        EXPECT_EQ(pose[1].offset, Vector3(0, 2, 0));
        EXPECT_EQ(pose[1].turn, FromEuler({0, 30, 0}));
        EXPECT_EQ(pose[1].scale, Vector3(1, 1, 3));
        EXPECT_EQ(pose[1].weight, 1);
    }
}

TEST(RigTest, APoseOfFullWeightCoversToTheBitsOfABlendToItsEnd) {
    // Bits are compared because == takes 0 and -0 for equal and would let a difference in the sign
    // of a zero pass.
    const auto bits = [](Vector3 vector) {
        return std::array{std::bit_cast<std::uint32_t>(vector.x), std::bit_cast<std::uint32_t>(vector.y),
                          std::bit_cast<std::uint32_t>(vector.z)};
    };
    const JointPose below{.offset = {1, 0, 0.3f}, .scale = {1, 1, 0.3f}, .weight = 1};
    const Pose layer{
        {.offset = {0.1f, -0.0f, -2.9f}, .turn = FromEuler({0, 40, 0}), .scale = {0.1f, 2, 5}, .weight = 1}};
    // A weight above 1 counts as full. The result has to match the blend bit for bit, since a
    // blend taken to its end may round otherwise than a plain copy of the layer's value.
    for (const float weight : {1.0f, 1.5f}) {
        Pose pose{below};
        Cover(pose, layer, weight);
        EXPECT_EQ(bits(pose[0].offset), bits(Lerp(below.offset, layer[0].offset, 1))) << weight;
        EXPECT_EQ(bits(pose[0].scale), bits(Lerp(below.scale, layer[0].scale, 1))) << weight;
        EXPECT_EQ(pose[0].turn, layer[0].turn);
    }
}

// Shows how often the object's listeners are told of a move, which the positions alone would not
// reveal.
class MoveCounter : public Component {
public:
    int moves = 0;

private:
    void OnMoved() override { ++moves; }
};
TORVEX_TYPE(MoveCounter, Component);

TEST(RigTest, AJointThatKeepsItsPoseIsPlacedAgainOnceReadAndWhenMovedByOthers) {
    const Ref<SceneObject> root = SceneObject::Create("Root");
    const Ref<SceneObject> spine = SceneObject::Create("Spine", root);
    spine->SetLocalRotation(FromEuler({0, 0, 10}));
    const Ref<MoveCounter> counter = spine->AddComponent<MoveCounter>();
    const std::vector<JointMotion> hold{{.name = "Spine", .x = Curve::Parse("0:1"), .pitch = Curve::Parse("0:30")}};
    // The motion's turn is applied on top of the rotation that the joint had when the rig met it,
    // with that rotation on the left of the product.
    const Quaternion held = Normalized(FromEuler({0, 0, 10}) * FromEuler({30, 0, 0}));

    Rig rig(root);
    Pose pose;
    const auto animate = [&] {
        rig.Sample(hold, 0, pose);
        rig.Apply(pose);
    };
    animate();
    // Reading the matrix settles the placement, so that the next one is news to the listeners
    // again.
    spine->WorldMatrix();
    const int movesBefore = counter->moves;
    for (int frame = 0; frame < 3; ++frame) {
        animate();
        spine->WorldMatrix();
    }
    EXPECT_EQ(counter->moves, movesBefore + 3) << "the listeners hear of every placement after a read";

    // Others change the joint between two samples of an equal pose. Both values have to be written
    // anew; skipping them because the pose is the same would leave the joint at 5, 5, 5.
    animate();
    spine->SetLocalRotation(Quaternion());
    spine->SetLocalPosition({5, 5, 5});
    animate();
    EXPECT_EQ(spine->LocalRotation(), held);
    EXPECT_EQ(spine->LocalPosition(), Vector3(1, 0, 0));
}

TEST(ClipSetTest, ADamagedFileGivesAnErrorWithItsPlace) {
    // The damages are a file that breaks off, keys in falling order, a length of zero, an event
    // past the clip's end at 1, and a name used twice.
    const std::vector<std::pair<std::string, std::string>> files{
        {"Cut.anim.xml", R"(<Clips><Clip name="A"><joint)"},
        {"Keys.anim.xml", R"(<Clips><Clip name="A"><joint name="B" x="1:0 0:1"/></Clip></Clips>)"},
        {"Length.anim.xml", R"(<Clips><Clip name="A" length="0"/></Clips>)"},
        {"Event.anim.xml", R"(<Clips><Clip name="A"><event at="2" call="B"/></Clip></Clips>)"},
        {"Twice.anim.xml", R"(<Clips><Clip name="A"/><Clip name="A"/></Clips>)"},
    };
    Testing::MountAssets(files);
    Testing::ExpectedErrors errors;
    for (const auto& [name, text] : files) {
        EXPECT_FALSE(Assets::Load<ClipSet>(name));
        EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr(name + ":1")));
    }
}

// Two links of length 1 lie straight along z, so the hand rests at 0, 0, 2 and reaches no farther
// than 2 from the shoulder. Both solvers start disabled, and each test enables the one it is
// about.
constexpr char kArm[] = R"(<Object>
  <Object name="Goal"/>
  <Object name="Shoulder"><Object name="Elbow" position="0 0 1"><Object name="Hand" position="0 0 1"/></Object></Object>
  <Component type="ReachSolver" hand="Hand" target="Goal" enabled="false"/>
  <Component type="LookAtSolver" joints="Shoulder Elbow" pointer="Hand" target="Goal" maxAngle="60" enabled="false"/>
</Object>)";

class SolverTest : public testing::Test {
protected:
    void MoveGoal(Vector3 position) {
        // The solvers do their work in the loop, so the hand may be read only after a step.
        goal->SetPosition(position);
        Loop::Step();
    }

    // Members are initialised in this order, and the goal and the hand are looked up in the arm,
    // so the arm has to come first.
    Ref<SceneObject> arm = Template::FromText(kArm)->Instantiate();
    Ref<SceneObject> goal = arm->Find("Goal");
    Ref<SceneObject> hand = arm->FindDescendant("Hand");
};

TEST_F(SolverTest, TheHandReachesWhatItCanAndLetsGoWithoutATrace) {
    arm->GetComponent<ReachSolver>()->SetEnabled(true);
    // The goal is about 1.12 away, within reach, so the elbow has to bend, and it bends downwards.
    MoveGoal({1, 0, 0.5f});
    EXPECT_LT(glm::distance(hand->Position(), goal->Position()), kClose);
    EXPECT_LT(hand->Parent()->Position().y, -0.5f);

    // A goal 9 away cannot be reached, and the arm stretches towards it to its full 2. A goal in
    // the shoulder itself folds the links onto each other.
    MoveGoal({0, 9, 0});
    EXPECT_LT(glm::distance(hand->Position(), Vector3(0, 2, 0)), kClose);
    MoveGoal({0, 0, 0});
    EXPECT_LT(glm::length(hand->Position()), kClose);

    // The rest pose is back as soon as the solver is disabled, without another step.
    arm->GetComponent<ReachSolver>()->SetEnabled(false);
    EXPECT_LT(glm::distance(hand->Position(), Vector3(0, 0, 2)), kClose);
}

TEST_F(SolverTest, TheChainPointsAtTheTargetWithinItsLimit) {
    arm->GetComponent<LookAtSolver>()->SetEnabled(true);
    // The goal lies about 28 degrees off the forward direction, within the limit of 60. The angle
    // is taken from the hand's present place, since turning the chain moves the hand too.
    MoveGoal({5, 2, 10});
    EXPECT_LT(Angle(hand->Forward(), goal->Position() - hand->Position()), 0.5f);

    // This goal lies about 104 degrees aside, so the chain stops at 60, measured for the whole
    // chain at the hand and not for each joint.
    MoveGoal({20, 0, -5});
    Loop::Advance(0.5f);
    EXPECT_NEAR(Angle(hand->Forward(), kForward), 60, 0.5f);
}

}  // namespace
}  // namespace Engine
