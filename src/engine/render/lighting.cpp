/*
 * Answers which sky, sun and effects hold now. Each kind has a list that enabling appends to and
 * disabling erases from, and queries look from its back. Disabling the current one thus hands its
 * role to the one enabled before it.
 */
#include "engine/render/lighting.h"

#include <vector>

#include "engine/core/reflection.h"
#include "engine/scene/scene_object.h"

namespace Engine {
namespace {

const Vector3 kDefaultSunAngles{50, -30, 0};

// Each in the order they were enabled.
std::vector<Ref<Sky>> skies;
std::vector<Ref<Sun>> suns;
std::vector<Ref<PostEffects>> postEffects;

}  // namespace

TORVEX_TYPE(Sky, Component, zenith, horizon, ambient, fog, fogColor, fogStart, fogEnd);
TORVEX_TYPE(Sun, Component, color, intensity, cullingMask);
TORVEX_TYPE(PostEffects, Component, bloom, bloomThreshold, bloomIntensity, depthOfField, blurStart, blurEnd);

Atmosphere& Atmosphere::Current() {
    // Shared and lasting: a change made while no sky is enabled shows again once the last one
    // goes.
    static Atmosphere withoutSky;
    return skies.empty() ? withoutSky : *skies.back();
}

void Sky::OnEnabled() {
    skies.emplace_back(this);
}

void Sky::OnDisabled() {
    std::erase(skies, Ref(this));
}

Sunlight Sun::LightFor(LayerMask cameraMask) {
    // Backwards, so that the latest sun wins, passing over those that share no layer with the
    // camera.
    for (size_t i = suns.size(); i-- > 0;) {
        const Sun& sun = *suns[i];
        if ((sun.cullingMask & cameraMask) != LayerMask()) return {sun.Owner().Forward(), sun.color, sun.intensity};
    }
    return {FromEuler(kDefaultSunAngles) * kForward, kDefaultColor, kDefaultIntensity};
}

void Sun::OnEnabled() {
    suns.emplace_back(this);
}

void Sun::OnDisabled() {
    std::erase(suns, Ref(this));
}

Ref<PostEffects> PostEffects::Current() {
    return postEffects.empty() ? nullptr : postEffects.back();
}

void PostEffects::OnEnabled() {
    postEffects.emplace_back(this);
}

void PostEffects::OnDisabled() {
    std::erase(postEffects, Ref(this));
}

}  // namespace Engine
