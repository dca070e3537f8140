/*
 * Adjusts joints on top of the pose that the clips left, either bending a two-bone limb to a
 * target or turning a chain to face it. Both solvers make their changes through `Turn`, which
 * notes each joint's rotation beforehand so that `Retract` can undo them.
 */
#include "engine/animation/joint_solvers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reflection.h"
#include "engine/scene/scene_object.h"

namespace Engine {
namespace {

/// Turning a joint also moves what it carries, so the aim is corrected a few times.
constexpr int kAimRounds = 3;

Vector3 Way(const SceneObject& from, const SceneObject& to) {
    return to.Position() - from.Position();
}

/// From the shoulder to where the elbow must be for the hand to get as far along `reach` as it can.
Vector3 ElbowPlace(Vector3 reach, float upperLength, float lowerLength, Vector3 bendHint) {
    const Vector3 along = Normalized(reach);
    // Below this distance the bones cannot fold any further. The tiny minimum prevents a division
    // by 0 when they are equally long and the goal is at the shoulder.
    const float least = std::max(std::abs(upperLength - lowerLength), 1e-4f);
    const float distance = std::max(least, std::min(glm::length(reach), upperLength + lowerLength));
    // The law of cosines. Lengths 3 and 4 with a reach of 5 put the elbow 1.8 along the reach and
    // 2.4 to the side.
    const float ahead = (upperLength * upperLength - lowerLength * lowerLength + distance * distance) / (2 * distance);
    const float aside = std::sqrt(std::max(0.0f, upperLength * upperLength - ahead * ahead));

    const Vector3 outward = Normalized(bendHint - along * glm::dot(bendHint, along));
    // A hint that lies along the reach leaves no sideways part, so any perpendicular direction is
    // taken.
    return along * ahead + (outward == Vector3(0) ? LookRotation(along) * kRight : outward) * aside;
}

}  // namespace

TORVEX_TYPE(JointSolver, PosingComponent, target, weight);
TORVEX_TYPE(ReachSolver, JointSolver, hand, elbowDirection, alignsHand);
TORVEX_TYPE(LookAtSolver, JointSolver, joints, pointer, maxAngle);

void JointSolver::Turn(SceneObject& joint, Quaternion rotation, float share) {
    unturned_.emplace_back(joint, joint.LocalRotation());
    joint.SetRotation(Slerp(Quaternion(), rotation, share) * joint.Rotation());
}

void JointSolver::Retract() {
    // Undone from last to first, since a joint may have been turned several times and its earliest
    // noted rotation must be the one that remains.
    for (; !unturned_.empty(); unturned_.pop_back()) {
        const auto& [joint, rotation] = unturned_.back();
        if (joint) joint->SetLocalRotation(rotation);
    }
}

void ReachSolver::Animate() {
    if (!target || !hand) return;

    SceneObject& elbow = *hand->Parent();
    SceneObject& shoulder = *elbow.Parent();
    // Fixed before any joint turns, as turning the shoulder moves the hand. The weight shifts the
    // goal and the hint, so at 0 both match the animated pose.
    const Vector3 goal = Lerp(hand->Position(), target->Position(), weight);
    const Vector3 upper = Way(shoulder, elbow);
    const Vector3 hint = Lerp(Normalized(upper), Owner().DirectionToWorld(elbowDirection), weight);
    const Vector3 place =
        ElbowPlace(goal - shoulder.Position(), glm::length(upper), glm::length(Way(elbow, *hand)), hint);

    Turn(shoulder, FromToRotation(upper, place), 1);
    // Reads the positions again, because the shoulder's turn has moved the elbow and the hand.
    Turn(elbow, FromToRotation(Way(elbow, *hand), goal - elbow.Position()), 1);
    if (alignsHand) Turn(*hand, target->Rotation() * glm::conjugate(hand->Rotation()), weight);
}

void LookAtSolver::Animate() {
    if (!target || joints.empty()) return;

    const SceneObject& aimed = pointer ? *pointer : *joints.back();
    // Read once before the rounds, so that `weight` and `maxAngle` are measured from the animated
    // pose and do not add up with each correction.
    const Vector3 animated = aimed.Forward();
    for (int round = 0; round < kAimRounds; ++round) {
        for (size_t index = 0; index < joints.size(); ++index) {
            const Quaternion whole = Slerp(Quaternion(), FromToRotation(animated, Way(aimed, *target)), weight);
            const Vector3 wanted = RotateTowards(Quaternion(), whole, maxAngle) * animated;
            // Each joint takes a share of what is still left: with three joints 1/3, 1/2 and then
            // all of it, roughly a third of the turn each.
            Turn(*joints[index], FromToRotation(aimed.Forward(), wanted),
                 1 / static_cast<float>(joints.size() - index));
        }
    }
}

}  // namespace Engine
