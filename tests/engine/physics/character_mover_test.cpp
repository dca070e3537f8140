/*
 * Drives a character mover over floors, walls, steps, ramps, platforms and random clutter, and
 * checks where its feet end up. The fixture lays the floor, spawns the mover and raises the
 * mover's centre by one unit, so that its object's position is the point under its feet. Walk
 * calls Move directly without stepping the loop, and fallSpeed and airborneFrames carry over from
 * one walk to the next, so the order of walks within a test matters.
 */
#include "engine/physics/character_mover.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/core/clock.h"
#include "engine/core/loop.h"
#include "engine/physics/physics.h"
#include "engine/render/shapes.h"
#include "support/scenery.h"

namespace Engine {
namespace {

using namespace Testing;

constexpr float kFrame = 1.f / Clock::kFramesPerSecond;

class CharacterMoverTest : public testing::Test {
protected:
    CharacterMoverTest() { mover->SetCenter(kUp); }

    /// As the game does it: each frame one move for the stick and one for gravity.
    void Walk(Vector3 velocity, float seconds) {
        // Rounding keeps a frame that the float division might leave just short of a whole number.
        for (int frame = 0; frame < std::lround(seconds / kFrame); ++frame) {
            mover->Move(velocity * kFrame);
            fallSpeed += 9.8f * kFrame;
            mover->Move(-kUp * fallSpeed * kFrame);
            // Without the reset the fall would go on gaining speed on the ground, and a walk off a
            // ledge would start at that speed.
            if (mover->IsGrounded()) fallSpeed = 0;
            airborneFrames += !mover->IsGrounded();
        }
    }

    Vector3 Feet() const { return mover->Owner().Position(); }

    /// Rises towards +z from z = 2.
    Ref<SceneObject> AddRamp(float degrees) {
        const Ref<Wedge> ramp = Spawn<Wedge>({0, 0, 2});
        // At 30 degrees the wedge rises 20 * tan(30), about 11.5, over its depth of 20; the centre
        // then puts its base at y = 0 and its foot at z = 2.
        ramp->size = {10, 20 * std::tan(degrees * kDegToRad), 20};
        ramp->center = {0, ramp->size.y / 2, 10};
        return ramp->Owner().AddComponent<MeshCollider>()->Owner();
    }

    Ref<BoxCollider> floor = AddFloor(200);
    Ref<CharacterMover> mover = Spawn<CharacterMover>({});
    float fallSpeed = 0;
    int airborneFrames = 0;
};

TEST_F(CharacterMoverTest, CrossesAFloorAtFullSpeedWithoutLeavingIt) {
    AddBlock({3, 1, 4}, Vector3(3))->SetTrigger(true);
    Spawn<SphereCollider>({0, 1, 0.5f}, mover->Owner());
    Walk({3, 0, 4}, 10);
    EXPECT_LT(glm::distance(Feet(), Vector3(30, 0, 40)), 0.05f);
    EXPECT_EQ(airborneFrames, 0);

    Loop::Step();
    mover->Move({kFrame * 3, 0, 0});
    EXPECT_NEAR(mover->Velocity().x, 3, 0.01f);
}

TEST_F(CharacterMoverTest, SlidesAlongAWallIntoACorner) {
    AddBlock({0, 2, 2.5f}, {100, 4, 1});
    AddBlock({10.5f, 2, 0}, {1, 4, 100});
    Walk({3, 0, 4}, 2);
    // The wall's face is at z = 2 and the mover's radius is 0.5, so z is held at 1.5 while x goes
    // on to 3 * 2 = 6.
    EXPECT_LT(glm::distance(Feet(), Vector3(6, 0, 1.5f)), 0.08f);
    Walk({3, 0, 4}, 3);
    EXPECT_LT(glm::distance(Feet(), Vector3(9.5f, 0, 1.5f)), 0.05f);

    mover->Move({0, 0, 50});
    EXPECT_LT(Feet().z, 1.5f) << "a dash does not pass through";
    Walk({-3, 0, 0}, 1);
    EXPECT_NEAR(Feet().x, 6.5f, 0.05f);
}

TEST_F(CharacterMoverTest, ClimbsAStepButNotALedge) {
    AddBlock({0, 0.15f, 7}, {10, 0.3f, 10});
    AddBlock({0, 0.55f, 9}, {10, 0.5f, 6});
    for (const float speed : {0.5f, 5.f, 12.f}) {
        mover->Owner().SetPosition({});
        Walk({0, 0, speed}, 10 / speed);
        // The first block's top is at 0.3 and is climbed; the second rises 0.5 more from z = 6, so
        // the mover stops its radius short of it, at 5.5.
        EXPECT_LT(glm::distance(Feet(), Vector3(0, 0.3f, 5.5f)), 0.05f) << speed;
    }
}

TEST_F(CharacterMoverTest, WalksUpAGentleSlopeAndStandsStillOnIt) {
    AddRamp(30);
    Walk({0, 0, 4}, 3);
    EXPECT_GT(Feet().y, 4);
    const Vector3 rest = Feet();
    Walk({}, 3);
    EXPECT_LT(glm::distance(Feet(), rest), 0.02f);
    EXPECT_TRUE(mover->IsGrounded());
}

TEST_F(CharacterMoverTest, StopsAtASteepSlopeAndSlidesDownIt) {
    AddRamp(55);
    Walk({0, 0, 4}, 3);
    EXPECT_LT(Feet().y, 0.1f);
    EXPECT_LT(Feet().z, 2);

    mover->Owner().SetPosition({0, 6, 5});
    Walk({}, 3);
    EXPECT_LT(Feet().y, 0.1f);
}

TEST_F(CharacterMoverTest, FallsOffALedge) {
    AddBlock({0, 1.5f, 0}, {4, 3, 4});
    mover->Owner().SetPosition({0, 3, 0});
    // 0.45 s at a speed of 4 ends at z = 1.8, still short of the block's edge at 2.
    Walk({0, 0, 4}, 0.45f);
    EXPECT_EQ(airborneFrames, 0);
    Walk({0, 0, 4}, 0.4f);
    EXPECT_FALSE(mover->IsGrounded());
    Walk({0, 0, 4}, 1);
    EXPECT_TRUE(mover->IsGrounded());
    EXPECT_NEAR(Feet().y, 0, 0.03f);
}

TEST_F(CharacterMoverTest, IsLiftedByAPlatformAndRidesItAsItsChild) {
    SceneObject& platform = AddBlock({0, -0.25f, 0}, {4, 0.5f, 4})->Owner();
    const auto travel = [&](Vector3 velocity) {
        for (int frame = 0; frame < Clock::kFramesPerSecond; ++frame) {
            platform.SetPosition(platform.Position() + velocity * kFrame);
            Walk({}, kFrame);
        }
    };
    travel({0, 3, 0});
    EXPECT_LT(glm::distance(Feet(), Vector3(0, 3, 0)), 0.05f);

    mover->Owner().SetParent(platform);
    travel({8, -1, 0});
    EXPECT_LT(glm::distance(Feet(), Vector3(8, 2, 0)), 0.05f);
    EXPECT_EQ(airborneFrames, 0);
}

TEST_F(CharacterMoverTest, IsNotPressedThroughTheFloor) {
    // The press's underside starts at 3 and sinks 0.05 a frame, so after 20 frames it reaches the
    // head of the mover, 2 high, and pushes on for 40 more.
    SceneObject& press = AddBlock({0, 8, 0}, Vector3(10))->Owner();
    for (int frame = 0; frame < 60; ++frame) {
        press.SetPosition(press.Position() - kUp * 0.05f);
        Walk({}, kFrame);
        ASSERT_GT(Feet().y, -0.05f);
    }
}

TEST_F(CharacterMoverTest, NeverEntersOrSticksInClutter) {
    std::mt19937 random(7);
    const auto between = [&](float low, float high) { return low + (high - low) * (random() % 1000) / 1000; };
    for (int i = 0; i < 30; ++i) {
        const Vector3 place = FromEuler({0, i * 12, 0}) * Vector3(0, between(-1, 1), between(4, 9));
        SceneObject& block = AddBlock(place, {between(0.2f, 3), between(0.2f, 3), between(0.2f, 3)})->Owner();
        block.SetEulerAngles({i % 2 * between(0, 90), between(0, 90), 0});
    }

    float travelled = 0;
    for (int leg = 0; leg < 150; ++leg) {
        const Vector3 start = Feet();
        const Vector3 goal(between(-9, 9), start.y, between(-9, 9));
        for (int frame = 0; frame < 30; ++frame) {
            Walk(Normalized(goal - start) * 8.f, kFrame);
            // The probe is 0.03 thinner than the mover and ends 0.03 above its feet, so it clears
            // surfaces that the mover merely touches; the one collider it finds is the mover's
            // own.
            ASSERT_EQ(Physics::OverlapCapsule(Feet() + kUp * 0.5f, Feet() + kUp * 1.5f, 0.47f).size(), 1u) << leg;
        }
        if (leg >= 100) travelled += glm::distance(Feet(), start);
    }
    EXPECT_GT(travelled, 75);
}

TEST_F(CharacterMoverTest, DoesNotMoveWhileSwitchedOff) {
    mover->SetEnabled(false);
    Walk({1, 0, 0}, 1);
    EXPECT_EQ(Feet(), Vector3());
}

}  // namespace
}  // namespace Engine
