#pragma once

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace Engine {

/// The sky, the light that comes from it, and the distance fog.
struct Atmosphere {
    Color zenith{0.16f, 0.27f, 0.48f};
    /// While there is fog, the horizon has the fog's colour instead.
    Color horizon{0.62f, 0.70f, 0.78f};
    Color ambient{0.46f, 0.49f, 0.57f};
    bool fog = false;
    Color fogColor{0.62f, 0.70f, 0.78f};
    float fogStart = 20;
    float fogEnd = 90;

    /// That of the `Sky` enabled last, or a default one. It may be changed.
    static Atmosphere& Current();

    bool operator==(const Atmosphere&) const = default;
};

/// Gives its scene an atmosphere.
class Sky : public Component, public Atmosphere {
protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

struct Sunlight {
    Vector3 direction;
    Color color;
    float intensity = 0;

    bool operator==(const Sunlight&) const = default;
};

/// Shines along its object's forward axis, on all that the cameras of its layers see.
class Sun : public Component {
public:
    static constexpr Color kDefaultColor{1, 0.95f, 0.86f};
    static constexpr float kDefaultIntensity = 0.65f;

    Color color = kDefaultColor;
    float intensity = kDefaultIntensity;
    LayerMask cullingMask = LayerMask::All();

    /// The light of the sun enabled last that shares a layer with the mask, or a default one.
    static Sunlight LightFor(LayerMask cameraMask);

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

/// Effects on the picture of the screen's cameras.
class PostEffects : public Component {
public:
    bool bloom = false;
    float bloomThreshold = 0.9f;
    float bloomIntensity = 0.45f;

    bool depthOfField = false;
    /// The distances at which the blur begins and is whole.
    float blurStart = 10;
    float blurEnd = 30;

    /// The one enabled last, if any.
    static Ref<PostEffects> Current();

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace Engine
