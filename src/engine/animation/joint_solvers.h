#pragma once

#include <utility>
#include <vector>

#include "engine/animation/posing_component.h"
#include "engine/base/math.h"

namespace Engine {

/// Bends joints toward a target after the clips have posed them. Without a target, or disabled, it leaves no trace.
class JointSolver : public PosingComponent {
public:
    Ref<SceneObject> target;
    float weight = 1;

protected:
    using PosingComponent::PosingComponent;

    void OnDisabled() override { Retract(); }
    /// Turns the joint in the world by `share` of that rotation, until the next frame.
    void Turn(SceneObject& joint, Quaternion rotation, float share);

private:
    void Retract() override;

    std::vector<std::pair<Ref<SceneObject>, Quaternion>> unturned_;
};

/// Bends a limb of two bones so that its end is on the target, or as near as it gets.
class ReachSolver final : public JointSolver {
public:
    ReachSolver() : JointSolver(Stage::Reach) {}

    /// Its parent is the elbow, and that one's parent the shoulder.
    Ref<SceneObject> hand;
    /// Where the elbow points, in the space of the solver's object.
    Vector3 elbowDirection{0, -1, 0};
    /// Whether the hand also takes the target's rotation.
    bool alignsHand = false;

private:
    void Animate() override;
};

/// Turns a chain of joints so that something they carry points its forward axis at the target.
class LookAtSolver final : public JointSolver {
public:
    LookAtSolver() : JointSolver(Stage::Aim) {}

    /// From the root outwards; they share the turn.
    std::vector<Ref<SceneObject>> joints;
    /// What is to point, such as a muzzle; by default the last joint.
    Ref<SceneObject> pointer;
    /// How far the chain may turn from its animated pose.
    float maxAngle = 90;

private:
    void Animate() override;
};

}  // namespace Engine
