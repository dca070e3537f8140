/*
 * Checks the physics world from outside: rays and overlap queries, trigger and collision events,
 * rigid bodies and the table of colliding layers. Queries are expected to see a change of the
 * scene at once, while events come from physics steps, so the event tests alternate a change with
 * ContactLog's Next, which runs a few steps and hands over what was logged since it was last
 * called. Because Next empties the log, a call whose result is dropped serves to clear events that
 * would otherwise spill into the following check.
 */
#include "engine/physics/physics.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <cmath>
#include <functional>

#include "engine/assets/template.h"
#include "engine/core/loop.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/rigid_body.h"
#include "support/scenery.h"
#include "support/test_assets.h"

namespace Engine {
namespace {

using namespace Testing;
using testing::ElementsAre;
using testing::IsEmpty;

// Logs the hooks that physics calls on its object. Stays are counted apart, since they come with
// the steps of an overlap and would drown the ordered list of the others.
struct ContactLog : Component {
    void OnTriggerEnter(Collider&) override {
        events.push_back("enter");
        if (hideOnEnter) Owner().SetActive(false);
    }
    void OnTriggerStay(Collider&) override { ++stays; }
    void OnTriggerExit(Collider&) override { events.push_back("exit"); }
    void OnCollisionEnter(const Collision& collision) override {
        events.push_back("hit " + collision.collider.Owner().Name());
    }
    void OnCollisionExit(const Collision&) override { events.push_back("part"); }

    /// What happens within the next few physics steps.
    std::vector<std::string> Next() {
        // At the 50 stays a second that the tests below expect, 0.1 s is about five physics steps.
        Loop::Advance(0.1f);
        return std::exchange(events, {});
    }

    std::vector<std::string> events;
    int stays = 0;
    bool hideOnEnter = false;
};

// The log sits on the volume's own object, so the returned component gives a test both the events
// and, through Owner(), the zone to move.
Ref<ContactLog> AddTrigger(Vector3 position) {
    const Ref<BoxCollider> volume = AddBlock(position, Vector3(2));
    volume->SetTrigger(true);
    return volume->Owner().AddComponent<ContactLog>();
}

Ref<RigidBody> AddCrate(Vector3 position) {
    return AddBlock(position, Vector3(1))->Owner().AddComponent<RigidBody>();
}

float DistanceAhead(Vector3 origin = {}) {
    const std::optional<RaycastHit> hit = Physics::Raycast(origin, kForward);
    return hit ? hit->distance : -1;
}

TEST(Raycast, FindsTheNearestColliderOnItsLayersWithinItsLength) {
    const Ref<BoxCollider> far = AddBlock({0, 0, 10}, {40, 40, 2});
    const Ref<SphereCollider> near = Spawn<SphereCollider>({0, 0, 5});
    far->Owner().SetLayer(31);

    EXPECT_EQ(Physics::Raycast({}, {0, 0, 7})->collider, near);
    // The direction is 7 long, yet the distance is 9, to the box's near face at 10 - 1: it is
    // measured in world units, not in multiples of the direction.
    const RaycastHit hit = Physics::Raycast({}, {0, 0, 7}, 100, LayerMask::Only(31)).value();
    EXPECT_EQ(hit.collider, far);
    EXPECT_NEAR(hit.distance, 9, 0.02f);
    EXPECT_LT(glm::distance(hit.point, Vector3(0, 0, 9)), 0.02f);
    EXPECT_LT(Angle(hit.normal, -kForward), 1);

    // The sphere's near side is at 4.5, beyond a length of 4; a direction of no length hits
    // nothing either.
    EXPECT_FALSE(Physics::Raycast({}, kForward, 4));
    EXPECT_FALSE(Physics::Raycast({}, {}));
    EXPECT_EQ(Physics::Raycast({0, 0, 5}, kForward)->collider, far) << "it starts inside the sphere";
}

TEST(Raycast, FindsTheNearestHitWhicheverColliderWasShownFirstAndAtTheirVeryEdges) {
    // Shown from the farthest to the nearest, so that the nearest is not the first that the world offers the ray.
    for (float z = 20; z >= 2; z -= 2)
        Spawn<SphereCollider>({0, 0, z});
    AddBlock({3, 0, 6}, Vector3(1))->Owner().SetEulerAngles({0, 45, 0});

    struct Case {
        const char* name;
        Vector3 origin;
        Vector3 direction;
        float distance;  ///< Less than nothing for none.
    };
    // At x = 0.49 a sphere of radius 0.5 is sqrt(0.25 - 0.2401) = 0.0995 deep on either side of
    // its centre, so the ray meets it at 1.9005, while at 0.51 it misses. The turned box reaches
    // sqrt(0.5) = 0.7071 sideways; at 0.7 from its centre a depth of 0.0071 is left, so the ray
    // meets it at 5.9929.
    const Case cases[] = {
        {"the nearest of the row", {}, kForward, 1.5f},
        {"the row from its far end", {0, 0, 30}, -kForward, 9.5f},
        {"grazing the nearest", {0.49f, 0, 0}, kForward, 2 - std::sqrt(0.25f - 0.49f * 0.49f)},
        {"beside the whole row", {0.51f, 0, 0}, kForward, -1},
        {"from inside the nearest", {0, 0, 2}, kForward, 1.5f},
        {"across the row, along an axis", {-5, 0, 6}, kRight, 4.5f},
        {"the corner of the turned box", {3.7f, 0, 0}, kForward, 6 - (std::sqrt(0.5f) - 0.7f)},
    };
    for (const Case& probe : cases) {
        const std::optional<RaycastHit> hit = Physics::Raycast(probe.origin, probe.direction);
        EXPECT_NEAR(hit ? hit->distance : -1, probe.distance, 0.02f) << probe.name;
    }
}

// No step runs between the changes and the rays, so a ray has to take up the latest change itself.
// The capsule hangs 5 to the side of its parent, and the turn brings it ahead: 5 - 0.5 = 4.5.
// Scale 2 doubles offset and radius, 10 - 1 = 9; a radius of 1 is then scaled to 2, 10 - 2 = 8.
TEST(Raycast, SeesEveryChangeWithoutWaitingForAFrame) {
    const Ref<SceneObject> neck = SceneObject::Create("Neck");
    const Ref<CapsuleCollider> head = Spawn<CapsuleCollider>({5, 0, 0}, neck);
    EXPECT_EQ(DistanceAhead(), -1);

    neck->SetEulerAngles({0, -90, 0});
    EXPECT_NEAR(DistanceAhead(), 4.5f, 0.02f);
    neck->SetLocalScale(Vector3(2));
    EXPECT_NEAR(DistanceAhead(), 9, 0.02f);
    head->SetRadius(1);
    EXPECT_NEAR(DistanceAhead(), 8, 0.02f);
    neck->SetActive(false);
    EXPECT_EQ(DistanceAhead(), -1);
    neck->SetActive(true);
    EXPECT_NEAR(DistanceAhead(), 8, 0.02f);
    neck->SetLocalScale({});
    EXPECT_EQ(DistanceAhead({0, 1, 0}), -1);
    neck->DestroyNow();
    EXPECT_EQ(DistanceAhead({0, 0, -1}), -1);
}

// Resizes a capsule, then compares its ray hits with those of a new one made at the final size.
// The comparison is exact, with no tolerance, so both ways of reaching a size have to end in the
// same shape.
TEST(Raycast, MeetsAColliderThatChangedSizeAsOneShownAtThatSize) {
    struct Case {
        const char* axis;
        float radius;
        float height;
    };
    // The last two end as spheres: the first of them was a capsule before, the second a sphere already.
    const Case cases[] = {{"X", 0.6f, 2.7f}, {"Y", 0.35f, 1.9f}, {"Z", 0.8f, 3.3f}, {"Y", 0.8f, 1.3f}, {"Z", 1.2f, 1}};
    for (const Case& size : cases) {
        SCOPED_TRACE(size.axis);
        const auto show = [&size](float radius, float height) {
            const std::string text =
                fmt::format(R"(<CapsuleCollider axis="{}" radius="{}" height="{}"/>)", size.axis, radius, height);
            const Ref<SceneObject> pill = Template::FromText(text)->Instantiate();
            pill->SetPosition({0.3f, -0.2f, 6});
            pill->SetEulerAngles({10, 20, 30});
            return pill->GetComponent<CapsuleCollider>();
        };
        // Rays from round the capsule, at its sides and its ends.
        const auto hits = [] {
            std::vector<float> found;
            for (const Vector3& origin :
                 {Vector3(0, 0, 0), Vector3(0, 6, 6), Vector3(-6, 1, 6), Vector3(0.3f, -4, 6.5f)}) {
                const std::optional<RaycastHit> hit = Physics::Raycast(origin, Vector3(0.3f, -0.2f, 6) - origin);
                found.insert(found.end(), {hit ? hit->distance : -1, hit ? hit->normal.x : 0, hit ? hit->normal.y : 0});
            }
            return found;
        };

        // A capsule whose height is no more than twice its radius is a sphere. The case of 0.8 and
        // 1.3 starts out as 0.64 and 1.69, still longer than 1.28; that of 1.2 and 1 starts as
        // 0.96 and 1.3, shorter than 1.92.
        const Ref<CapsuleCollider> resized = show(size.radius * 0.8f, size.height * 1.3f);
        // Casts the rays at the first size, so that the change comes after the world has already
        // answered for it; the result does not matter.
        hits();
        resized->SetRadius(size.radius);
        resized->SetHeight(size.height);
        const std::vector<float> afterChange = hits();
        // The first capsule must be gone before the second stands in the same place, or the rays
        // could meet either.
        resized->Owner().DestroyNow();

        const Ref<CapsuleCollider> shown = show(size.radius, size.height);
        EXPECT_EQ(afterChange, hits());
        shown->Owner().DestroyNow();
    }
}

// The wedge is 2 high over a length of 8, so at z = 6 its surface is at 6 * 2 / 8 = 1.5 and leans
// by atan(2 / 8), about 14 degrees. The sphere at z = 1 lies within the wedge's bounds but well
// above its surface, which is at 0.25 there.
TEST(MeshCollider, TakesTheShapeThatItsObjectDraws) {
    Template::FromText(R"(<Wedge script="MeshCollider" size="4 2 8" center="0 1 4"/>)")->Instantiate();

    const RaycastHit hit = Physics::Raycast({0, 10, 6}, -kUp).value();
    EXPECT_NEAR(hit.point.y, 1.5f, 0.01f);
    EXPECT_NEAR(Angle(hit.normal, kUp), 14, 0.1f);
    EXPECT_THAT(Physics::OverlapSphere({0, 1.7f, 6}, 0.3f), testing::SizeIs(1));
    EXPECT_THAT(Physics::OverlapSphere({0, 1.7f, 1}, 0.3f), IsEmpty());
}

TEST(Overlap, TestsShapesAndNotTheirBounds) {
    const Ref<Collider> floor = AddFloor(200);
    const Ref<Collider> ball = Spawn<SphereCollider>({1, 3, 1});
    floor->Owner().SetLayer(10);

    // The ball's centre is sqrt(2) = 1.414 away, so its surface is 0.914 off. A radius of 0.8
    // falls short of that, though it reaches the corner of the ball's bounds at sqrt(0.5) = 0.707;
    // a radius of 1 is enough.
    EXPECT_THAT(Physics::OverlapSphere({0, 3, 0}, 0.8f), IsEmpty());
    EXPECT_THAT(Physics::OverlapSphere({0, 3, 0}, 1), ElementsAre(ball));
    EXPECT_THAT(Physics::OverlapSphere({0, 3, 0}, 500), ElementsAre(floor, ball));
    EXPECT_THAT(Physics::OverlapSphere({0, -0.5f, 0}, 0.1f), ElementsAre(floor));
    // The capsule's lower end reaches 0.4 - 0.5 = -0.1, into the floor; it meets the ball too,
    // which the mask leaves out. With its end at 0.6 it stops at 0.1 and clears the floor.
    EXPECT_THAT(Physics::OverlapCapsule({1, 0.4f, 1}, {1, 3, 1}, 0.5f, LayerMask::Only(10)), ElementsAre(floor));
    EXPECT_THAT(Physics::OverlapCapsule({1, 3, 1}, {1, 0.6f, 1}, 0.5f), ElementsAre(ball));
}

TEST(Overlap, CheckFindsWhatTheListWould) {
    const Ref<Collider> floor = AddFloor(200);
    Spawn<SphereCollider>({1, 3, 1});
    floor->Owner().SetLayer(10);

    struct Probe {
        Vector3 from;
        Vector3 to;
        float radius;
        LayerMask layers;
        bool finds;
    };
    // Inside the ball's bounds but not the ball; the floor alone, through the mask; the ball and not the floor; the
    // floor kept out by the mask.
    const Probe probes[] = {{{0, 3, 0}, {0, 3, 0}, 0.8f, LayerMask::All(), false},
                            {{1, 0.4f, 1}, {1, 3, 1}, 0.5f, LayerMask::Only(10), true},
                            {{1, 3, 1}, {1, 0.6f, 1}, 0.5f, LayerMask::All(), true},
                            {{5, 0.4f, 5}, {5, 2, 5}, 0.5f, ~LayerMask::Only(10), false}};
    for (const Probe& probe : probes) {
        EXPECT_EQ(Physics::CheckCapsule(probe.from, probe.to, probe.radius, probe.layers), probe.finds);
        EXPECT_EQ(Physics::OverlapCapsule(probe.from, probe.to, probe.radius, probe.layers).empty(), !probe.finds);
    }
}

TEST(Overlap, TheSameCheckAgainSeesEveryChangeOfWhatItMeets) {
    // The probe stands off the ball, near it diagonally, so that the bounds of the two meet while the ball alone
    // changes whether the shapes do.
    const Ref<SphereCollider> ball = Spawn<SphereCollider>({0, 3, 0});
    // The probe's axis is sqrt(2) * 0.55 = 0.778 from the ball's centre, and its radius of 0.1
    // leaves 0.678 to bridge: 0.5 is too little, 0.75 enough. With the ball at -0.2 the gap is
    // 1.061 - 0.1 = 0.961, out of reach, while the ball's bounds still extend to x = 0.55, past
    // the probe's side at 0.45.
    const auto check = [] {
        return Physics::CheckCapsule({0.55f, 2, 0.55f}, {0.55f, 4, 0.55f}, 0.1f, LayerMask::Only(0));
    };
    struct Step {
        const char* change;
        std::function<void()> make;
        bool finds;
    };
    // A step starts from what the ones before it left, so they cannot be reordered: the radius
    // stays at 0.75, and the last step spawns a second ball because the first has gone to layer 3,
    // outside the probe's mask.
    const Step steps[] = {
        {"none", [] {}, false},
        {"the ball grows into it", [&] { ball->SetRadius(0.75f); }, true},
        {"the ball moves off it, but not its bounds", [&] { ball->Owner().SetPosition({-0.2f, 3, -0.2f}); }, false},
        {"and back", [&] { ball->Owner().SetPosition({0, 3, 0}); }, true},
        {"the ball is hidden", [&] { ball->Owner().SetActive(false); }, false},
        {"and shown", [&] { ball->Owner().SetActive(true); }, true},
        {"the ball leaves the layers", [&] { ball->Owner().SetLayer(3); }, false},
        {"another ball comes in its place", [] { Spawn<SphereCollider>({0, 3, 0})->SetRadius(0.75f); }, true},
    };
    for (const Step& step : steps) {
        step.make();
        EXPECT_EQ(check(), step.finds) << step.change;
        EXPECT_EQ(check(), step.finds) << step.change << ", asked again";
        EXPECT_EQ(Physics::OverlapCapsule({0.55f, 2, 0.55f}, {0.55f, 4, 0.55f}, 0.1f, LayerMask::Only(0)).empty(),
                  !step.finds)
            << step.change;
    }
}

TEST(Trigger, ReportsEnterStayAndExitWhicheverSideChanges) {
    AddFloor(20);
    const Ref<ContactLog> zone = AddTrigger({});
    SceneObject& walker = Spawn<CharacterMover>({5, 1, 0})->Owner();
    const Ref<ContactLog> walkerLog = walker.AddComponent<ContactLog>();
    EXPECT_THAT(zone->Next(), IsEmpty()) << "the floor is no body";

    walker.SetPosition({0, 1, 0});
    EXPECT_THAT(zone->Next(), ElementsAre("enter"));
    EXPECT_THAT(walkerLog->events, ElementsAre("enter"));
    zone->stays = 0;
    Loop::Advance(1);
    EXPECT_NEAR(zone->stays, 50, 1);

    zone->Owner().SetPosition({4, 0, 0});
    EXPECT_THAT(zone->Next(), ElementsAre("exit"));
    // Scaled by 5 the zone is 10 wide and spans x from -1 to 9, so it takes in the walker at 0
    // though neither has changed its position.
    zone->Owner().SetLocalScale({5, 1, 1});
    EXPECT_THAT(zone->Next(), ElementsAre("enter"));

    Physics::SetLayersCollide(0, 7, false);
    walker.SetLayer(7);
    EXPECT_THAT(zone->Next(), ElementsAre("exit"));
}

TEST(Trigger, IsMetWhereTheShapesTouchHoweverDeepAndNotWhereOnlyTheirBoundsDo) {
    const Ref<ContactLog> zone = AddTrigger({});
    SceneObject& walker = Spawn<CharacterMover>({10, 0, 0})->Owner();
    struct Place {
        std::string_view what;
        Vector3 position;
        bool meets;
    };
    // The walker is a capsule of radius 0.5 and height 2; the zone a box of 2 round the origin.
    const Place places[] = {
        {"deep inside", {0, 0, 0}, true},
        {"its side just within the zone's face", {1.45f, 0, 0}, true},
        {"its end just over the zone's edge", {1.3f, 1.8f, 0}, true},
        {"its end beyond the edge, within the zone's bounds", {1.4f, 1.9f, 0}, false},
        {"its side just beside the face", {1.55f, 0, 0}, false},
    };
    // The capsule's core runs 0.5 up and down from its centre. At (1.3, 1.8) the lower end of the
    // core is at (1.3, 1.3), 0.424 from the edge at (1, 1) and so within the radius; at (1.4, 1.9)
    // it is 0.566 away and misses, although the capsule's bounds reach down to 0.9 on both axes.
    for (const Place& place : places) {
        walker.SetPosition({10, 0, 0});
        // Moving away and dropping the log keeps the exit from the previous place out of the next
        // result.
        zone->Next();
        walker.SetPosition(place.position);
        EXPECT_EQ(zone->Next(), place.meets ? std::vector<std::string>{"enter"} : std::vector<std::string>{})
            << place.what;
    }
}

TEST(Trigger, IsMetInAThinVolumeWhereTheShapesTouchWhateverTheTurnOfEither) {
    const Ref<BoxCollider> floor = AddBlock({}, {4, 0.2f, 4});
    floor->SetTrigger(true);
    const Ref<ContactLog> zone = floor->Owner().AddComponent<ContactLog>();
    SceneObject& walker = Spawn<CharacterMover>({10, 0, 0})->Owner();
    struct Place {
        std::string_view what;
        float zoneTurn;
        Vector3 walkerTurn;
        Vector3 position;
        bool meets;
    };
    // The walker is a capsule of radius 0.5 and height 2; the volume's top lies at 0.1, its faces 2 from its centre.
    const Place places[] = {
        {"feet in it", 0, {}, {1.8f, 1.05f, 0}, true},
        {"feet just above it", 0, {}, {1.8f, 1.15f, 0}, false},
        {"leaning in over its edge, feet in it", 0, {0, 0, -45}, {2.3f, 0.9f, 0}, true},
        {"leaning out over its edge, feet beside it", 0, {0, 0, 45}, {2.3f, 0.9f, 0}, false},
        {"feet in it, turned", 45, {}, {1.2f, 1, 1.2f}, true},
        {"beside a face of it, turned", 45, {}, {1.9f, 1, 1.9f}, false},
    };
    // Leaning by -45 puts the lower end of the core at (1.946, 0.546), so the capsule's lowest
    // point is 0.046, below the top at 0.1; leaning by 45 puts that end at x = 2.654, too far past
    // the edge. The walker at (1.9, 1.9) is 2.687 from the centre along the turned volume's axis,
    // and less its radius still 2.187, beyond the face at 2; the unturned volume would be met
    // there.
    for (const Place& place : places) {
        walker.SetPosition({10, 0, 0});
        zone->Next();
        floor->Owner().SetEulerAngles({0, place.zoneTurn, 0});
        walker.SetEulerAngles(place.walkerTurn);
        walker.SetPosition(place.position);
        EXPECT_EQ(zone->Next(), place.meets ? std::vector<std::string>{"enter"} : std::vector<std::string>{})
            << place.what;
    }
}

TEST(Trigger, TellsAStayToEveryLiveComponentThatHasOne) {
    const Ref<ContactLog> zone = AddTrigger({});
    const Ref<CharacterMover> mover = Spawn<CharacterMover>({});
    const Ref<ContactLog> walker = mover->Owner().AddComponent<ContactLog>();
    EXPECT_THAT(zone->Next(), ElementsAre("enter"));

    // This log joins during the overlap and stays enabled, so it counts through both spans, 0.2 s
    // and 1 s, which makes 60 stays; the other two are set back to zero before the last second and
    // count 50.
    const Ref<ContactLog> joined = zone->Owner().AddComponent<ContactLog>();
    zone->SetEnabled(false);
    Loop::Advance(0.2f);
    zone->SetEnabled(true);
    zone->stays = walker->stays = 0;
    Loop::Advance(1);
    EXPECT_NEAR(zone->stays, 50, 1) << "once enabled again";
    EXPECT_NEAR(walker->stays, 50, 1);
    EXPECT_NEAR(joined->stays, 60, 1) << "from the step after it joined";
    EXPECT_FALSE(mover->HasTriggerStay()) << "the default signs off whatever has no stay of its own";
    EXPECT_TRUE(zone->HasTriggerStay());
}

/// Counts each trigger hook once, then hands it to the default, which signs it off.
struct SignsOff : Component {
    void OnTriggerEnter(Collider& other) override {
        ++enters;
        Component::OnTriggerEnter(other);
    }
    void OnTriggerStay(Collider& other) override {
        ++stays;
        Component::OnTriggerStay(other);
    }
    void OnTriggerExit(Collider& other) override {
        ++exits;
        Component::OnTriggerExit(other);
    }

    int enters = 0;
    int stays = 0;
    int exits = 0;
};

TEST(Trigger, TellsNoHookToAComponentThatSignedOffIt) {
    const Ref<ContactLog> zone = AddTrigger({});
    SceneObject& walker = Spawn<CharacterMover>({})->Owner();
    const Ref<SignsOff> walkerSignsOff = walker.AddComponent<SignsOff>();
    const Ref<ContactLog> walkerLog = walker.AddComponent<ContactLog>();
    const Ref<SignsOff> zoneSignsOff = zone->Owner().AddComponent<SignsOff>();
    // A round brings enter, exit, enter and exit, so a log that stays signed on gets 3 * 4 = 12
    // events. The walker's log is not emptied by Next, which is why its size can be checked at the
    // end.
    for (int round = 0; round < 3; ++round) {
        EXPECT_THAT(zone->Next(), ElementsAre("enter")) << round;
        walker.SetActive(false);
        walker.SetActive(true);
        EXPECT_THAT(zone->Next(), ElementsAre("exit", "enter")) << round;
        walker.SetPosition({10, 0, 0});
        EXPECT_THAT(zone->Next(), ElementsAre("exit")) << round;
        walker.SetPosition({});
    }
    EXPECT_EQ(walkerLog->events.size(), 12) << "the walker's other component is told as often as the volume";
    for (const Ref<SignsOff>& side : {walkerSignsOff, zoneSignsOff}) {
        EXPECT_EQ(side->enters, 1) << side->Owner().Name();
        EXPECT_EQ(side->stays, 1) << side->Owner().Name();
        EXPECT_EQ(side->exits, 1) << side->Owner().Name();
        EXPECT_FALSE(side->HasTriggerEnter() || side->HasTriggerStay() || side->HasTriggerExit());
    }
    EXPECT_TRUE(zone->HasTriggerEnter() && zone->HasTriggerStay() && zone->HasTriggerExit());
}

TEST(Trigger, HidingRaisesExitAndDestroyingDoesNot) {
    const Ref<ContactLog> zone = AddTrigger({});
    const Ref<SceneObject> walker = Spawn<CharacterMover>({})->Owner();
    EXPECT_THAT(zone->Next(), ElementsAre("enter"));

    // Hidden and shown between two steps, the walker still counts as having left and come back.
    walker->SetActive(false);
    walker->SetActive(true);
    EXPECT_THAT(zone->Next(), ElementsAre("exit", "enter"));
    walker->SetActive(false);
    EXPECT_THAT(zone->Next(), ElementsAre("exit"));
    walker->SetActive(true);
    EXPECT_THAT(zone->Next(), ElementsAre("enter"));
    walker->Destroy();
    EXPECT_THAT(zone->Next(), IsEmpty());
}

// Two blocks share one place, with their faces at z = 4.5, so the ball of radius 0.5 reaches both
// at z = 4. The first enter hides the shot, and the second block must then hear nothing. At a
// speed of 10 a step of 0.02 s covers 0.2, so the shot may stop a little past 4.
TEST(Trigger, AProjectileThatHidesItselfHitsOnlyOnce) {
    const Ref<ContactLog> first = AddBlock({0, 0, 5}, Vector3(1))->Owner().AddComponent<ContactLog>();
    const Ref<ContactLog> second = AddBlock({0, 0, 5}, Vector3(1))->Owner().AddComponent<ContactLog>();
    const Ref<RigidBody> shot = Spawn<RigidBody>({});
    const Ref<ContactLog> log = shot->Owner().AddComponent<ContactLog>();
    // The collider is on a child object, yet its events reach the log beside the body.
    Spawn<SphereCollider>({}, shot->Owner())->SetTrigger(true);
    log->hideOnEnter = true;
    shot->SetUseGravity(false);
    shot->SetVelocity({0, 0, 10});

    Loop::Advance(1);
    EXPECT_THAT(log->events, ElementsAre("enter"));
    EXPECT_THAT(first->events, ElementsAre("enter", "exit"));
    EXPECT_THAT(second->events, IsEmpty());
    EXPECT_NEAR(shot->Owner().Position().z, 4.1f, 0.15f);
    EXPECT_EQ(shot->Velocity(), Vector3());
}

TEST(Trigger, AMoverMeetsAColliderOnlyWhileItIsAShownTrigger) {
    const Ref<ContactLog> zone = AddTrigger({});
    Collider& volume = *zone->Owner().GetComponent<Collider>();
    SceneObject& walker = Spawn<CharacterMover>({})->Owner();
    EXPECT_THAT(zone->Next(), ElementsAre("enter"));

    // Only the walker moves from here on, so it is the walker's own search that has to find the zone.
    const auto walk = [&walker](float x) { walker.SetPosition({x, 0, 0}); };
    walk(0.2f);
    volume.SetTrigger(false);
    EXPECT_THAT(zone->Next(), ElementsAre("exit"));
    walk(0.4f);
    EXPECT_THAT(zone->Next(), IsEmpty());

    volume.SetTrigger(true);
    EXPECT_THAT(zone->Next(), ElementsAre("enter"));
    zone->stays = 0;
    // One move and one physics step at a time, inside the zone throughout: the overlap must carry
    // on as stays, with no exit and new enter for a move.
    for (float x = 0.1f; x < 0.5f; x += 0.1f) {
        walk(x);
        Loop::Advance(0.02f);
    }
    EXPECT_THAT(zone->events, IsEmpty());
    EXPECT_GE(zone->stays, 3);

    volume.SetEnabled(false);
    EXPECT_THAT(zone->Next(), ElementsAre("exit"));
    walk(0.1f);
    EXPECT_THAT(zone->Next(), IsEmpty()) << "a disabled trigger is met by nothing";
    volume.SetEnabled(true);
    walk(0.2f);
    EXPECT_THAT(zone->Next(), ElementsAre("enter"));
    zone->Owner().DestroyNow();
    walk(0.3f);
    Loop::Advance(0.1f);
}

TEST(Trigger, AMovingTriggerOnALayerThatMeetsNoneSetsNothingOff) {
    for (int layer = 0; layer < Layers::kCount; ++layer)
        Physics::SetLayersCollide(7, layer, false);
    const Ref<ContactLog> zone = AddTrigger({5, 0, 0});
    // The kinematic body lets the zone meet the block, which has no body of its own, as well as
    // the walker.
    zone->Owner().AddComponent<RigidBody>()->SetKinematic(true);
    zone->Owner().SetLayer(7);
    AddBlock({}, Vector3(1));
    Spawn<CharacterMover>({});

    zone->Owner().SetPosition({});
    EXPECT_THAT(zone->Next(), IsEmpty());
    Physics::SetLayersCollide(7, 0, true);
    zone->Owner().SetPosition({0.1f, 0, 0});
    EXPECT_THAT(zone->Next(), ElementsAre("enter", "enter")) << "the block and the walker";
}

TEST(Trigger, AMovedColliderMeetsTheTriggersOnTheLayersThatItsOwnCollidesWith) {
    Physics::SetLayersCollide(0, 6, false);
    const Ref<ContactLog> zone = AddTrigger({});
    zone->Owner().SetLayer(6);
    // The control: it shares the walker's layer, and its log is not emptied, so it holds the whole
    // history at the end.
    const Ref<ContactLog> plain = AddTrigger({});
    SceneObject& walker = Spawn<CharacterMover>({5, 0, 0})->Owner();
    Loop::Advance(0.1f);

    // Only the walker moves from here on, so it is the walker's own search that has to find the zones.
    walker.SetPosition({});
    EXPECT_THAT(zone->Next(), IsEmpty());
    EXPECT_THAT(plain->events, ElementsAre("enter"));

    Physics::SetLayersCollide(0, 6, true);
    walker.SetPosition({0.1f, 0, 0});
    EXPECT_THAT(zone->Next(), ElementsAre("enter")) << "the layers' change holds though the zone stayed where it was";

    zone->Owner().SetLayer(7);
    Physics::SetLayersCollide(0, 6, false);
    // The zone still overlaps the walker, and neither its new layer nor the switched-off pair of
    // its old one raises an event: the log read below holds just the exit and enter of the
    // walker's trip to x = 5.
    Loop::Advance(0.1f);
    walker.SetPosition({5, 0, 0});
    Loop::Advance(0.1f);
    walker.SetPosition({});
    EXPECT_THAT(zone->Next(), ElementsAre("exit", "enter")) << "the zone is looked for on its new layer";
    EXPECT_THAT(plain->events, ElementsAre("enter", "exit", "enter"));
}

TEST(Trigger, IsMetWhereItWasLastMovedTo) {
    const Ref<ContactLog> zone = AddTrigger({});
    SceneObject& walker = Spawn<CharacterMover>({})->Owner();
    EXPECT_THAT(zone->Next(), ElementsAre("enter"));

    // The zone is moved three times within a step, each move read by a ray; then only the walker moves.
    for (const float x : {6.f, 0.f, 12.f}) {
        zone->Owner().SetPosition({x, 0, 0});
        Physics::Raycast({x, 5, 0}, -kUp);
    }
    EXPECT_THAT(zone->Next(), ElementsAre("exit"));
    walker.SetPosition({6, 0, 0});
    EXPECT_THAT(zone->Next(), IsEmpty()) << "the zone only passed here";
    walker.SetPosition({12, 0, 0});
    EXPECT_THAT(zone->Next(), ElementsAre("enter"));
}

TEST(Trigger, FollowsItsTemplateRootWhereverTheRootIsMoved) {
    SceneObject& walker = Spawn<CharacterMover>({})->Owner();
    const Ptr<Template> machine = Template::FromText(R"(
<Object>
  <Object name="Zone" script="BoxCollider" size="2 2 2" isTrigger="true"/>
</Object>)");

    struct Case {
        const char* name;
        bool isMovedBeforeShown;
        bool isReadBetweenMoves;
    };
    // The walker stays at the origin and the moves are made on the root, so the child's trigger
    // has to follow its parent, whether the root is hidden meanwhile, the child's position is read
    // between the moves, or neither.
    for (const Case& each : {Case{"moved once made", false, true}, Case{"moved while hidden", true, true},
                             Case{"moved twice unread", false, false}}) {
        SCOPED_TRACE(each.name);
        const Ref<SceneObject> root = machine->Instantiate();
        if (each.isMovedBeforeShown) root->SetActive(false);
        const Ref<ContactLog> zone = root->Find("Zone")->AddComponent<ContactLog>();
        root->SetActive(true);
        EXPECT_THAT(zone->Next(), ElementsAre("enter"));

        if (each.isMovedBeforeShown) root->SetActive(false);
        root->SetPosition({3, 0, 0});
        if (each.isReadBetweenMoves) EXPECT_EQ(zone->Owner().Position(), Vector3(3, 0, 0));
        root->SetPosition({10, 0, 0});
        root->SetActive(true);
        Loop::Advance(0.1f);
        // The exit falls within the span just run; resetting the count after it shows that no stay
        // follows in the next one.
        zone->stays = 0;
        EXPECT_THAT(zone->Next(), ElementsAre("exit"));
        EXPECT_EQ(zone->stays, 0);
        EXPECT_THAT(Physics::OverlapSphere({0, 0, 0}, 0.5f), ElementsAre(walker.GetComponent<Collider>()));
        root->DestroyNow();
    }

    // Made under a parent that is already placed away from the walker, the trigger never meets it.
    const Ref<SceneObject> spot = SceneObject::Create("Spot");
    spot->SetPosition({10, 0, 0});
    const Ref<SceneObject> root = machine->Instantiate(spot);
    const Ref<ContactLog> zone = root->Find("Zone")->AddComponent<ContactLog>();
    EXPECT_THAT(zone->Next(), IsEmpty());
    spot->SetPosition({});
    EXPECT_THAT(zone->Next(), ElementsAre("enter"));
}

TEST(RigidBody, LandsSleepsAndFallsOnWhenItsFloorGoes) {
    const Ref<BoxCollider> floor = AddFloor(20);
    floor->Owner().SetName("Floor");
    const Ref<RigidBody> crate = Spawn<RigidBody>({0, 3, 0});
    // The box is a child half a unit above the body, so the body's origin is at the box's
    // underside: at rest the body is at y = 0, and the ray from above meets the top at 1.
    AddBlock({0, 3.5f, 0}, Vector3(1), crate->Owner());
    const Ref<ContactLog> log = crate->Owner().AddComponent<ContactLog>();

    ASSERT_TRUE(Loop::StepUntil([&] { return crate->IsSleeping(); }));
    EXPECT_NEAR(crate->Owner().Position().y, 0, 0.03f);
    EXPECT_NEAR(Physics::Raycast({0, 5, 0}, -kUp)->point.y, 1, 0.03f);
    EXPECT_THAT(log->Next(), ElementsAre("hit Floor"));

    // Taking the floor away has to wake the sleeping crate, or it would hang in the air. One
    // second of free fall alone is 4.9, so a limit of -4 leaves room.
    floor->SetEnabled(false);
    EXPECT_THAT(log->Next(), ElementsAre("part"));
    Loop::Advance(1);
    EXPECT_LT(crate->Owner().Position().y, -4);
}

TEST(RigidBody, IsHitByAColliderMovedIntoItWhileItSleepsAndOnlyEntersATrigger) {
    AddFloor(20);
    const Ref<RigidBody> crate = AddCrate({0, 0.5f, 0});
    const Ref<ContactLog> log = crate->Owner().AddComponent<ContactLog>();
    ASSERT_TRUE(Loop::StepUntil([&] { return crate->IsSleeping(); }));
    log->Next();

    // The crate keeps its place, so only the pairs that each move begins can bring them together.
    const Ref<BoxCollider> trigger = AddBlock({10, 0.5f, 0}, Vector3(1));
    trigger->SetTrigger(true);
    trigger->Owner().SetName("Trigger");
    const Ref<BoxCollider> block = AddBlock({-10, 0.5f, 0}, Vector3(1));
    block->Owner().SetName("Block");
    Loop::Step();
    // 0.6 between the centres of two unit boxes leaves them 0.4 deep in each other. The trigger
    // gives an enter and no hit; the block, moved in the same way, gives a hit.
    trigger->Owner().SetPosition(crate->Owner().Position() + Vector3(0, 0.6f, 0));
    EXPECT_THAT(log->Next(), ElementsAre("enter"));
    block->Owner().SetPosition(crate->Owner().Position() + Vector3(0.6f, 0.6f, 0));
    EXPECT_THAT(log->Next(), ElementsAre("hit Block"));
}

TEST(RigidBody, KeepsStillWhenKinematicOrFrozenAndCanBeTeleported) {
    const Ref<RigidBody> crate = AddCrate({});
    crate->SetKinematic(true);
    crate->SetVelocity({5, 0, 0});
    Loop::Advance(0.5f);
    EXPECT_EQ(crate->Owner().Position(), Vector3());

    crate->SetKinematic(false);
    crate->SetVelocity({2, 0, 0});
    Loop::Advance(0.5f);
    EXPECT_LT(crate->Owner().Position().y, -1);

    crate->Owner().SetPosition({0, 10, 0});
    // The velocity of 2 outlives the teleport and the freeze, which holds the height but not x:
    // 0.5 s later the crate is 1 further along.
    crate->Freeze(kUp, Vector3(1));
    Loop::Advance(0.5f);
    EXPECT_LT(glm::distance(crate->Owner().Position(), Vector3(1, 10, 0)), 0.05f);
}

TEST(RigidBody, PassesThroughLayersThatDoNotCollide) {
    Physics::SetLayersCollide(0, 7, false);
    AddFloor(20);
    const Ref<RigidBody> ghost = AddCrate({0, 1, 0});
    ghost->Owner().SetLayer(7);
    Loop::Advance(1);
    EXPECT_LT(ghost->Owner().Position().y, -3);
}

TEST(RigidBody, EachForceModeGivesItsChangeOfSpeed) {
    // With a mass of 4 and a step of 0.02 s, 100 becomes 100 / 4 * 0.02 = 0.5 as a force, 100 *
    // 0.02 = 2 as an acceleration, 100 / 4 = 25 as an impulse and 100 as a change of velocity.
    // Running for 0.2 s shows that the push lasts one step: ten steps of the force would give 5.
    const std::pair<ForceMode, float> cases[] = {{ForceMode::Force, 0.5f},
                                                 {ForceMode::Acceleration, 2},
                                                 {ForceMode::Impulse, 25},
                                                 {ForceMode::VelocityChange, 100}};
    for (const auto& [mode, speed] : cases) {
        const Ref<RigidBody> crate = AddCrate({});
        crate->SetMass(4);
        crate->SetUseGravity(false);
        crate->AddForce({100, 0, 0}, mode);
        Loop::Advance(0.2f);
        EXPECT_NEAR(crate->Velocity().x, speed, 0.001f);
        crate->Owner().DestroyNow();
    }

    const Ref<RigidBody> near = AddCrate({1, 0, 0});
    const Ref<RigidBody> far = AddCrate({6, 0, 0});
    for (const Ref<RigidBody>& crate : {near, far})
        crate->AddExplosionForce(10, {}, 5, 0, ForceMode::Impulse);
    // The push fades with distance: 10 * (1 - 1 / 5) = 8 at 1 from the centre of a blast of radius
    // 5. The other crate's near face is at 5.5, out of reach. No step runs before the velocities
    // are read, so the impulse has to act at once.
    EXPECT_NEAR(near->Velocity().x, 8, 0.001f);
    EXPECT_EQ(far->Velocity(), Vector3());
}

TEST(LayerTable, OnlyTheListedPairsCollide) {
    // The pairs are listed before the layers are named, so the names have to be resolved whatever
    // the order. A pair holds both ways, as the query for 10 and 8 shows, and one that is not
    // listed does not collide, not even Ground with itself.
    MountAssets({{"layers.xml", R"(<Layers>
        <Collide layer="Player" with="Ground Player"/>
        <Layer index="8" name="Player"/>
        <Layer index="10" name="Ground"/>
    </Layers>)"}});
    EXPECT_TRUE(Physics::LayersCollide(10, 8));
    EXPECT_TRUE(Physics::LayersCollide(8, 8));
    EXPECT_FALSE(Physics::LayersCollide(10, 10));
    EXPECT_FALSE(Physics::LayersCollide(0, 8));
}

}  // namespace
}  // namespace Engine
