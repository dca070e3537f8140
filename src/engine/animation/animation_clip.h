#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/animation/curve.h"
#include "engine/assets/asset.h"

namespace Engine {

class SceneObject;

/// How one joint leaves its resting place, so that rigs of any proportions can share it. The curves run from 0 to 1
/// over the clip.
struct JointMotion {
    /// A descendant of the animated object; without a name, that object itself.
    std::string name;
    std::optional<Curve> x, y, z;
    /// Degrees about the joint's own x, y and z.
    std::optional<Curve> pitch, yaw, roll;
    std::optional<Curve> scale, scaleX, scaleY, scaleZ;
};

/// A moment of a clip or a timeline at which a method is called by name.
struct AnimationEvent {
    /// Calls the method on every component of the object that declares it; false when none does.
    bool SendTo(SceneObject& object) const;

    /// In a clip, the fraction of its length.
    float at = 0;
    std::string call;
    /// Handed over as a number where it reads as one.
    std::string argument;
};

/// What follows a clip: the layer's resting state, the clip again, or its last pose for good.
TORVEX_ENUM(ClipEnding, Return, Loop, Hold);

struct AnimationClip {
    std::string name;
    float length = 1;
    ClipEnding ending = ClipEnding::Return;
    std::vector<JointMotion> joint;
    std::vector<AnimationEvent> event;
};

/// The clips of a ".anim.xml" file.
class ClipSet final : public Asset {
public:
    /// Throws IoError, naming file and line, for a damaged clip.
    explicit ClipSet(const XmlNode& source);

    /// From the first of the sets that has it; null when none does.
    static const AnimationClip* Find(const std::vector<Ptr<ClipSet>>& sets, std::string_view name);

    const std::vector<AnimationClip>& Clips() const { return clips_; }

private:
    std::vector<AnimationClip> clips_;
};

}  // namespace Engine
