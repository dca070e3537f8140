/*
 * Passes each frame on to the framework's timers, tweens, daily resets and async waits, and fills
 * the pools that those waits draw from.
 */
#include "game/startup/frame_drivers.h"

#include "framework/core/scene/follow_tween.h"
#include "framework/core/tasks/async.h"
#include "framework/core/time/daily_system.h"
#include "framework/core/time/time_task.h"

namespace Game {

void GameUpdater::OnFrame() {
    TimeTask::Update();
    TweenManager::Update();
    DailySystem::Instance().Update();
}

void AsyncSystem::OnFrame() {
    Async::Update();
}

Ptr<AsyncProcess> PoolSystem::Init(Ptr<AsyncProcess> process) {
    process->SetCompelete(true);
    return process;
}

// Kept apart from `Init`, which only completes its process, because start-up needs these pools
// long before that step.
Ptr<AsyncProcess> PoolSystem::InitAsyncObject(Ptr<AsyncProcess> process) {
    constexpr int kInitialCount = 1;
    constexpr int kMaxCount = 10;
    Async::InitPools(kInitialCount, kMaxCount);
    process->SetCompelete(true);
    return process;
}

}  // namespace Game
