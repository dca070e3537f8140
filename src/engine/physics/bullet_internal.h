#pragma once

#include <btBulletCollisionCommon.h>

#include <memory>

#include "engine/physics/collider.h"

namespace Engine {

// Bullet has no handedness of its own, so coordinates pass unchanged.

inline btVector3 ToBullet(Vector3 vector) {
    return {vector.x, vector.y, vector.z};
}

inline btTransform ToBullet(Vector3 position, Quaternion rotation) {
    return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), ToBullet(position));
}

inline Vector3 FromBullet(const btVector3& vector) {
    return {vector.x(), vector.y(), vector.z()};
}

inline Quaternion FromBullet(const btQuaternion& rotation) {
    return {rotation.w(), rotation.x(), rotation.y(), rotation.z()};
}

std::unique_ptr<btCollisionShape> MakeShape(const Volume::Any& volume);
/// Gives a shape that `MakeShape` made the size of `volume` in place, as `MakeShape` would make it, where the two are
/// of one kind that changes only in size: spheres, or capsules along one axis. False, changing nothing, otherwise.
bool FitShape(btCollisionShape& shape, const Volume::Any& volume);
/// As `MakeShape`, but a mesh gives its convex hull.
std::unique_ptr<btCollisionShape> MakeConvexShape(const Volume::Any& volume);

}  // namespace Engine
