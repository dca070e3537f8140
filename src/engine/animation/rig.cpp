#include "engine/animation/rig.h"

#include <algorithm>

#include "engine/scene/scene_object.h"

namespace Engine {
namespace {

void MoveToward(JointPose& pose, const JointPose& other, float t) {
    if (t <= 0) return;

    pose.offset = Lerp(pose.offset, other.offset, t);
    pose.turn = t >= 1 ? other.turn : Slerp(pose.turn, other.turn, t);
    pose.scale = Lerp(pose.scale, other.scale, t);
}

JointPose PoseAt(const JointMotion& motion, float fraction) {
    const auto at = [fraction](const std::optional<Curve>& curve, float neutral = 0) {
        return curve ? curve->Evaluate(fraction) : neutral;
    };
    return {
        .offset = {at(motion.x), at(motion.y), at(motion.z)},
        .turn = FromEuler({at(motion.pitch), at(motion.yaw), at(motion.roll)}),
        .scale = at(motion.scale, 1) * Vector3(at(motion.scaleX, 1), at(motion.scaleY, 1), at(motion.scaleZ, 1)),
        .weight = 1,
    };
}

}  // namespace

void Blend(Pose& pose, const Pose& other, float t) {
    pose.resize(std::max(pose.size(), other.size()));
    for (size_t joint = 0; joint < pose.size(); ++joint) {
        const float theirs = joint < other.size() ? other[joint].weight * t : 0;
        pose[joint].weight = pose[joint].weight * (1 - t) + theirs;
        if (theirs > 0) MoveToward(pose[joint], other[joint], theirs / pose[joint].weight);
    }
}

void Cover(Pose& pose, const Pose& layer, float weight) {
    pose.resize(std::max(pose.size(), layer.size()));
    for (size_t joint = 0; joint < layer.size(); ++joint) {
        MoveToward(pose[joint], layer[joint], layer[joint].weight * weight);
    }
}

void Rig::Sample(const Motions& motions, float fraction, Pose& pose) {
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
        if (binding.joints[index] != kMissing) pose[binding.joints[index]] = PoseAt(motions[index], fraction);
    }
}

void Rig::Apply(const Pose& pose) const {
    for (size_t joint = 0; joint < joints_.size(); ++joint) {
        joints_[joint].Place(joint < pose.size() ? pose[joint] : JointPose());
    }
}

void Rig::Impose(const Motions& motions, float fraction) {
    for (const JointMotion& motion : motions) {
        if (const int joint = Bind(motion); joint != kMissing) joints_[joint].Place(PoseAt(motion, fraction));
    }
}

const Rig::Binding& Rig::BindAll(const Motions& motions) {
    Binding& binding = bindings_[&motions];
    while (binding.joints.size() < motions.size()) {
        const int joint = Bind(motions[binding.joints.size()]);
        binding.joints.push_back(joint);
        if (joint != kMissing && static_cast<size_t>(joint) < kMarkedJoints) binding.named |= std::uint64_t{1} << joint;
    }
    return binding;
}

int Rig::Bind(const JointMotion& motion) {
    const auto [known, isNew] = jointByName_.try_emplace(motion.name, kMissing);
    if (isNew) {
        if (const Ref<SceneObject> object = motion.name.empty() ? root_ : root_->FindDescendant(motion.name)) {
            known->second = static_cast<int>(joints_.size());
            joints_.push_back({object, object->LocalPosition(), object->LocalRotation(), object->LocalScale()});
        }
    }
    if (known->second == kMissing) return kMissing;

    Joint& joint = joints_[known->second];
    joint.moves |= motion.x || motion.y || motion.z;
    joint.turns |= motion.pitch || motion.yaw || motion.roll;
    joint.scales |= motion.scale || motion.scaleX || motion.scaleY || motion.scaleZ;
    return known->second;
}

void Rig::Joint::Place(const JointPose& pose) const {
    SceneObject* placed = object.Get();
    if (!placed) return;

    if (moves) placed->SetLocalPosition(position + pose.offset);
    if (turns) placed->SetLocalRotation(rotation * pose.turn);
    if (scales) placed->SetLocalScale(scale * pose.scale);
}

}  // namespace Engine
