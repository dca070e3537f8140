#pragma once

#include "framework/core/services/mono_singleton.h"
#include "game/namespace.h"

// The systems that keep the framework's timers and waits going. Each runs from the moment it is first asked for.
namespace Game {

/// Ticks the timers, the following tweens and the daily resets.
class GameUpdater final : public MonoSingleton<GameUpdater> {
public:
    void OnSingletonInit() override { Owner().KeepAcrossScenes(); }

private:
    void OnFrame() override;
};

/// Resumes the waits of `Async`.
class AsyncSystem final : public MonoSingleton<AsyncSystem> {
public:
    void OnSingletonInit() override { Owner().KeepAcrossScenes(); }

private:
    void OnFrame() override;
};

/// Fills the pools of those waits.
class PoolSystem final : public Singleton<PoolSystem> {
public:
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;
    Ptr<AsyncProcess> InitAsyncObject(Ptr<AsyncProcess> process);
};

}  // namespace Game
