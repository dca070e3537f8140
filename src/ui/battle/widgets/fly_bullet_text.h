#pragma once

#include <string>

#include "engine/animation/curve.h"
#include "engine/base/color.h"
#include "framework/core/pools/prefab_poolable.h"
#include "game/namespace.h"

namespace Engine {
class Text;
class Tween;
template <class T>
class ValueTween;
}  // namespace Engine

namespace Torvex {
class TimeTask;
}

namespace Game::UI {

/// A short notice, such as the ammunition just picked up, that swells and fades where it is started. Only one starts
/// in each `nextTime` seconds of the whole battle; the others are dropped.
class FlyBulletText final : public PrefabPoolable<FlyBulletText> {
public:
    /// None while the notices are held back.
    static Ref<FlyBulletText> Allocate(const std::string& name, const std::string& count, Ref<SceneObject> parent,
                                       Color color);
    /// The colour of a notice at rest.
    static inline const Color normalColor{1, 1, 1, 0.6f};
    /// Whether a notice may start now.
    static inline bool isOk = true;

    void OnAllocate() override;
    void OnRecycled() override;
    void OnRemoved() override;

    Ref<Text> text;
    float bigScale = 1.5f;
    /// Seconds before the next notice may start.
    float nextTime = 0.5f;
    /// Seconds of the swell and the fade.
    float changeTime = 0.6f;
    Curve scaleCurve = Ease::OutQuad;
    Curve fadeCureve = Ease::InQuad;

private:
    void Run();
    void Settle();

    Ptr<TimeTask> timeTask_;
    Ptr<ValueTween<Vector3>> scale_;
    Ptr<ValueTween<float>> fade_;
};

}  // namespace Game::UI
