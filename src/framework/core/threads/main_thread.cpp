/*
 * Carries actions from any thread to the main thread. Run hands an action to the singleton, which
 * files it in one of two queues, and OnFrame empties what is due. A lock guards each queue's list,
 * but is not held while actions run.
 */
#include "framework/core/threads/main_thread.h"

#include <algorithm>

#include "framework/core/time/time_util.h"

namespace Torvex {

void ActionQueue::Add(std::function<void()> action, float time) {
    const std::scoped_lock lock(lock_);
    if (action) actions_.push_back({time, std::move(action)});
}

void ActionQueue::RunDue(float now) {
    // TakeDue has released the lock before the first action runs, so an action may call Add on
    // this queue without deadlocking.
    for (const DelayAction& due : TakeDue(now)) {
        RunGuarded(nullptr, due.action);
    }
}

std::vector<ActionQueue::DelayAction> ActionQueue::TakeDue(float now) {
    const std::scoped_lock lock(lock_);
    // Entries still waiting move to the front and due ones to the back, both in their old order.
    // With now 3, the times 1, 5, 2, 9 become 5, 9 and 1, 2.
    const auto due =
        std::ranges::stable_partition(actions_, [now](const DelayAction& entry) { return entry.time > now; });
    std::vector<DelayAction> taken(std::make_move_iterator(due.begin()), std::make_move_iterator(due.end()));
    actions_.erase(due.begin(), due.end());
    return taken;
}

void MainThread::Run(std::function<void()> action, float time) {
    Instance().RunOnMainThread(std::move(action), time);
}

void MainThread::Run(const Object& owner, std::function<void()> action, float time) {
    // Only the owner's identity travels: whether it is alive is asked on the main thread.
    Run(
        [owner = owner.Identity(), action = std::move(action)] {
            if (owner.IsAlive()) action();
        },
        time);
}

void MainThread::RunOnMainThread(std::function<void()> action, float time) {
    (time > 0 ? delayed_ : actions_).Add(std::move(action), time);
}

void MainThread::OnFrame() {
    // This queue holds only times of 0 or less, so the default now of 0 makes every entry due.
    actions_.RunDue();
    delayed_.RunDue(TimeUtil::CurTime());
}

}  // namespace Torvex
