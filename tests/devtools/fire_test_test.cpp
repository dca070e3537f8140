/*
 * Hands damage straight to FireTest, without a weapon or a scene, and reads the effect from the
 * rigid body's velocity and the block's position. The blocks float without gravity, so any speed
 * they gain comes from the damage call. One test leaves the body out to cover that case as well.
 */
#include <gmock/gmock.h>

#include "devtools/fire_test.h"
#include "engine/core/loop.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_object.h"
#include "game/role/damage/damage_info.h"
#include "support/scenery.h"

namespace Game::Devtools {
namespace {

/// A hit of that force along +x, whatever its damage.
Ptr<DamageInfo> Hit(float force, float damage = 100) {
    const auto info = New<DamageInfo_Normal>();
    info->damageForce = force;
    info->damageDir = {1, 0, 0};
    info->SetDamageValue(damage);
    return info;
}

/// A block in the air, with a body that gravity leaves alone, and the target on it.
struct Target {
    // The body is added before FireTest, so it is already there when the component arrives.
    explicit Target(Vector3 at) {
        body = Testing::AddBlock(at, Vector3(1))->Owner().AddComponent<RigidBody>();
        body->SetUseGravity(false);
        target = body->Owner().AddComponent<FireTest>();
    }
    Ref<RigidBody> body;
    Ref<FireTest> target;
};

TEST(FireTest, EveryHitPushesByItsForceAloneAndNeverEndsTheTarget) {
    const Target block({-20, 5, 0});
    block.target->OnHurt(Hit(0));
    EXPECT_EQ(block.body->Velocity(), Vector3(0));

    for (const float damage : {1.0F, 1000.0F, 0.0F})
        block.target->OnHurt(Hit(2, damage));
    // Three hits of force 2 add up to 2 + 2 + 2 = 6, although their damage was 1, 1000 and 0. No
    // frame runs in between, so the push shows in the velocity as soon as OnHurt returns.
    EXPECT_NEAR(block.body->Velocity().x, 6, 1e-4);
    EXPECT_TRUE(block.target->canHurt());
}

TEST(FireTest, AnExplosionChangesNothing) {
    const Target block({20, 5, 0});
    block.target->OnExplosionHurt(Hit(50));
    Engine::Loop::Advance(0.2F);
    EXPECT_EQ(block.body->Velocity(), Vector3(0));
    EXPECT_EQ(block.body->Owner().Position(), Vector3(20, 5, 0));
}

TEST(FireTest, WithoutABodyAHitDoesNothing) {
    const Ref<FireTest> target = Testing::AddBlock({0, 5, 0}, Vector3(1))->Owner().AddComponent<FireTest>();
    target->OnHurt(Hit(10));
    EXPECT_EQ(target->Owner().Position(), Vector3(0, 5, 0));
    EXPECT_EQ(target->agent(), nullptr);
    EXPECT_EQ(target->damageReduction(), nullptr);
}

}  // namespace
}  // namespace Game::Devtools
