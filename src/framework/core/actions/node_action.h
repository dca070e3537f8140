#pragma once

#include "engine/core/signal.h"
#include "framework/namespace.h"

namespace Torvex {

/// One step of an action sequence, executed once a frame until it is done.
class NodeAction : public Object {
public:
    /// True when the action is done or has been disposed.
    bool Execute(float delta);
    /// Makes the action start over.
    void Reset();
    /// Raises the finish callbacks; it does not make the action `Finished`.
    void Finish();
    void Dispose();

    bool Finished() const { return isFinished_; }
    bool Disposed() const { return isDisposed_; }

    Signal<> OnFinishCallBack;

protected:
    void SetFinished(bool isFinished = true) { isFinished_ = isFinished; }

    virtual void OnReset() {}
    virtual void OnBegin() {}
    virtual void OnExecute(float dt) {}
    virtual void OnFinish() {}
    virtual void OnDispose() {}

private:
    bool hasBegun_ = false;
    bool isFinished_ = false;
    bool isDisposed_ = false;
};

/// Calls a function, and is done in the same frame.
class CustomAction final : public NodeAction {
public:
    static Ptr<CustomAction> Allocate(Action action) { return New<CustomAction>(std::move(action)); }
    explicit CustomAction(Action action) : action_(std::move(action)) {}

    using NodeAction::SetFinished;

private:
    void OnExecute(float dt) override;

    Action action_;
};

/// Waits for a span of game time.
class DelayAction final : public NodeAction {
public:
    /// `onRunning` gets the progress each frame; on the last it may exceed 1.
    static Ptr<DelayAction> Allocate(float delayTime, Callback<void(float)> onRunning = nullptr,
                                     const Action& onFinishCallBack = nullptr);

    float DelaySecends = 0;
    float CurrentSecends = 0;

private:
    void OnReset() override { CurrentSecends = 0; }
    void OnExecute(float dt) override;
    void OnDispose() override { onRunning_ = nullptr; }

    Callback<void(float)> onRunning_;
};

/// Waits until a condition holds.
class UntilAction final : public NodeAction {
public:
    static Ptr<UntilAction> Allocate(Predicate condition, const Action& callBack = nullptr);

private:
    void OnExecute(float dt) override;

    Predicate condition_;
};

}  // namespace Torvex
