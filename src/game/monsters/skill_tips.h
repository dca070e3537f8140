#pragma once

#include <vector>

#include "engine/scene/scene_object.h"
#include "framework/core/time/timer_slot.h"
#include "game/namespace.h"

namespace Engine {
class MeshRenderer;
}

namespace Game {

TORVEX_ENUM(SkillTipsType, Circle = 0, CircleDrop = 1);

/// Warns of a skill: the ground that it will hit, filling up from the middle while it is cast. It is used once.
class SkillTips : public Object {
public:
    static Ptr<SkillTips> AllocateSkillTips(SkillTipsType skillTipsType, float castTime);

    SkillTips();

    SkillTips& SetCastTime(float castTime);
    virtual SkillTips& CreateMesh(const std::vector<float>& args) = 0;
    void SetParent(Ref<SceneObject> parent);
    void SetRootAngle(float angle);
    /// Starts to fill. When it is full it disappears, whether or not anybody holds it.
    void UpdateMesh();
    void Dispose();

    Ref<SceneObject> root;
    Ref<MeshRenderer> bg;
    Ref<MeshRenderer> progress;

private:
    float castTime_ = 0;
    TimerSlot updateTT_;
};

class CircleSkillTips : public SkillTips {
public:
    /// Takes the radius and the angle in degrees. The sector opens from the x axis towards the z axis.
    SkillTips& CreateMesh(const std::vector<float>& args) override;
};

/// For what falls from above.
class CircleDropSkillTips final : public CircleSkillTips {};

}  // namespace Game
