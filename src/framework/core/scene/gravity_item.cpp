/*
 * Adds, at each fixed step, the acceleration that turns the world's gravity into the one set for
 * these bodies; with no difference to make up it does nothing.
 */
#include "framework/core/scene/gravity_item.h"

#include "engine/core/reflection.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_object.h"

namespace Torvex {
namespace {

bool IsNegligible(Vector3 vector) {
    // Compares the squared length, so lengths below about 0.00001 count as zero.
    return glm::dot(vector, vector) < 9.9999994e-11f;
}

}  // namespace

TORVEX_TYPE(GravityItem, Component);

GravityItem::GravityItem() : newGravity_(Physics::Gravity()) {}

void GravityItem::Set(Vector3 val) {
    if (IsNegligible(val - newGravity_)) return;

    newGravity_ = val;
    // With a world gravity of -9.81 upward and -3 wanted, this is +6.81.
    compensate_ = val - Physics::Gravity();
}

void GravityItem::Reset() {
    newGravity_ = Physics::Gravity();
    compensate_ = Vector3(0);
}

void GravityItem::OnStarted() {
    // Gathered once, so bodies added below the object later are not affected.
    rigs_ = Owner().GetComponentsInChildren<RigidBody>();
}

void GravityItem::OnFixedStep() {
    if (IsNegligible(compensate_)) return;

    for (const Ref<RigidBody>& body : rigs_) {
        // Acceleration mode gives every body the same change whatever its mass. Sleeping bodies
        // are passed over so that the push does not keep them awake.
        if (body && !body->IsKinematic() && !body->IsSleeping()) body->AddForce(compensate_, ForceMode::Acceleration);
    }
}

}  // namespace Torvex
