/*
 * Checks path finding, nearest-point queries and walking agents on a mesh built from the colliders
 * under one scene object. The free functions of NavMesh are used for whole questions, NavQuery for
 * the polygons beneath them, and NavAgent for movement, which goes on only as the loop is stepped.
 * Several tests compare a shortened or repeated query with the plain one, which must give the same
 * answer. Expected distances follow from the fixture's yard and wall, less the margin that the
 * mesh keeps from edges.
 */
#include <gmock/gmock.h>

#include "engine/core/loop.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_surface.h"
#include "engine/navigation/nav_world_internal.h"
#include "engine/physics/rigid_body.h"
#include "support/expected_errors.h"
#include "support/scenery.h"

namespace Engine {
namespace {

using namespace Testing;

/// A yard of 40 by 40 with a thick wall across its middle, from x = -8 to 8.
class NavigationTest : public testing::Test {
protected:
    // The level is a member with an initializer, so it already exists here and can take the floor
    // and the wall as its parts.
    NavigationTest() {
        AddFloor(40, level);
        AddBlock({0, 2, 0}, {16, 4, 4}, level);
    }

    // Arriving means only standing still with no path awaited, wherever that is, so callers check
    // the place with Gap. Without the first condition, an agent that has just been given a
    // destination would count as arrived, as it does not move yet.
    static bool Arrives(const Ref<NavAgent>& agent) {
        return Loop::StepUntil([&] { return !agent->IsPathPending() && agent->Velocity() == Vector3(); }, 30);
    }

    // Measures in all three dimensions, so an agent that hangs above its goal is not near it.
    static float Gap(const Ref<NavAgent>& agent, Vector3 point) {
        return glm::distance(agent->Owner().Position(), point);
    }

    Ref<SceneObject> level = Spawn<NavSurface>({})->Owner();
};

TEST_F(NavigationTest, PathsAreCompletePartialOrInvalid) {
    const NavPath round = NavMesh::FindPath({1, 0, -10}, {1, 0, 10});
    EXPECT_EQ(round.status, NavPathStatus::Complete);
    ASSERT_GE(round.corners.size(), 4u);
    // The wall ends at x = 8 and -8, so the first turn must lie beyond one of them.
    EXPECT_GT(std::abs(round.corners[1].x), 8);
    EXPECT_LT(glm::distance(round.corners.back(), Vector3(1, 0, 10)), 0.06f);

    const NavPath beyondTheEdge = NavMesh::FindPath({0, 0, -10}, {30, 0, -10});
    EXPECT_EQ(beyondTheEdge.status, NavPathStatus::Partial);
    // The floor ends at x = 20, and the mesh a little before it.
    EXPECT_NEAR(beyondTheEdge.corners.back().x, 19.3f, 0.4f);

    // The wall's face is at z = -2, so this goal lies in the margin beside it, off the mesh but
    // near enough to count as reached.
    EXPECT_EQ(NavMesh::FindPath({0, 0, -10}, {0, 0, -2.4f}).status, NavPathStatus::Complete) << "against the wall";
    EXPECT_EQ(NavMesh::FindPath({0, 0, -10}, {0, 4, 0}).status, NavPathStatus::Partial) << "on top of the wall";
    EXPECT_EQ(NavMesh::FindPath({0, 0, -10}, {900, 0, 0}).status, NavPathStatus::Invalid);
    // A start off the mesh makes the path invalid, whereas a goal equally far beyond the edge
    // still gave a partial one.
    EXPECT_EQ(NavMesh::FindPath({30, 0, 0}, {0, 0, -10}).status, NavPathStatus::Invalid);

    // Leaving out the corners of a complete path leaves every other answer as it was.
    const std::vector<std::pair<Vector3, Vector3>> searches = {
        {{1, 0, -10}, {1, 0, 10}}, {{0, 0, -10}, {30, 0, -10}}, {{0, 0, -10}, {0, 4, 0}}, {{0, 0, -10}, {900, 0, 0}}};
    for (const auto& [from, to] : searches) {
        NavPath all;
        NavMesh::FindPath(from, to, all);
        // Filled with a wrong status and old corners, so that the search is seen to overwrite
        // both.
        NavPath some{.status = NavPathStatus::Complete, .corners = {from, to}};
        NavMesh::FindPath(from, to, some, NavCorners::UnlessComplete);
        EXPECT_EQ(some.status, all.status) << to.x;
        // A complete path must come back with its corners emptied, not with the old ones left in.
        EXPECT_EQ(some.corners, all.status == NavPathStatus::Complete ? std::vector<Vector3>() : all.corners) << to.x;
    }
}

TEST_F(NavigationTest, ASearchAskedAgainFindsWhatItFoundAndAnyOtherIsItsOwn) {
    const NavQuery& query = *NavWorld::Get().Query();
    const NavLocation nearWest = *query.Locate({1, 0, -10}, 1);
    const NavLocation nearEast = *query.Locate({7, 0, -10}, 1);
    ASSERT_EQ(nearWest.polygon, nearEast.polygon) << "the fixture wants one polygon under both";
    const NavLocation north = *query.Locate({0, 0, 10}, 1);
    // From the same polygon, either end of the wall is the shorter way, depending on where the walker stands; from
    // the same point, the way depends on the polygon it is taken to stand on; and on where it goes.
    struct Search {
        NavLocation start;
        Vector3 target;
    };
    // The third search pairs the polygon of one place with the position of another. It differs
    // from the second in the polygon alone, as the first does in the position and the fourth in
    // the target, so an answer remembered by only part of the question would be found out.
    const std::vector<Search> searches = {
        {nearWest, {-3, 0, 10}}, {nearEast, {-3, 0, 10}}, {{north.polygon, nearEast.position}, {-3, 0, 10}},
        {nearEast, {3, 0, -12}}, {nearEast, {900, 0, 0}},
    };
    const auto found = [&](const Search& search) {
        const NavRoute route = query.FindRoute(search.start, search.target);
        // The polygons are copied out, so that an answer can still be compared after other
        // searches have run.
        return std::tuple(route.status, std::vector(route.polygons.begin(), route.polygons.end()), route.end);
    };
    std::vector<std::tuple<NavPathStatus, std::vector<dtPolyRef>, Vector3>> first;
    first.reserve(searches.size());
    for (const Search& search : searches)
        first.push_back(found(search));
    EXPECT_NE(std::get<1>(first[0]), std::get<1>(first[1])) << "round the west end, and round the east";
    EXPECT_EQ(std::get<1>(first[2]).front(), north.polygon);
    // The target lies on the polygon of the start, so the route is that polygon alone.
    EXPECT_EQ(std::get<1>(first[3]).size(), 1u);
    EXPECT_EQ(std::get<0>(first[4]), NavPathStatus::Invalid);

    // Many searches in between push the first ones out of whatever is kept of them.
    for (int i = 0; i < 100; ++i)
        query.FindRoute(nearWest, {static_cast<float>(i % 30 - 15), 0, 12});
    // The first round asks after a hundred other searches, the second when these same five have
    // just been asked. Both must repeat the first answers exactly.
    for (int round = 0; round < 2; ++round) {
        for (size_t i = 0; i < searches.size(); ++i)
            EXPECT_EQ(found(searches[i]), first[i]) << i;
    }
}

TEST_F(NavigationTest, AWayIsLongerThanALengthExactlyWhenItsCornersAre) {
    const NavQuery& query = *NavWorld::Get().Query();
    const NavLocation south = *query.Locate({1, 0, -10}, 1);
    const NavRoute round = query.FindRoute(south, {-3, 0, 10});
    const std::vector<dtPolyRef> roundWay(round.polygons.begin(), round.polygons.end());
    ASSERT_GE(roundWay.size(), 3u);
    // A way that breaks off before its end is as long as the part that leads somewhere.
    std::vector<dtPolyRef> broken = roundWay;
    // Zero is Detour's reference to no polygon, so the way ends after its first polygon while the
    // end point still lies beyond the wall.
    broken[1] = 0;
    const NavRoute near = query.FindRoute(south, {3, 0, -12});
    const std::vector<dtPolyRef> nearWay(near.polygons.begin(), near.polygons.end());

    for (const auto& [polygons, end] :
         {std::pair(roundWay, round.end), std::pair(broken, round.end), std::pair(nearWay, near.end)}) {
        const float length = query.CornersLength(south.position, end, polygons);
        // Taken on the ground plane. For an unbroken way this is the least its corners can
        // measure, but the broken one may be shorter than the straight line to an end it never
        // reaches.
        const float straight = glm::distance(Vector2(south.position.x, south.position.z), Vector2(end.x, end.z));
        // The lengths crowd round the two places where the answer could tip: the true length and
        // the straight distance. At exactly the length the answer must be no, since the comparison
        // is strict.
        for (const float asked : {0.f, length / 2, straight / 2, straight - 0.01f, length - 1e-4f, length,
                                  length + 1e-4f, straight + 0.01f, length * 2}) {
            EXPECT_EQ(query.CornersLongerThan(south.position, end, polygons, asked), length > asked)
                << asked << " of " << length << " over " << polygons.size() << " polygons";
        }
    }
}

TEST_F(NavigationTest, OnlyStaticSolidCollidersShapeTheMesh) {
    // The three blocks at z = 10 are each left out for another reason: a trigger, a body that can
    // move, and a modifier that says to ignore it. The mesh must run on beneath them.
    AddBlock({-10, 1, 10}, Vector3(2), level)->SetTrigger(true);
    AddBlock({0, 1, 10}, Vector3(2), level)->Owner().AddComponent<RigidBody>()->SetKinematic(true);
    AddBlock({10, 1, 10}, Vector3(2), level)->Owner().AddComponent<NavModifier>()->ignore = true;
    // Unlike an ignored collider, this slab takes part in the mesh and makes a hole in it. It
    // reaches 2 from its centre, so a search within 1 finds nothing.
    AddBlock({0, 0, -10}, {4, 0.1f, 4}, level)->Owner().AddComponent<NavModifier>()->walkable = false;

    for (const float x : {-10.f, 0.f, 10.f})
        EXPECT_TRUE(NavMesh::NearestPoint({x, 0, 10}, 0.1f)) << x;
    EXPECT_FALSE(NavMesh::NearestPoint({0, 0, -10}, 1));
    EXPECT_FALSE(NavMesh::NearestPoint({}, 2)) << "there is no floor inside the wall";
    // The wall is 2 deep on either side and the mesh begins about 0.6 further out, which is why a
    // reach of 2 fails and 3 succeeds.
    EXPECT_NEAR(std::abs(NavMesh::NearestPoint({}, 3).value().position.z), 2.6f, 0.3f);
}

TEST_F(NavigationTest, AreasCanBeAskedFor) {
    // The patch covers x from -3 to 3. From 3.5 its edge is 0.5 away and within reach of 0.8, and
    // from 5 it is 2 away, which only the reach of 2.5 covers.
    AddBlock({0, 0, 10}, {6, 0.1f, 6}, level)->Owner().AddComponent<NavModifier>()->area = NavArea::Water;

    EXPECT_EQ(NavMesh::NearestPoint({0, 0, 10}, 0.8f).value().area, NavArea::Water);
    EXPECT_FALSE(NavMesh::NearestPoint({0, 0, 10}, 0.8f, NavArea::Walkable));
    EXPECT_TRUE(NavMesh::NearestPoint({3.5f, 0, 10}, 0.8f, NavArea::Water));
    EXPECT_FALSE(NavMesh::NearestPoint({5, 0, 10}, 0.8f, NavArea::Water));

    // Asked again, and with only the distance changed.
    EXPECT_TRUE(NavMesh::NearestPoint({5, 0, 10}, 2.5f, NavArea::Water));
    // The wider search has just succeeded from this very point, so an answer kept without its
    // distance would be given here wrongly.
    EXPECT_FALSE(NavMesh::NearestPoint({5, 0, 10}, 0.8f, NavArea::Water));
    EXPECT_EQ(NavMesh::NearestPoint({0, 0, 10}, 0.8f).value().area, NavArea::Water);
    EXPECT_FALSE(NavMesh::NearestPoint({0, 0, 10}, 0.8f, NavArea::Walkable));
}

TEST_F(NavigationTest, TheLastAreaNearAPointIsTheLastThatAskingEachFinds) {
    AddBlock({0, 0, 10}, {6, 0.1f, 6}, level)->Owner().AddComponent<NavModifier>()->area = NavArea::Water;
    // The patches meet at x = 3, so points near that line have both areas within reach and the
    // order of the list decides.
    AddBlock({6, 0, 10}, {6, 0.1f, 6}, level)->Owner().AddComponent<NavModifier>()->area = NavArea::Jump;
    const std::vector<std::vector<NavArea>> orders = {{NavArea::Walkable, NavArea::Water, NavArea::Jump},
                                                      {NavArea::Jump, NavArea::Walkable, NavArea::Water},
                                                      {NavArea::Water},
                                                      {}};

    // Across both patches and the ground round them, and off the mesh inside the wall.
    int found = 0;
    for (float x = -5; x <= 11; x += 0.25f) {
        // Beside a patch, it is near only across the ground.
        for (const Vector3& point :
             {Vector3(x, 0, 10), Vector3(x, 0.6f, 12.9f), Vector3(x, 0.3f, 13.5f), Vector3(x * 0.1f, 1, 0)}) {
            for (const std::vector<NavArea>& areas : orders) {
                std::optional<NavArea> expected;
                for (const NavArea area : areas) {
                    // Each later area that is found replaces the one before, so the last in the
                    // list's order wins and not the nearest. With an empty list nothing is
                    // expected.
                    if (const auto nearest = NavMesh::NearestPoint(point, 0.8f, area)) expected = nearest->area;
                }
                EXPECT_EQ(NavMesh::LastAreaNear(point, 0.8f, areas), expected) << point.x << " " << point.z;
                found += expected.has_value();
            }
        }
    }
    // Of the 1,040 comparisons enough must have found an area, or agreement on nothing would pass
    // the test.
    EXPECT_GT(found, 300);
}

TEST_F(NavigationTest, TwentyAgentsWalkRoundAWallWithoutSinkingOrOverlapping) {
    const Vector3 target(0, 0, 12);
    std::vector<Ref<NavAgent>> agents;
    for (int i = 0; i < 20; ++i) {
        // Whole-number arithmetic sets out four rows of five, 2 apart: agent 7 stands at x = 0, z
        // = -8.
        agents.push_back(Spawn<NavAgent>({i % 5 * 2 - 4, 0, -6 - i / 5 * 2}));
        agents.back()->stoppingDistance = 4;
    }

    float closest = 100;
    for (int frame = 0; frame < 900; ++frame) {
        // The same destination is set again in every frame, which must not keep the agents from
        // getting on.
        for (const Ref<NavAgent>& agent : agents)
            agent->SetDestination(target);
        Loop::Step();
        for (size_t i = 0; i < agents.size(); ++i) {
            const Vector3 position = agents[i]->Owner().Position();
            ASSERT_NEAR(position.y, 0.03f, 0.04f);
            // The wall takes up x within 8 and z within 2, so a position is outside it if either
            // is exceeded.
            ASSERT_TRUE(std::abs(position.x) > 8 || std::abs(position.z) > 2);
            for (size_t j = 0; j < i; ++j)
                closest = std::min(closest, Gap(agents[j], position));
        }
    }
    EXPECT_GT(closest, 0.85f);
    // Those who come late stand behind the ones already there, so the bound is wider than the
    // stopping distance of 4.
    for (const Ref<NavAgent>& agent : agents)
        EXPECT_LT(Gap(agent, target), 5.5f);
}

TEST_F(NavigationTest, AnAgentStopsResumesAndHaltsAtItsStoppingDistance) {
    const Ref<NavAgent> agent = Spawn<NavAgent>({-10, 0, -10});
    agent->speed = 4;
    agent->stoppingDistance = 2;
    ASSERT_TRUE(agent->SetDestination({10, 0, -10}));
    EXPECT_TRUE(agent->IsPathPending());

    Loop::Advance(2);
    EXPECT_NEAR(agent->Velocity().x, 4, 0.2f);
    // Of the 20 to go, two seconds at speed 4 would cover 8. The 12.4 left over allows for getting
    // up to speed.
    EXPECT_NEAR(agent->RemainingDistance(), 12.4f, 0.5f);
    EXPECT_LT(Angle(agent->Owner().Forward(), kRight), 5);

    agent->SetStopped(true);
    const Vector3 stop = agent->Owner().Position();
    Loop::Advance(1);
    // Compared exactly: a stopped agent neither coasts nor is nudged.
    EXPECT_EQ(agent->Owner().Position(), stop);

    agent->SetStopped(false);
    // Right after the stop the velocity is still zero and no path is awaited, which Arrives would
    // take for arrival, so one frame must get the agent moving first.
    Loop::Step();
    ASSERT_TRUE(Arrives(agent));
    EXPECT_NEAR(agent->RemainingDistance(), 1.95f, 0.05f);

    agent->stoppingDistance = 0;
    // The goal lies 10 beyond the edge of the floor, so the agent walks the partial path and halts
    // at its end.
    agent->SetDestination({10, 0, -30});
    ASSERT_TRUE(Arrives(agent));
    EXPECT_LT(Gap(agent, {10, 0, -19.3f}), 0.5f) << "the end of the partial path";
}

TEST_F(NavigationTest, AnAgentGivesWayToWhateverCarriesItOffAndGoesOnWhenBack) {
    const Ref<NavAgent> agent = Spawn<NavAgent>({0, 0, -10});
    agent->SetDestination({15, 0, 10});
    Loop::Advance(0.5f);

    for (int frame = 1; frame <= 30; ++frame) {
        const Vector3 carried(0, frame, -10);
        // Lifts the agent by 1 in each frame, in the midst of its walk. It must not pull itself
        // back down to the mesh.
        agent->Owner().SetPosition(carried);
        Loop::Step();
        ASSERT_EQ(agent->Owner().Position(), carried);
    }
    Loop::Advance(1);
    EXPECT_FALSE(agent->IsOnMesh());
    // Refused while off the mesh, and without replacing the destination set before, to which the
    // agent goes once it is back.
    EXPECT_FALSE(agent->SetDestination({}));
    EXPECT_EQ(agent->Owner().Position().y, 30);

    agent->Owner().SetPosition({0, 0.5f, 10});
    // True at once, with no frame in between, and from half a unit above the floor.
    EXPECT_TRUE(agent->IsOnMesh());
    ASSERT_TRUE(Arrives(agent));
    EXPECT_LT(Gap(agent, {15, 0, 10}), 0.1f);

    EXPECT_FALSE(agent->Warp({100, 0, 0}));
    // A warp puts the agent on the mesh below the point and ends its errand: a second later it
    // still stands there. The warp before it failed for want of a mesh near the point.
    EXPECT_TRUE(agent->Warp({-15, 1, 0}));
    Loop::Advance(1);
    EXPECT_LT(Gap(agent, {-15, 0, 0}), 0.1f);
}

TEST_F(NavigationTest, AnAgentOutlivesItsMesh) {
    const Ref<NavAgent> agent = Spawn<NavAgent>({0, 0, -10});
    agent->SetDestination({0, 0, 10});
    Loop::Advance(0.5f);

    // Takes the surface, the floor and the wall with it, and leaves the agent in the scene without
    // a mesh.
    level->DestroyNow();
    Loop::Advance(0.5f);
    EXPECT_FALSE(agent->IsOnMesh());
    EXPECT_FALSE(NavMesh::Exists());

    AddFloor(40, Spawn<NavSurface>({})->Owner());
    // The agent is standing still for want of a mesh, so Arrives could hold at once. This frame
    // lets it find the new one and take up its old destination, which is not set again.
    Loop::Step();
    ASSERT_TRUE(Arrives(agent));
    EXPECT_LT(Gap(agent, {0, 0, 10}), 0.1f);
}

TEST_F(NavigationTest, ASceneTooLargeToCoverIsAnError) {
    AddBlock({50000, 0, 50000}, Vector3(1), level);
    ExpectedErrors errors;
    // Asking is what builds the mesh and raises the error, so the error catcher has to be in place
    // before this line.
    EXPECT_FALSE(NavMesh::Exists());
    EXPECT_THAT(errors.Take(), testing::ElementsAre(testing::HasSubstr("so large a scene")));
}

}  // namespace
}  // namespace Engine
