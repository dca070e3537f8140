#pragma once

#include "engine/scene/scene_object.h"
#include "framework/namespace.h"

namespace Engine {
class ParticleSystem;
}

namespace Torvex {

TORVEX_ENUM(ShaderDataType, Vector4 = 0, Float = 1, Int = 2);

/// Sets a value of its particle systems' materials by the distance to a target.
class ParticleRenderCtrl_Material : public Component {
public:
    std::vector<Ref<ParticleSystem>> ps;
    float maxDistance = 10;
    float minDistance = 1;
    /// The value at `minDistance` or nearer.
    float maxParameterValue = 500;
    float minParameterValue = 50;
    std::string argName;
    /// Of a vector, x and y are set.
    ShaderDataType shaderDataType = ShaderDataType::Vector4;

protected:
    /// Asked once, before the first frame.
    virtual Ref<SceneObject> SetTarget() = 0;
    void OnStarted() override;

private:
    void OnFrame() override;

    Ref<SceneObject> target_;
    /// One for each of `ps`.
    std::vector<Vector4> originalValues_;
};

/// Allows its particle systems the fewer particles the farther off a target is.
class ParticleRenderCtrl_MaxParticles : public Component {
public:
    std::vector<Ref<ParticleSystem>> ps;
    float maxDistance = 10;
    int maxParticles = 100;
    int minParticles = 1;

protected:
    /// Asked once, before the first frame.
    virtual Ref<SceneObject> SetTarget() = 0;
    void OnStarted() override { target_ = SetTarget(); }

private:
    void OnFrame() override;

    Ref<SceneObject> target_;
};

}  // namespace Torvex
