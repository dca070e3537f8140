#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/scene/layers.h"

namespace Engine {

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Ref<Collider> collider;
};

/// The world of all shown colliders. A query sees each where it is at that moment, triggers included.
namespace Physics {

inline constexpr float kAnyDistance = std::numeric_limits<float>::infinity();

/// The nearest hit. A ray does not hit a box, sphere or capsule that it starts inside.
std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance = kAnyDistance,
                                  LayerMask layers = LayerMask::All());

// The colliders come in the order in which they were shown.
std::vector<Ref<Collider>> OverlapSphere(Vector3 center, float radius, LayerMask layers = LayerMask::All());
/// `from` and `to` are the centres of the capsule's round ends.
std::vector<Ref<Collider>> OverlapCapsule(Vector3 from, Vector3 to, float radius, LayerMask layers = LayerMask::All());
/// Whether `OverlapCapsule` would find any collider, without listing them.
bool CheckCapsule(Vector3 from, Vector3 to, float radius, LayerMask layers = LayerMask::All());

/// Whether colliders on the two layers stop each other and set off triggers. At first all do; a change holds for the
/// colliders that are shown after it.
bool LayersCollide(int one, int other);
void SetLayersCollide(int one, int other, bool collide);

Vector3 Gravity();
void SetGravity(Vector3 gravity);

/// Lets every layer collide with every other again, and puts the gravity back; between tests.
void Reset();

}  // namespace Physics
}  // namespace Engine
