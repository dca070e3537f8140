/*
 * Keeps tasks in a wait list and a running list, and moves them from the first to the second in a
 * frame update. Creating a task only queues it and hooks the update; `RunCoroutines` starts it
 * later, as far as `kMaxCount` allows. A task leaves the lists through its own `Dispose`, which
 * calls back into `RemoveCoroutine`, and the last one to leave unhooks the update.
 */
#include "framework/core/tasks/coroutine_manager.h"

#include <ranges>
#include <stdexcept>

#include "framework/core/log/game_log.h"
#include "framework/core/services/framework_mgr.h"

namespace Torvex {

Ptr<AsyncProcess> CoroutineManager::Init(Ptr<AsyncProcess> process) {
    process->SetCompelete(false);
    isDisposed_ = false;
    CoroutineMono::Instance().Init(nullptr);
    process->SetCompelete(true);
    GameLog::Log<CoroutineManager>("协程系统初始化完毕...");
    return process;
}

void CoroutineManager::Dispose() {
    // Set before the loops, so that creating a task meanwhile throws instead of refilling the
    // lists. The loops end because a disposed task takes itself off its list.
    isDisposed_ = true;
    while (!waitList_.empty()) {
        waitList_.front()->Dispose();
    }
    while (!runningList_.empty()) {
        runningList_.front()->Dispose();
    }
}

Ptr<CoroutineModel> CoroutineManager::CreatCoroutine(Routine routine, Predicate stopPredicate,
                                                     CoroutinePriority priority, Args args) {
    if (isDisposed_) throw std::logic_error("The task scheduler has been disposed");

    const Ptr<CoroutineModel> task = New<CoroutineModel>(std::move(routine), std::move(stopPredicate), std::move(args));
    // High tasks overtake one another too: A and B queued, then C and D as High, gives D, C, A, B.
    waitList_.insert(priority == CoroutinePriority::High ? waitList_.begin() : waitList_.end(), task);
    SetHooked(true);
    return task;
}

void CoroutineManager::RemoveCoroutine(const CoroutineModel& model) {
    if (std::erase(runningList_, &model) == 0) std::erase(waitList_, &model);
    if (runningList_.empty() && waitList_.empty()) SetHooked(false);
}

void CoroutineManager::RunCoroutines() {
    // With 48 running and 5 waiting, 2 are admitted; with 50 running, none.
    const int count = std::min(WaitingCount(), kMaxCount - RunningCount());
    if (count <= 0) return;

    // The task nearest the front starts last. A first step may create or dispose tasks, hence the copy.
    const std::vector admitted(waitList_.begin(), waitList_.begin() + count);
    for (const Ptr<CoroutineModel>& task : admitted | std::views::reverse) {
        // Nothing to erase means that an earlier task's first step has disposed this one.
        if (std::erase(waitList_, task.Get()) == 0) continue;
        // Listed before `Start`, because a routine that ends in its first step is removed in
        // there; added afterwards, it would keep its place for good.
        runningList_.push_back(task);
        task->Start();
    }
}

void CoroutineManager::SetHooked(bool isHooked) {
    // Only a change goes further, so the update is added once however many tasks are created.
    if (std::exchange(isRuningUpdate_, isHooked) == isHooked) return;
    const Action step = Bind(this, &CoroutineManager::RunCoroutines);
    isHooked ? FrameworkMgr::AddUpdate(step) : FrameworkMgr::RemoveUpdate(step);
}

Ptr<CoroutineModel> CoroutineMgr::CreatCoroutine(Routine routine, CoroutinePriority priority, Args args) {
    return CreatCoroutine(std::move(routine), nullptr, priority, std::move(args));
}

Ptr<CoroutineModel> CoroutineMgr::CreatCoroutine(Routine routine, Predicate stopPredicate, CoroutinePriority priority,
                                                 Args args) {
    return CoroutineManager::Instance().CreatCoroutine(std::move(routine), std::move(stopPredicate), priority,
                                                       std::move(args));
}

void CoroutineMgr::DisposeAllCoroutine() {
    CoroutineManager::Instance().Dispose();
}

}  // namespace Torvex
