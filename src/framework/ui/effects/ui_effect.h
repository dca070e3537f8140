#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "framework/namespace.h"

namespace Engine {
class ParticleSystem;
}

namespace Torvex {

/// Over or under all that is on the main canvas.
TORVEX_ENUM(UIEffectLayer, Up = 0, Down = 1);

/// A particle effect among the widgets, pooled by the name of its template, whose root is a `ParticleArea`. One that
/// does not loop goes back to its pool by itself.
class UIEffect final : public Object {
public:
    /// Empty for an empty name, and after an error for one without a template.
    static Ptr<UIEffect> Allocate(const std::string& name);
    static Ptr<UIEffect> Allocate(EnumValue name) { return Allocate(name.ToString()); }

    UIEffect(std::string name, Ref<SceneObject> effectObject);

    void Play(Ref<SceneObject> parent, bool loop);
    void Play(Ref<SceneObject> parent, UIEffectLayer layer, bool loop);

    /// After `delay` seconds of real time, unless it has been recycled by then.
    void Recycle2Cache(float delay);
    void Dispose() { Recycle2Cache(0); }
    /// Does nothing for one that rests in its pool.
    void Recycle();

    const std::string name;
    const Ref<SceneObject> effectObject;

private:
    static Routine RecycleLater(Ptr<UIEffect> effect, float delay);

    std::vector<Ref<ParticleSystem>> particles_;
    bool isIdle_ = false;
    int loanCount_ = 0;
};

}  // namespace Torvex
