#pragma once

#include <optional>
#include <string>

#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"

namespace Driver {

/// A corner of the way that is this near counts as reached.
inline constexpr float kCornerReach = 0.8f;
/// The role's eyes, above its feet.
inline constexpr float kEyeHeight = 1.6f;

/// Holds a key down while it is wanted, and lets it go once it is not.
class HeldKey {
public:
    explicit HeldKey(std::string key) : key_(std::move(key)) {}
    HeldKey(const HeldKey&) = delete;
    ~HeldKey() { Set(false); }

    void Set(bool down);

private:
    std::string key_;
    bool isDown_ = false;
};

/// How far the view must turn, in degrees, to look at a point.
struct AimError {
    bool IsWithin(float degrees) const;

    float yaw = 0;
    float pitch = 0;
};

AimError AimErrorTo(const Engine::SceneObject& eye, Engine::Vector3 point);

/// What first stops a shot from the eye to the point, as the battle camera's aim sees it: none when the way is clear
/// or the battle has no camera.
std::optional<Engine::RaycastHit> ShotBlocker(Engine::Vector3 eye, Engine::Vector3 point);

/// On the ground's plane.
Engine::Vector3 Flat(Engine::Vector3 vector);

/// The first corner of the way there that is not reached yet, or the goal itself off the ground that is walked.
std::optional<Engine::Vector3> NextCorner(Engine::Vector3 from, Engine::Vector3 goal);

/// Works the role as a player at a desktop does: the mouse turns its view and W A S D walk it. It learns the pad's
/// gain, the turn of the view for each pixel, as it goes.
class Steering {
public:
    /// One move of the mouse, by what has turned the view so far for each pixel.
    void Turn(AimError error, const Engine::SceneObject& eye);
    /// Presses the keys that move along `way` as the view looks.
    void Walk(Engine::Vector3 way, const Engine::SceneObject& eye);
    void StopWalking();

private:
    static void Learn(float& gain, float pixels, float turned);

    float yawGain_ = 0.2f;
    float pitchGain_ = 0.2f;
    HeldKey forward_{"W"};
    HeldKey back_{"S"};
    HeldKey left_{"A"};
    HeldKey right_{"D"};
};

}  // namespace Driver
