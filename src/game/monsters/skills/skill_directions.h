#pragma once

#include <vector>

#include "engine/base/math.h"
#include "game/namespace.h"

namespace Engine {
class SceneObject;
}

namespace Game {

/// `direction` turned about the world's up axis and normalised; zero when it is too short to have a direction.
Vector3 TurnedAboutUp(Vector3 direction, float degrees);

/// A horizontal fan around `baseDir`, in firing order: the turns of −`stepDegrees` × k for k = 1, 2, … while
/// k ≤ (`count` − 1) / 2, then `baseDir` as given, then the turns of +`stepDegrees` × k. An odd count gives that many
/// directions, an even one one fewer, and 1 or less gives `baseDir` alone. Count 5 at 15 gives −15, −30, 0, 15, 30.
std::vector<Vector3> FanDirections(Vector3 baseDir, float count, float stepDegrees);

/// A random point of the unit disc normalised and laid flat, its two coordinates taken as world x and z; zero when
/// the point falls within 0.00001 of the centre.
Vector3 RandomFlatDirection();

/// `centre` moved by `RandomFlatDirection()` times a distance drawn uniformly between the bounds, at its own height.
/// The direction is drawn first.
Vector3 RandomPointAround(Vector3 centre, float minDistance, float maxDistance);

/// Turns the object's forward to `direction`; a direction too short to have one leaves it as it was.
void FaceAlong(Engine::SceneObject& object, Vector3 direction);

}  // namespace Game
