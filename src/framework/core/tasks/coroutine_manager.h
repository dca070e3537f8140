#pragma once

#include <deque>
#include <vector>

#include "framework/core/services/singleton.h"
#include "framework/core/tasks/coroutine_mgr.h"

namespace Torvex {

/// Admits waiting tasks once a frame, so that at most fifty run at a time.
class CoroutineManager final : public Singleton<CoroutineManager> {
public:
    static constexpr int kMaxCount = 50;

    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;
    /// Disposes every task, and takes no new one until the next `Init`.
    void Dispose() override;

    Ptr<CoroutineModel> CreatCoroutine(Routine routine, Predicate stopPredicate, CoroutinePriority priority, Args args);
    /// For a routine started outside the scheduler; a task is stopped with `Break` or `Dispose`.
    void StopCoroutine(RunningRoutine& routine) { routine.Stop(); }
    void RemoveCoroutine(const CoroutineModel& model);

    int RunningCount() const { return static_cast<int>(runningList_.size()); }
    int WaitingCount() const { return static_cast<int>(waitList_.size()); }
    /// Whether the manager is hooked to the frame; it is not while it has no tasks.
    bool IsRuningUpdate() const { return isRuningUpdate_; }

private:
    void RunCoroutines();
    void SetHooked(bool isHooked);

    std::vector<Ptr<CoroutineModel>> runningList_;
    std::deque<Ptr<CoroutineModel>> waitList_;
    bool isRuningUpdate_ = false;
    bool isDisposed_ = false;
};

}  // namespace Torvex
