/*
 * Steers by feedback: a caller measures the error of the view, Turn converts it to pixels with the
 * gain learnt so far, moves the mouse and corrects the gain by the turn that came of it. Walk
 * splits a direction into parts along and across the view and holds the matching keys. Those keys
 * stay down between calls, until another Walk, StopWalking or the destructor lets them go.
 */
#include "driver/steering.h"

#include <algorithm>
#include <cmath>

#include "engine/navigation/nav_mesh.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/cameras/environment_camera.h"
#include "support/player.h"

namespace Driver {
namespace {

using namespace Engine;

/// The largest turn of the mouse in one move, in pixels.
constexpr float kLongestSweep = 200;

// Brings an angle into -180 to 180, the shorter way round: 350 becomes -10.
float Wrap(float degrees) {
    return std::remainder(degrees, 360.0f);
}

// Zero looks along +z, and 90 along +x.
float YawOf(Vector3 way) {
    return glm::degrees(std::atan2(way.x, way.z));
}

// Positive looks down: (0, -1, 1) gives 45.
float PitchOf(Vector3 way) {
    return glm::degrees(std::atan2(-way.y, std::hypot(way.x, way.z)));
}

}  // namespace

void HeldKey::Set(bool down) {
    // Sends an event only on a change, so Set may be called with the same wish again and again.
    if (down == isDown_) return;
    isDown_ = down;
    down ? Testing::KeyDown(key_) : Testing::KeyUp(key_);
}

bool AimError::IsWithin(float degrees) const {
    return std::abs(yaw) < degrees && std::abs(pitch) < degrees;
}

// Only yaw needs wrapping: from 170 to -170 the plain difference is -340, the real turn 20. Pitch
// lies within -90 to 90 and has no seam.
AimError AimErrorTo(const SceneObject& eye, Vector3 point) {
    const Vector3 way = point - eye.Position();
    return {.yaw = Wrap(YawOf(way) - YawOf(eye.Forward())), .pitch = PitchOf(way) - PitchOf(eye.Forward())};
}

std::optional<RaycastHit> ShotBlocker(Vector3 eye, Vector3 point) {
    const Ref<Game::EnvironmentCamera> camera = Game::BattleMediation::mainCamera;
    if (!camera) return std::nullopt;
    return Physics::Raycast(eye, point - eye, glm::distance(eye, point), camera->hitLayerMask);
}

Vector3 Flat(Vector3 vector) {
    return {vector.x, 0, vector.z};
}

// Distances ignore height. Corners within reach are skipped, a path without corners leads straight
// to the goal, and nullopt means that the goal is reached too.
std::optional<Vector3> NextCorner(Vector3 from, Vector3 goal) {
    const NavPath path = NavMesh::FindPath(from, goal);
    for (const Vector3& corner : path.corners) {
        if (glm::distance(Flat(corner), Flat(from)) > kCornerReach) return corner;
    }
    if (glm::distance(Flat(goal), Flat(from)) > kCornerReach) return goal;
    return std::nullopt;
}

void Steering::Turn(AimError error, const SceneObject& eye) {
    const Vector3 before = eye.Forward();
    // An error of 30 degrees at a gain of 0.2 asks for 150 pixels; 90 degrees asks for 450, is cut
    // to 200 and needs further calls.
    const Vector2 sweep(std::clamp(error.yaw / yawGain_, -kLongestSweep, kLongestSweep),
                        std::clamp(error.pitch / pitchGain_, -kLongestSweep, kLongestSweep));
    if (std::abs(sweep.x) < 0.5f && std::abs(sweep.y) < 0.5f) return;
    Testing::MoveMouse(sweep);
    Learn(yawGain_, sweep.x, Wrap(YawOf(eye.Forward()) - YawOf(before)));
    Learn(pitchGain_, sweep.y, PitchOf(eye.Forward()) - PitchOf(before));
}

void Steering::Walk(Vector3 way, const SceneObject& eye) {
    const float length = glm::length(way);
    // A view straight up or down has no flat direction, and normalizing zero would give NaN.
    const Vector3 ahead = glm::length(Flat(eye.Forward())) > 0 ? glm::normalize(Flat(eye.Forward())) : kForward;
    const Vector3 side = Vector3(ahead.z, 0, -ahead.x);
    const float along = length > 0 ? glm::dot(way, ahead) / length : 0;
    const float across = length > 0 ? glm::dot(way, side) / length : 0;
    // A way 20 degrees right of the view has 0.34 across and presses W alone; at 45 degrees both
    // parts are 0.71, so W and D go down together.
    constexpr float kLean = 0.38f;
    forward_.Set(along > kLean);
    back_.Set(along < -kLean);
    right_.Set(across > kLean);
    left_.Set(across < -kLean);
}

void Steering::StopWalking() {
    for (HeldKey* key : {&forward_, &back_, &left_, &right_}) {
        key->Set(false);
    }
}

void Steering::Learn(float& gain, float pixels, float turned) {
    constexpr float kLeast = 0.002f;
    // Tiny moves or turns say too little about the gain to learn from.
    if (std::abs(pixels) < 4 || std::abs(turned) < 0.05f) return;
    const float seen = turned / pixels;
    if (std::abs(seen) < kLeast) return;
    // A gain of 0.2 and a seen 0.4 give 0.3. The sign is learnt too, so an inverted axis corrects
    // itself.
    gain = 0.5f * gain + 0.5f * seen;
    // Averaging opposite signs can land on zero, by which Turn would then divide.
    if (std::abs(gain) < kLeast) gain = std::copysign(kLeast, seen);
}

}  // namespace Driver
