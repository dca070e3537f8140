/*
 * Turns weapon hits into pushes on the physics body of the same object.
 */
#include "devtools/fire_test.h"

#include "engine/core/reflection.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_object.h"
#include "game/role/damage/damage_info.h"

namespace Game::Devtools {

TORVEX_TYPE(FireTest, Component);

void FireTest::OnCreated() {
    rigidbody = Owner().GetComponent<RigidBody>();
}

void FireTest::OnHurt(Ptr<DamageInfo> damageInfo) {
    // A force of 4 along (0, 0, 1) adds an impulse of (0, 0, 4); without a body the hit does
    // nothing.
    if (rigidbody) rigidbody->AddForce(damageInfo->damageForce * damageInfo->damageDir, ForceMode::Impulse);
}

}  // namespace Game::Devtools
