#pragma once

#include <vector>

#include "framework/ui/panels/panel_info.h"

namespace Engine {
class Tween;
class TweenAnimation;
}  // namespace Engine

namespace Torvex {

class PanelView;

/// How a screen or pop-up comes and goes. Transitions run in real time, so they go on while the game is paused.
class ITransition {
public:
    /// How long the back step waits for it.
    virtual float duration() const = 0;
    /// Exactly one of the two actions is called, in a later frame unless it is killed sooner.
    virtual void Play(ShowOrHide flag, Action onComplete, Action onKilled) = 0;
    virtual void Kill() = 0;

protected:
    ~ITransition() = default;

    void AwaitEnd(Action onComplete, Action onKilled);
    void ReportEnd(bool isComplete);

private:
    Action onComplete_;
    Action onKilled_;
};

/// A slide, fade or zoom of a whole screen. Only one exists at a time.
class UITransition final : public Object, public ITransition {
public:
    /// Kills the current one, whichever screen it moves. An In kind takes its view to the start at once. Empty for
    /// `None`.
    static Ptr<UITransition> Create(TransitionType transitionType, PanelView& panelView);

    UITransition(TransitionType type, PanelView& owner);

    float duration() const override { return 0; }
    /// The view's transition hooks are told the direction of the kind, whatever `flag` says.
    void Play(ShowOrHide flag, Action onComplete, Action onKilled) override;
    /// A screen on its way in is put in its place.
    void Kill() override;

private:
    bool IsEntrance() const;
    void TakeToStart();
    Ptr<Tween> DoTransition();
    void OnDoTransition(ShowOrHide flag);

    TransitionType type_;
    Ref<PanelView> owner_;
    Ptr<Tween> tweener_;
};

/// Animations of a template, with `play="Manual"`, that run forwards to show its object and backwards to hide it.
class CustomTransition : public Component, public ITransition {
public:
    /// Calls back 0.2 s before the animations end. Returns their duration.
    float DoTransition(ShowOrHide showOrHide, Action callBack);

    float duration() const override { return duration_; }
    void Play(ShowOrHide flag, Action onComplete, Action onKilled) override;
    void Kill() override;

    std::vector<Ref<TweenAnimation>> animations;
    float enterDuration = 0;
    float exitDuration = 0.5f;

private:
    Routine CompleteAfter(float seconds);

    float duration_ = 0;
    Ptr<RunningRoutine> timer_;
};

}  // namespace Torvex
