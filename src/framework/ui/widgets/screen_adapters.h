#pragma once

#include <limits>
#include <optional>

#include "engine/base/math.h"
#include "engine/core/callback.h"
#include "engine/scene/component.h"
#include "framework/namespace.h"

namespace Engine {
class UIRect;
}

// Components that templates use to fit tablets and screens with a cut-out. Code never calls most of them, so only the
// source file knows those.
namespace Torvex {

/// The device bridge says here whether the display has a cut-out. Until it does, there is none.
void SetCutOutTest(Predicate hasCutOut);

/// Scales a picture as two fingers spread or close.
class TouchScale final : public Component {
public:
    void ResetScale();

    Ref<UIRect> image;
    float minScale = 0;
    float maxScale = std::numeric_limits<float>::max();
    float speed = 0.1f;

private:
    void OnCreated() override;
    void OnFrame() override;

    Vector3 oriScale_;
    /// None unless two fingers are down.
    std::optional<float> lastDistance_;
};

/// Speeds up the tweens that are written on and below its object.
class TweenerFaster final : public Component {
public:
    void ToFast(int timeScale);
};

}  // namespace Torvex
