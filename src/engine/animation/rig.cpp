/*
 * Turns clip curves into joint poses, mixes poses, and writes them to scene objects. `Sample`
 * fills a pose with offsets from rest, `Blend` and `Cover` combine such poses, and `Apply` places
 * the joints; `Impose` skips the pose and places joints directly. Both ways rely on `Bind`, which
 * notes a joint's resting place when its name is first met, and so must run before anything moves
 * that joint. Joint numbers are given out in that order and stay fixed, which is why poses of one
 * rig can be mixed by index.
 */
#include "engine/animation/rig.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "engine/scene/scene_object.h"

namespace Engine {
namespace {

void MoveToward(JointPose& pose, const JointPose& other, float t) {
    if (t <= 0) return;
    // The whole way, as a layer or a pose of full weight goes: the blend's factor is then exactly 1.
    if (t >= 1) {
        pose.offset += other.offset - pose.offset;
        pose.turn = other.turn;
        pose.scale += other.scale - pose.scale;
        return;
    }

    pose.offset = Lerp(pose.offset, other.offset, t);
    pose.turn = Slerp(pose.turn, other.turn, t);
    pose.scale = Lerp(pose.scale, other.scale, t);
}

/// Equal to the bit, which tells the two zeros apart.
bool HasSameBits(float one, float other) {
    return std::bit_cast<std::uint32_t>(one) == std::bit_cast<std::uint32_t>(other);
}

bool HasSameBits(Vector3 one, Vector3 other) {
    return HasSameBits(one.x, other.x) && HasSameBits(one.y, other.y) && HasSameBits(one.z, other.z);
}

bool HasSameBits(Quaternion one, Quaternion other) {
    return HasSameBits(one.w, other.w) && HasSameBits(one.x, other.x) && HasSameBits(one.y, other.y) &&
           HasSameBits(one.z, other.z);
}

/// The curves of a motion, by the order of its fields.
enum Channel : std::uint8_t { kX, kY, kZ, kPitch, kYaw, kRoll, kScale, kScaleX, kScaleY, kScaleZ, kChannelCount };

// The order must match `Channel`, which serves both as the index here and as the bit in a motion's
// mask.
constexpr std::array<std::optional<Curve> JointMotion::*, kChannelCount> kChannels{
    &JointMotion::x,    &JointMotion::y,     &JointMotion::z,      &JointMotion::pitch,  &JointMotion::yaw,
    &JointMotion::roll, &JointMotion::scale, &JointMotion::scaleX, &JointMotion::scaleY, &JointMotion::scaleZ};

/// A bit for each channel that the motion has a curve for.
std::uint16_t CurvesOf(const JointMotion& motion) {
    std::uint16_t curves = 0;
    for (size_t channel = 0; channel < kChannelCount; ++channel) {
        // With curves for y and yaw alone, channels 1 and 4, the mask comes to 2 + 16 = 18.
        if (motion.*kChannels[channel]) curves |= 1U << channel;
    }
    return curves;
}

// A motion without curves counts as fixed too. Its pose is the resting one at full weight, so it
// still covers what lies below.
bool IsFixed(const JointMotion& motion) {
    return std::ranges::all_of(kChannels, [&motion](auto channel) {
        const std::optional<Curve>& curve = motion.*channel;
        return !curve || curve->IsConstant();
    });
}

/// Reads only the curves that `curves` names, which must be those that the motion has.
JointPose PoseAt(const JointMotion& motion, std::uint16_t curves, float fraction) {
    const auto at = [&](Channel channel, float neutral = 0) {
        return (curves >> channel & 1) != 0 ? (motion.*kChannels[channel])->Evaluate(fraction) : neutral;
    };
    return {
        .offset = {at(kX), at(kY), at(kZ)},
        .turn = FromEuler({at(kPitch), at(kYaw), at(kRoll)}),
        .scale = at(kScale, 1) * Vector3(at(kScaleX, 1), at(kScaleY, 1), at(kScaleZ, 1)),
        .weight = 1,
    };
}

}  // namespace

void Blend(Pose& pose, const Pose& other, float t) {
    pose.resize(std::max(pose.size(), other.size()));
    for (size_t joint = 0; joint < pose.size(); ++joint) {
        const float theirs = joint < other.size() ? other[joint].weight * t : 0;
        pose[joint].weight = pose[joint].weight * (1 - t) + theirs;
        // The divisor is the new sum of weights. With t at 0.25, two poses of weight 1 give 0.25 /
        // 1, a quarter of the way; if `pose` had weight 0, it is 0.25 / 0.25 and the joint is
        // taken over whole, not mixed with a pose that says nothing.
        if (theirs > 0) MoveToward(pose[joint], other[joint], theirs / pose[joint].weight);
    }
}

void Cover(Pose& pose, const Pose& layer, float weight) {
    pose.resize(std::max(pose.size(), layer.size()));
    for (size_t joint = 0; joint < layer.size(); ++joint) {
        // The weight of `pose` itself is left as it was; joints added by the resize start from
        // rest.
        MoveToward(pose[joint], layer[joint], layer[joint].weight * weight);
    }
}

void Rig::Sample(const Motions& motions, float fraction, Pose& pose) {
    // Comes first, since binding can add joints and the size of the pose is taken from their
    // number.
    const Binding& binding = BindAll(motions);

    // The joints that the motions name are overwritten below, so only the others need to be made neutral.
    if (pose.size() == joints_.size() && joints_.size() <= kMarkedJoints) {
        for (size_t joint = 0; joint < pose.size(); ++joint) {
            if ((binding.named >> joint & 1) == 0) pose[joint] = {};
        }
    } else {
        pose.assign(joints_.size(), {});
    }
    for (size_t index = 0; index < motions.size(); ++index) {
        const BoundMotion& bound = binding.motions[index];
        if (bound.joint == kMissing) continue;
        pose[bound.joint] = bound.isFixed ? binding.fixedPoses[index] : PoseAt(motions[index], bound.curves, fraction);
    }
}

void Rig::Apply(const Pose& pose) {
    for (size_t joint = 0; joint < joints_.size(); ++joint) {
        joints_[joint].Place(joint < pose.size() ? pose[joint] : JointPose());
    }
}

// Finds joints by name and keeps no address of the list, unlike `Sample`, so these motions need
// not outlive the call.
void Rig::Impose(const Motions& motions, float fraction) {
    for (const JointMotion& motion : motions) {
        if (const int joint = Bind(motion); joint != kMissing) {
            joints_[joint].Place(PoseAt(motion, CurvesOf(motion), fraction));
        }
    }
}

const Rig::Binding& Rig::BindAll(const Motions& motions) {
    Binding& binding = FindBinding(motions);
    // Goes on from the entries made before, so each motion of a list is examined once. A motion
    // without a joint gets an entry too, which keeps the indices of both lists in step.
    while (binding.motions.size() < motions.size()) {
        const JointMotion& motion = motions[binding.motions.size()];
        const int joint = Bind(motion);
        const std::uint16_t curves = CurvesOf(motion);
        const bool isFixed = IsFixed(motion);
        binding.motions.push_back({.joint = joint, .curves = curves, .isFixed = isFixed});
        binding.fixedPoses.push_back(isFixed ? PoseAt(motion, curves, 0) : JointPose());
        if (joint != kMissing && static_cast<size_t>(joint) < kMarkedJoints) binding.named |= std::uint64_t{1} << joint;
    }
    return binding;
}

Rig::Binding& Rig::FindBinding(const Motions& motions) {
    if (lastBinding_ < bindings_.size() && bindings_[lastBinding_].source == &motions) return bindings_[lastBinding_];

    const auto found = std::ranges::find(bindings_, &motions, &Binding::source);
    lastBinding_ = found - bindings_.begin();
    if (found == bindings_.end()) bindings_.push_back({.source = &motions});
    return bindings_[lastBinding_];
}

int Rig::Bind(const JointMotion& motion) {
    // Entered as missing before the search, so a failed search is not repeated, even if an object
    // of that name turns up later.
    const auto [known, isNew] = jointByName_.try_emplace(motion.name, kMissing);
    if (isNew) {
        if (const Ref<SceneObject> object = motion.name.empty() ? root_ : root_->FindDescendant(motion.name)) {
            known->second = static_cast<int>(joints_.size());
            joints_.push_back({object, object->LocalPosition(), object->LocalRotation(), object->LocalScale()});
        }
    }
    if (known->second == kMissing) return kMissing;

    Joint& joint = joints_[known->second];
    // The flags only gather: once some motion has moved a joint, each later `Place` sees to its
    // position, and a pose without an offset brings it back to rest.
    joint.moves |= motion.x || motion.y || motion.z;
    joint.turns |= motion.pitch || motion.yaw || motion.roll;
    joint.scales |= motion.scale || motion.scaleX || motion.scaleY || motion.scaleZ;
    return known->second;
}

void Rig::Joint::Place(const JointPose& pose) {
    SceneObject* placed = object.Get();
    if (!placed) return;

    // Setting the value that an object holds marks it moved, which an object that is marked already does not notice:
    // only there is the setting left out.
    if (moves) {
        const Vector3 moved = position + pose.offset;
        if (!placed->IsWorldStale() || !HasSameBits(placed->LocalPosition(), moved)) placed->SetLocalPosition(moved);
    }
    if (turns) {
        const bool holds =
            hasTurned && HasSameBits(pose.turn, lastTurn) && HasSameBits(placed->LocalRotation(), lastRotation);
        if (!placed->IsWorldStale() || !holds) {
            placed->SetLocalRotation(rotation * pose.turn);
            lastTurn = pose.turn;
            // Read back, not computed: the object may hold the rotation in a slightly different
            // form, and the next comparison is with what it holds.
            lastRotation = placed->LocalRotation();
            hasTurned = true;
        }
    }
    if (scales) {
        const Vector3 scaled = scale * pose.scale;
        if (!placed->IsWorldStale() || !HasSameBits(placed->LocalScale(), scaled)) placed->SetLocalScale(scaled);
    }
}

}  // namespace Engine
