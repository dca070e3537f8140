#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/base/math.h"

namespace Engine {

/// How far one joint is from its resting place.
struct JointPose {
    Vector3 offset;
    Quaternion turn;
    Vector3 scale{1};
    /// How much the pose has to say about the joint: at 0 whatever lies below it shows through.
    float weight = 0;
};

/// By the joint numbers of one rig. Joints past its end have no weight.
using Pose = std::vector<JointPose>;

/// Moves `pose` the fraction `t` of the way to `other`.
void Blend(Pose& pose, const Pose& other, float t);
/// Lays `layer` over `pose`.
void Cover(Pose& pose, const Pose& layer, float weight);

/// The joints below one object that clips have moved so far, with the places where they rested. Joints that a clip
/// names and the object lacks are passed over.
class Rig {
public:
    using Motions = std::vector<JointMotion>;

    explicit Rig(Ref<SceneObject> root = nullptr) : root_(root) {}

    Ref<SceneObject> Root() const { return root_; }

    /// The motions must outlive the rig, which remembers their joints.
    void Sample(const Motions& motions, float fraction, Pose& pose);
    /// Places every joint; those that the pose says nothing about go to rest.
    void Apply(const Pose& pose);
    /// Places only the joints that the motions name.
    void Impose(const Motions& motions, float fraction);

private:
    struct Joint {
        void Place(const JointPose& pose);

        Ref<SceneObject> object;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        /// The turn placed last, and the rotation that the object took from it.
        Quaternion lastTurn;
        Quaternion lastRotation;
        bool hasTurned = false;
        /// What no clip has changed is left to others.
        bool moves = false;
        bool turns = false;
        bool scales = false;
    };

    /// One motion as it is sampled: its joint, and which of its curves it has, so that a sample reads no other.
    struct BoundMotion {
        int joint = kMissing;
        std::uint16_t curves = 0;
        /// A motion whose curves each hold one value gives the same pose throughout: it is made once.
        bool isFixed = false;
    };

    /// The joints of one list of motions, by its order.
    struct Binding {
        const Motions* source = nullptr;
        std::vector<BoundMotion> motions;
        /// By the order of the motions; made only for those that are fixed.
        std::vector<JointPose> fixedPoses;
        /// A bit for each of the first `kMarkedJoints` joints of the rig, set for those that the motions name.
        std::uint64_t named = 0;
    };

    static constexpr int kMissing = -1;
    static constexpr size_t kMarkedJoints = 64;

    const Binding& BindAll(const Motions& motions);
    Binding& FindBinding(const Motions& motions);
    int Bind(const JointMotion& motion);

    Ref<SceneObject> root_;
    std::vector<Joint> joints_;
    std::unordered_map<std::string, int> jointByName_;
    /// One for each list of motions sampled so far; a rig meets a few.
    std::vector<Binding> bindings_;
    /// Where the motions sampled last are: a layer samples the same ones frame after frame.
    size_t lastBinding_ = 0;
};

}  // namespace Engine
