#include "framework/resources/effects/particle_render_ctrl.h"

#include <cmath>

#include "engine/animation/particle_system.h"
#include "engine/core/reflection.h"

namespace Torvex {

TORVEX_TYPE(ParticleRenderCtrl_Material, Component, ps, maxDistance, minDistance, maxParameterValue, minParameterValue,
            argName, shaderDataType);
TORVEX_TYPE(ParticleRenderCtrl_MaxParticles, Component, ps, maxDistance, maxParticles, minParticles);

void ParticleRenderCtrl_Material::OnStarted() {
    for (const Ref<ParticleSystem>& system : ps) {
        originalValues_.push_back(system ? system->OwnMaterial().GetVector(argName) : Vector4());
    }
    target_ = SetTarget();
}

void ParticleRenderCtrl_Material::OnFrame() {
    if (!target_) return;

    const float farness = InverseLerp(minDistance, maxDistance, glm::distance(Owner().Position(), target_->Position()));
    const float value = Lerp(maxParameterValue, minParameterValue, farness);
    for (size_t index = 0; index < ps.size(); ++index) {
        if (!ps[index]) continue;

        Material& material = ps[index]->OwnMaterial();
        const Vector4& original = originalValues_.at(index);
        switch (shaderDataType) {
            case ShaderDataType::Vector4:
                material.SetVector(argName, {value, value, original.z, original.w});
                break;
            case ShaderDataType::Float:
                material.SetFloat(argName, value);
                break;
            case ShaderDataType::Int:
                material.SetInt(argName, static_cast<int>(value));
                break;
        }
    }
}

void ParticleRenderCtrl_MaxParticles::OnFrame() {
    if (!target_) return;

    const float nearness = 1 - InverseLerp(0, maxDistance, glm::distance(Owner().Position(), target_->Position()));
    const float count = Lerp(static_cast<float>(minParticles), static_cast<float>(maxParticles), nearness);
    for (const Ref<ParticleSystem>& system : ps) {
        // Halves go to the even neighbour.
        if (system) system->maxParticles = static_cast<int>(std::nearbyint(count));
    }
}

}  // namespace Torvex
