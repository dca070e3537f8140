#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "framework/core/services/mono_singleton.h"

namespace Torvex {

/// Actions that any thread adds and the main thread runs.
class ActionQueue {
public:
    void Add(std::function<void()> action, float time = 0);
    /// Runs, in order, the actions whose time is not after `now`. Those added meanwhile wait for the next call.
    void RunDue(float now = 0);

private:
    struct DelayAction {
        float time;
        std::function<void()> action;
    };

    std::vector<DelayAction> TakeDue(float now);

    std::mutex lock_;
    std::vector<DelayAction> actions_;
};

/// Runs actions from any thread in a later frame. The main thread must have used `Instance()` before any other does.
class MainThread final : public MonoSingleton<MainThread> {
public:
    /// `time` is a moment on the game clock, not a delay; 0 or less means the next frame.
    static void Run(std::function<void()> action, float time = 0);
    /// The same, skipped when `owner` is destroyed by then. A worker may call it while the main thread keeps the
    /// owner from being freed, as it does for an asynchronous listener's owner.
    static void Run(const Object& owner, std::function<void()> action, float time = 0);
    void RunOnMainThread(std::function<void()> action, float time);

    void OnSingletonInit() override { Owner().KeepAcrossScenes(); }

private:
    void OnFrame() override;

    ActionQueue actions_;
    ActionQueue delayed_;
};

}  // namespace Torvex
