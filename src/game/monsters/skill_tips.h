#pragma once

#include <vector>

#include "engine/render/geometry.h"
#include "engine/scene/scene_object.h"
#include "game/namespace.h"

namespace Engine {
class MeshRenderer;
}

namespace Torvex {
class TimeTask;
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
    float castTime = 0;
    /// Of the progress, from 0 to 1.
    float scale = 0;

protected:
    /// Gives both sectors a copy.
    void SetGeometry(const Geometry& geometry) const;

private:
    void Grow();

    Ptr<TimeTask> updateTT_;
};

class CircleSkillTips : public SkillTips {
public:
    /// Takes the radius and the angle in degrees. The sector opens from the x axis towards the z axis.
    SkillTips& CreateMesh(const std::vector<float>& args) override;
    static Geometry Sector(float radius, float innerRadius, float angleDegree, int segments);

    float radius = 6;
    float innerRadius = 0;
    float angleDegree = 360;
    int segments = 60;
};

/// For what falls from above.
class CircleDropSkillTips final : public CircleSkillTips {};

}  // namespace Game
