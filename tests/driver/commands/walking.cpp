#include <fmt/core.h>

#include <optional>

#include "driver/command.h"
#include "driver/steering.h"
#include "engine/core/clock.h"
#include "engine/core/loop.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/cameras/player_camera.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_view_ctrl.h"
#include "support/player.h"

namespace Driver {
namespace {

using namespace Engine;
using namespace Game;
using namespace Testing;

/// Game time that a walk or a turn may take.
constexpr float kWalkSeconds = 60;
constexpr float kTurnSeconds = 3;
/// A look this close, in degrees, is on the point.
constexpr float kLookAngle = 2;

/// The mouse and the keys of every walk and turn of a journey, which keep what they learn of the view's turn for each
/// pixel.
Steering& RoleSteering() {
    static Steering steering;
    return steering;
}

/// The role's feet and the eye of its camera, while it is alive in a running battle.
struct Body {
    static std::optional<Body> OfRole() {
        const Ref<BattleRole> role = BattleMediation::role;
        const Ref<PlayerCamera> camera = BattleMediation::playerCamera;
        if (BattleMediation::isGameEnd || !role || !camera || !role->ViewCtrl || !role->isAlive()) return std::nullopt;
        return Body{role->ViewCtrl->Owner().Position(), &camera->Owner()};
    }

    Vector3 feet;
    const SceneObject* eye;
};

/// Walks the role along the navigation mesh as a player at a desktop would: the mouse turns the view towards the next
/// corner of the way and W A S D walk. Says whether its feet came within `distance` of the goal, or onto it when that
/// is 0.
bool WalkTo(const SceneObject& goal, float distance) {
    Steering& steering = RoleSteering();
    const double end = Clock::Time() + kWalkSeconds;
    for (; Clock::Time() < end; Loop::Step()) {
        const std::optional<Body> body = Body::OfRole();
        if (!body) {
            steering.StopWalking();
            continue;
        }
        const std::optional<Vector3> corner = NextCorner(body->feet, goal.Position());
        if (!corner || glm::distance(Flat(goal.Position()), Flat(body->feet)) < distance) {
            steering.StopWalking();
            return true;
        }
        steering.Turn(AimErrorTo(*body->eye, *corner + Vector3(0, kEyeHeight, 0)), *body->eye);
        steering.Walk(Flat(*corner - body->feet), *body->eye);
    }
    steering.StopWalking();
    return false;
}

/// Turns the view by the mouse until it looks at the point. Says whether it got there.
bool LookAt(Vector3 point) {
    Steering& steering = RoleSteering();
    const double end = Clock::Time() + kTurnSeconds;
    for (; Clock::Time() < end; Loop::Step()) {
        const std::optional<Body> body = Body::OfRole();
        if (!body) continue;
        const AimError error = AimErrorTo(*body->eye, point);
        if (error.IsWithin(kLookAngle)) return true;
        steering.Turn(error, *body->eye);
    }
    return false;
}

// Walks the role to the scene object NAME, which must be shown, until its feet stand on it, or within DISTANCE of it
// when that is given. It fights nothing on the way.
const Command kWalkTo("walk-to NAME [DISTANCE]", [](const Arguments& given) {
    const SceneObject& goal = VisibleObject(given[0]);
    if (!WalkTo(goal, given.words.size() > 1 ? given.Number(1) : 0)) {
        throw PlayError(fmt::format("the role did not reach '{}' in {:.0f} s", given[0], kWalkSeconds));
    }
});

// Turns the role's view by the mouse until it looks at the scene object NAME, which must be shown.
const Command kLookAt("look-at NAME", [](const Arguments& given) {
    if (!LookAt(VisibleObject(given[0]).Position())) {
        throw PlayError(fmt::format("the view did not turn to '{}' in {:.0f} s", given[0], kTurnSeconds));
    }
});

}  // namespace
}  // namespace Driver
