/*
 * Works out directions and points on the level plane for skills, drawing its random ones from the
 * shared generator, and turns objects to face along a direction.
 */
#include "game/monsters/skills/skill_directions.h"

#include "engine/base/random.h"
#include "engine/scene/scene_object.h"

namespace Game {
namespace {

constexpr float kNoDirection = 0.00001f;

}  // namespace

Vector3 TurnedAboutUp(Vector3 direction, float degrees) {
    return Normalized(AngleAxis(degrees, kUp) * direction);
}

std::vector<Vector3> FanDirections(Vector3 baseDir, float count, float stepDegrees) {
    std::vector<Vector3> fan;
    // A count of 4 gives a limit of 1.5, so only k = 1 passes and the fan has three directions.
    for (int k = 1; static_cast<float>(k) <= (count - 1) * 0.5f; ++k)
        fan.push_back(TurnedAboutUp(baseDir, static_cast<float>(-k) * stepDegrees));
    fan.push_back(baseDir);
    for (int k = 1; static_cast<float>(k) <= (count - 1) * 0.5f; ++k)
        fan.push_back(TurnedAboutUp(baseDir, static_cast<float>(k) * stepDegrees));
    return fan;
}

Vector3 RandomFlatDirection() {
    Random& random = Random::Shared();
    Vector2 point;
    // Points outside the unit circle are drawn again, as the square's corners would otherwise
    // favour the diagonals.
    do {
        point = {random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
    } while (glm::dot(point, point) > 1);
    const Vector2 flat = Normalized(point);
    return {flat.x, 0, flat.y};
}

Vector3 RandomPointAround(Vector3 centre, float minDistance, float maxDistance) {
    const Vector3 direction = RandomFlatDirection();
    // The distance is uniform, not the area, so points gather towards the centre.
    return centre + direction * Random::Shared().Range(minDistance, maxDistance);
}

void FaceAlong(SceneObject& object, Vector3 direction) {
    if (glm::length(direction) > kNoDirection) object.SetRotation(LookRotation(direction));
}

}  // namespace Game
