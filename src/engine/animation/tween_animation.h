#pragma once

#include "engine/animation/tween.h"
#include "engine/scene/component.h"

namespace Engine {

/// `Move` and `Rotate` are measured from the place that the object had; `Color` runs from `fromColor` to `toColor`.
TORVEX_ENUM(TweenedProperty, Move, Rotate, Scale, Fade, Fill, Color);
/// When a tween that is written in a template starts: each time it is shown, only the first time, or when told to.
TORVEX_ENUM(TweenStart, OnShow, Once, Manual);

/// A tween that is written in a template, and can be played again and again in both directions.
class TweenAnimation : public Component {
public:
    /// By default its own object, or the parent if that object has nothing else on or below it.
    Ref<SceneObject> target;
    TweenedProperty property = TweenedProperty::Scale;
    /// By default what leaves the object as it is: 0 for `Move` and `Rotate`, and 1 for the others.
    std::optional<Vector3> from;
    std::optional<Vector3> to;
    Color fromColor;
    Color toColor;
    float duration = 0.3f;
    float delay = 0;
    Curve ease = Ease::OutQuad;
    int loops = 1;
    LoopMode loopMode = LoopMode::Restart;
    /// By default widgets ignore it, since menus move while the game is paused.
    std::optional<bool> ignoreTimeScale;
    TweenStart play = TweenStart::OnShow;

    /// Made at its first use, from the timing that the fields have then.
    Tween& GetTween();
    /// Takes effect at the next play; the running one stops where it is.
    void SetDuration(float seconds);

    void Play() { GetTween().Play(); }
    void Pause() { GetTween().Pause(); }
    void PlayForward();
    void PlayBackwards() { GetTween().PlayBackwards(); }
    void Restart();
    void Rewind();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    SceneObject& Subject() const;
    void NoteRestingPlace();
    void Apply(float progress);
    void ApplyColor(Color color);

    Ptr<Tween> tween_;
    std::optional<Vector3> restPosition_;
    Quaternion restRotation_;
    bool wasShown_ = false;
};

}  // namespace Engine
