/*
 * Runs scene objects by hand, through Loop::Step and Loop::Advance, and checks what their
 * components are told, in what order, and where the objects end up. Probe writes most of its
 * lifecycle hooks as words into one shared trace, and TakeTrace reads and empties it, so an
 * expectation covers only what happened since the last read. Fixed steps and moves are counted on
 * the probe itself. The Placement tests compare within a tolerance through IsNear, or exactly
 * where a remembered or shortened calculation must equal the full one.
 */
#include "engine/scene/scene.h"

#include <gmock/gmock.h>

#include <bit>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/base/random.h"
#include "engine/core/clock.h"
#include "engine/core/loop.h"
#include "engine/core/reflection.h"
#include "support/expected_errors.h"
#include "support/resets.h"

namespace Engine {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

std::string trace;
// The trace is shared by the whole process, and tests such as FixedStepsFollowGameTime end without
// reading it; their words would otherwise turn up in the next test.
const Testing::ResetAfterEachTest resetTrace([] { trace.clear(); });

std::string TakeTrace() {
    return std::exchange(trace, "");
}

struct Probe : Component {
    void OnCreated() override { trace += "created "; }
    void OnEnabled() override { trace += "enabled "; }
    void OnStarted() override { trace += "started "; }
    void OnFrame() override {
        trace += "frame ";
        onFrame();
    }
    void OnFixedStep() override { ++fixedSteps; }
    void OnMoved() override { ++moves; }
    void OnDisabled() override { trace += "disabled "; }
    void OnAppQuit() override { trace += "quit "; }
    void OnDestroyed() override { trace += "destroyed "; }

    // OnFrame calls this without checking it, so an unset Action has to do nothing, where an empty
    // std::function would throw.
    Action onFrame;
    int fixedSteps = 0;
    int moves = 0;
    Ref<SceneObject> target;
};
// Of the probe's fields only target is listed for reflection; it is the one that the clone test
// expects to be carried over and redirected.
TORVEX_TYPE(Probe, Component, target);

// A NaN in either vector makes the comparison false and so fails the match, which the test of the
// flat parent relies on.
MATCHER_P(IsNear, expected, "") {
    *result_listener << "is " << Value(arg).ToString();
    return glm::distance(arg, expected) < 1e-3f;
}

TEST(Scene, HooksFollowTheInheritedActiveFlag) {
    const Ref<SceneObject> parent = SceneObject::Create("parent");
    parent->SetActive(false);
    // Under an inactive parent not even OnCreated runs; it waits until the object first becomes
    // active in its hierarchy.
    SceneObject::Create("child", parent)->AddComponent<Probe>();
    Loop::Step();
    EXPECT_EQ(TakeTrace(), "");

    parent->SetActive(true);
    // Creating and enabling happen inside SetActive itself, while OnStarted waits for the next
    // step and comes just before the first frame.
    EXPECT_EQ(TakeTrace(), "created enabled ");
    Loop::Step();
    EXPECT_EQ(TakeTrace(), "started frame ");

    parent->SetActive(false);
    parent->SetActive(true);
    parent->Destroy();
    // Destroy only marks the object: the child is still there, and gets one more frame in the
    // coming step before it is disabled and destroyed. Switching it off and on again brings no
    // second "started".
    EXPECT_EQ(parent->ChildCount(), 1);
    Loop::Step();
    EXPECT_EQ(TakeTrace(), "disabled enabled frame disabled destroyed ");
    EXPECT_FALSE(parent);
    EXPECT_EQ(CountLiveObjects()["Engine.Probe"], 0);
}

TEST(Scene, FixedStepsFollowGameTime) {
    const Ref<Probe> probe = SceneObject::Create("a")->AddComponent<Probe>();
    Loop::Advance(1);
    // One second makes 50 fixed steps, so a step is 0.02 seconds of game time. At a time scale of
    // 0 game time stands still and the count stays at 50.
    EXPECT_EQ(probe->fixedSteps, 50);
    Clock::SetTimeScale(0);
    Loop::Advance(1);
    EXPECT_EQ(probe->fixedSteps, 50);
}

TEST(Scene, SelfDestructionAndANullHandleSpareTheOtherUpdates) {
    Testing::ExpectedErrors errors;
    const Ref<Probe> doomed = SceneObject::Create("doomed")->AddComponent<Probe>();
    const Ref<Probe> broken = SceneObject::Create("broken")->AddComponent<Probe>();
    SceneObject::Create("sound")->AddComponent<Probe>();
    // The lambda holds a plain pointer because a handle is empty once its object is destroyed.
    // Reading the name after DestroyNow checks that the component and its owner stay in memory
    // until the running callback returns.
    doomed->onFrame = Bind(doomed, [self = doomed.Get()] {
        self->Owner().DestroyNow();
        trace += self->Owner().Name() + " ";
    });
    // The target was never set, so this call goes through an empty handle. The error must be
    // logged with the component and object named, and must not keep the third probe from its
    // frame.
    broken->onFrame = Bind(broken, [broken] { broken->target->SetActive(true); });
    TakeTrace();

    Loop::Step();
    EXPECT_EQ(TakeTrace(), "started started started frame disabled destroyed doomed frame frame ");
    EXPECT_THAT(errors.Take(), ElementsAre(AllOf(HasSubstr("Probe on broken"), HasSubstr("empty handle"))));
}

TEST(Scene, ARoutineOfAComponentEndsWhenItsObjectIsHidden) {
    const Ref<Probe> probe = SceneObject::Create("a")->AddComponent<Probe>();
    // The lambda captures nothing, so the routine can outlive the temporary closure that started
    // it; a captured value would be gone after the first wait.
    const Ptr<RunningRoutine> run = probe->StartRoutine([]() -> Routine { co_await WaitForSeconds(5); }());
    // Disabling only the component leaves its routine running; it is the object becoming inactive
    // that ends it.
    probe->SetEnabled(false);
    EXPECT_FALSE(run->IsDone());
    probe->Owner().SetActive(false);
    EXPECT_TRUE(run->IsDone());
}

TEST(Scene, OnlyKeptObjectsSurviveAClearAndQuitEndsThemToo) {
    const Ref<SceneObject> passing = SceneObject::Create("passing");
    const Ref<Probe> kept = SceneObject::Create("kept")->AddComponent<Probe>();
    kept->Owner().KeepAcrossScenes();
    // Clear takes effect at once: the handle to the passing object is empty without another step.
    Scene::Clear();
    EXPECT_FALSE(passing);
    EXPECT_EQ(Scene::FindComponent<Probe>(), kept);

    TakeTrace();
    Loop::Quit();
    // A kept object is spared by Clear but not by Quit, and it hears OnAppQuit while it is still
    // enabled.
    EXPECT_EQ(TakeTrace(), "quit disabled destroyed ");
}

TEST(Scene, SearchesAndSiblingOrder) {
    const Ref<SceneObject> root = SceneObject::Create("root");
    const Ref<SceneObject> a = SceneObject::Create("a", root);
    const Ref<SceneObject> b = SceneObject::Create("b", root);
    const Ref<Probe> probe = SceneObject::Create("leaf", b)->AddComponent<Probe>();
    b->MoveToFirstSibling();
    EXPECT_THAT(root->Children(), ElementsAre(b, a));
    // A search path may start below the top of the scene, whereas Path gives the names from the
    // root down.
    EXPECT_EQ(Scene::Find("b/leaf")->Path(), "root/b/leaf");
    // The root would become a child of its own child, and such a cycle is refused.
    EXPECT_THROW(root->SetParent(b), std::logic_error);

    b->SetActive(false);
    // With b inactive, the leaf below it is hidden from the search through the scene. A search by
    // path from an object still finds it, and a component search does so only when asked to
    // include inactive objects.
    EXPECT_FALSE(Scene::Find("leaf"));
    EXPECT_TRUE(root->Find("b/leaf"));
    EXPECT_FALSE(root->GetComponentInChildren<Probe>());
    EXPECT_EQ(root->GetComponentInChildren<Probe>(Search::IncludeInactive), probe);
}

TEST(Scene, ACloneLinksToItsOwnChildren) {
    const Ref<SceneObject> outside = SceneObject::Create("outside");
    const Ref<SceneObject> root = SceneObject::Create("root");
    const Ref<SceneObject> child = SceneObject::Create("child", root);
    root->AddComponent<Probe>()->target = child;
    child->AddComponent<Probe>()->target = outside;

    const Ref<SceneObject> copy = root->Clone();
    // A link to something inside the cloned tree is turned to its counterpart in the copy, while a
    // link that leaves the tree keeps pointing at the same outside object.
    EXPECT_EQ(copy->GetComponent<Probe>()->target, copy->Find("child"));
    EXPECT_EQ(copy->Child(0).GetComponent<Probe>()->target, outside);
}

/// An interface that some components of the classes below have and others lack.
struct Marked {
    virtual ~Marked() = default;
};
template <int kNumber>
struct Numbered : Component {};
template <int kNumber>
struct MarkedNumbered : Component, Marked {};

/// One object a class, of more classes than a search remembers answers for, marked on every third.
template <int... kNumbers>
void AddNumberedObjects(Ref<SceneObject> parent, std::integer_sequence<int, kNumbers...>) {
    // The number is a template argument that cannot be deduced from a call, hence the spelled-out
    // operator() in the fold below.
    const auto add = [&]<int kNumber>() {
        const Ref<SceneObject> object = SceneObject::Create(std::to_string(kNumber), parent);
        if constexpr (kNumber % 3 == 0) {
            object->AddComponent<MarkedNumbered<kNumber>>();
        } else {
            object->AddComponent<Numbered<kNumber>>();
        }
    };
    (add.template operator()<kNumbers>(), ...);
}

TEST(Scene, ASearchByKindTellsEveryClassApartHoweverMany) {
    constexpr int kClasses = 200;
    const Ref<SceneObject> root = SceneObject::Create("root");
    AddNumberedObjects(root, std::make_integer_sequence<int, kClasses>());
    // The second round asks again after 200 classes have passed through the search, so an answer
    // remembered for one class and wrongly given for another would show.
    for (int round = 0; round < 2; ++round) {
        for (int number = 0; number < kClasses; ++number) {
            const SceneObject& object = root->Child(number);
            EXPECT_EQ(object.GetComponent<Marked>() != nullptr, number % 3 == 0) << "class " << number;
            EXPECT_NE(object.GetComponent<Component>(), nullptr);
        }
    }
    // The marked numbers are 0, 3, 6 and so on up to 198, which makes 67, and (200 + 2) / 3 is 67
    // as well.
    EXPECT_EQ(root->GetComponentsInChildren<Marked>().size(), (kClasses + 2) / 3);
}

TEST(Placement, ReparentingKeepsTheWorldOrTheLocalPlacement) {
    const Ref<SceneObject> parent = SceneObject::Create("parent");
    parent->SetPosition({10, 0, 0});
    parent->SetEulerAngles({0, 90, 0});
    parent->SetLocalScale({2, 2, 2});

    const Ref<SceneObject> child = SceneObject::Create("child");
    child->SetPosition({14, 0, 0});
    child->SetParent(parent);
    // The child is 4 units from the parent along x. The parent's quarter turn points its own z
    // axis along x, and its scale of 2 halves the distance, which gives 2 along local z.
    EXPECT_THAT(child->LocalPosition(), IsNear(Vector3(0, 0, 2)));
    // The child is unturned in the world, so it has to undo the parent's 90 degrees; -90 reads
    // back as 270.
    EXPECT_THAT(child->LocalEulerAngles(), IsNear(Vector3(0, 270, 0)));
    EXPECT_THAT(child->WorldScale(), IsNear(Vector3(1, 1, 1)));

    child->SetParent(nullptr, Keep::Local);
    EXPECT_THAT(child->Position(), IsNear(Vector3(0, 0, 2)));
}

TEST(Placement, TheWorldScaleFollowsEveryScalingAboveOnceRead) {
    const Ref<SceneObject> top = SceneObject::Create("top");
    const Ref<SceneObject> middle = SceneObject::Create("middle", top);
    const Ref<SceneObject> bottom = SceneObject::Create("bottom", middle);
    top->SetLocalScale({3, 1, 0.5f});
    middle->SetLocalScale({0.1f, 7, 2});
    bottom->SetLocalScale({1.3f, 0.3f, 5});
    // The three scales are multiplied from the top down and compared exactly, since another order
    // could round differently.
    EXPECT_EQ(bottom->WorldScale(), top->LocalScale() * middle->LocalScale() * bottom->LocalScale());

    top->SetLocalScale({2, 2, 2});
    // The scale of the bottom object has been read before, so a remembered value must be dropped
    // when an object two levels up changes.
    EXPECT_EQ(bottom->WorldScale(), Vector3(2) * middle->LocalScale() * bottom->LocalScale());
    middle->SetLocalScale(Vector3(1));
    EXPECT_EQ(middle->WorldScale(), Vector3(2));
    bottom->SetLocalScale(Vector3(0.25f));
    EXPECT_EQ(bottom->WorldScale(), Vector3(0.5f));

    bottom->SetParent(nullptr, Keep::Local);
    EXPECT_EQ(bottom->WorldScale(), Vector3(0.25f));
    bottom->SetParent(top);
    EXPECT_EQ(bottom->WorldScale(), Vector3(0.25f)) << "it keeps its size in the world";
    // The size in the world is kept at 0.25 under a parent scaled by 2, so the local scale becomes
    // 0.125. These are powers of two, which makes the exact comparison possible.
    EXPECT_EQ(bottom->LocalScale(), Vector3(0.125f));
}

TEST(Placement, AFlatParentAndAZeroRotationStayFinite) {
    const Ref<SceneObject> flat = SceneObject::Create("flat");
    flat->SetLocalScale({2, 2, 0});
    const Ref<SceneObject> child = SceneObject::Create("child");
    child->SetPosition({4, 6, 8});
    child->SetRotation(Quaternion(0, 0, 0, 0));
    child->SetParent(flat);
    // Along x and y the offset is divided by the scale: 4 / 2 and 6 / 2. Along z the scale is 0,
    // and the position becomes 0 and the scale 1 in place of an infinity or a NaN.
    EXPECT_THAT(child->LocalPosition(), IsNear(Vector3(2, 3, 0)));
    EXPECT_THAT(child->LocalScale(), IsNear(Vector3(0.5f, 0.5f, 1)));
    // The all-zero quaternion set above is no rotation at all, and has to act as one that turns
    // nothing.
    EXPECT_THAT(child->Forward(), IsNear(kForward));
}

TEST(Placement, EulerAnglesReadBackWithinOneTurn) {
    EXPECT_THAT(ToEuler(FromEuler({-30, 400, 15})), IsNear(Vector3(330, 40, 15)));
    // At a pitch of 90 degrees yaw and roll turn about the same axis, so the split between them is
    // a choice: all of it is read back as yaw.
    EXPECT_THAT(ToEuler(FromEuler({90, 20, 0})), IsNear(Vector3(90, 20, 0)));
    EXPECT_THAT(FromEuler({90, 0, 0}) * kForward, IsNear(-kUp));
    EXPECT_THAT(LookRotation({1, 0, 0}) * kRight, IsNear(-kForward));
    // Straight up is parallel to kUp, where a cross product of the two is zero and gives no
    // sideways direction.
    EXPECT_THAT(LookRotation(kUp) * kForward, IsNear(kUp));
}

TEST(Placement, EulerAnglesTurnToTheBitAsTheirThreeAxisTurnsDo) {
    // Zeros of either sign among them, whose turns take no sine or cosine.
    const Vector3 angles[] = {{0, 0, 0}, {-0.0f, 0, -0.0f}, {30, 0, 0}, {0, -45, 0}, {0, 0, 170}, {-30, 400, 15}};
    for (const Vector3& degrees : angles) {
        const Vector3 radians = degrees * kDegToRad;
        // Roll is applied first, then pitch, then yaw. The order of the products matters for the
        // rounding too.
        const Quaternion expected =
            glm::angleAxis(radians.y, kUp) * glm::angleAxis(radians.x, kRight) * glm::angleAxis(radians.z, kForward);
        const Quaternion turn = FromEuler(degrees);
        for (int part = 0; part < 4; ++part) {
            // The bits are compared because == takes 0 and -0 for equal.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(turn[part]), std::bit_cast<std::uint32_t>(expected[part]))
                << degrees.x << " " << degrees.y << " " << degrees.z << " part " << part;
        }
    }
}

TEST(Placement, AWorldMatrixIsToTheBitItsParentsTimesItsOwnPlacementAfterEveryChange) {
    // The fixed seed repeats the same changes in each run, so a failing round can be reproduced.
    Random random(20);
    const auto any = [&] { return random.Range(-50.0f, 50.0f); };
    constexpr int kDepth = 4;
    std::vector<Ref<SceneObject>> chain;
    chain.reserve(kDepth);
    for (int depth = 0; depth < kDepth; ++depth) {
        chain.push_back(SceneObject::Create("joint", chain.empty() ? nullptr : chain.back()));
    }

    // Each round changes one part of one object's placement and then reads them all, so that an object whose own
    // placement changed is read again, and those below it follow a parent that moved.
    for (int round = 0; round < 300; ++round) {
        // The result is used as an index, so the upper end of an integer Range must be excluded: 0
        // to 3 for a chain of four.
        SceneObject& changed = *chain[random.Range(0, kDepth)];
        switch (random.Range(0, 4)) {
            case 0:
                changed.SetLocalPosition({any(), any(), any()});
                break;
            case 1:
                changed.SetLocalRotation(FromEuler({any(), any(), any()}));
                break;
            case 2:
                changed.SetLocalScale({any(), any(), any()});
                break;
            default:
                // This one sets the world position, so the local position has to be worked out
                // through the ancestors, which may themselves have changed in earlier rounds.
                changed.SetPosition({any(), any(), any()});
                break;
        }
        // The deepest first, which brings its ancestors up to date on the way.
        for (size_t depth = chain.size(); depth-- > 0;) {
            const SceneObject& object = *chain[depth];
            // Read before the parent's matrix is asked for below; the other way round, the parent
            // would already be up to date and a stale one would go unnoticed.
            const Matrix4 world = object.WorldMatrix();
            const Matrix4 own = PlacementMatrix(object.LocalPosition(), object.LocalRotation(), object.LocalScale());
            const Matrix4 expected = depth == 0 ? own : chain[depth - 1]->WorldMatrix() * own;
            for (int column = 0; column < 4; ++column) {
                for (int row = 0; row < 4; ++row) {
                    ASSERT_EQ(std::bit_cast<std::uint32_t>(world[column][row]),
                              std::bit_cast<std::uint32_t>(expected[column][row]))
                        << "round " << round << " depth " << depth << " column " << column << " row " << row;
                }
            }
        }
    }
}

TEST(Placement, AMovedAncestorIsReportedOnceUntilThePlacementIsRead) {
    const Ref<SceneObject> parent = SceneObject::Create("parent");
    const Ref<Probe> probe = SceneObject::Create("child", parent)->AddComponent<Probe>();
    // Reading the position makes the next move worth reporting. The second move comes before
    // another read, so the count stays at 1, yet the read at the end gives the latest position.
    probe->Owner().Position();
    parent->SetLocalPosition({1, 0, 0});
    parent->SetLocalPosition({2, 0, 0});
    EXPECT_EQ(probe->moves, 1);
    EXPECT_THAT(probe->Owner().Position(), IsNear(Vector3(2, 0, 0)));
}

}  // namespace
}  // namespace Engine
