/*
 * Runs database writes one after another on a background thread and reports back when they are
 * done. Each action is queued with a shared success flag and a ticket; the thread runs the action,
 * sets the flag and finishes the ticket, whose callback reads the flag. The thread takes the whole
 * queue at once under the mutex and runs that batch unlocked, so callers can go on queuing.
 * `AfterQueuedWrites` relies on the order alone: it queues a marker behind the earlier writes. The
 * disposal state has no lock, as the thread itself does not touch it.
 */
#include "framework/data/table_handler.h"

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/background.h"
#include "framework/data/table.h"

namespace Torvex::TableHandler {
namespace {

/// Since the writer started.
std::atomic<int> failedWrites = 0;

struct Job {
    std::function<void()> action;
    std::shared_ptr<bool> succeeded;
    BackgroundTicket ticket;

    void Run() {
        try {
            action();
            *succeeded = true;
        } catch (const std::exception& error) {
            // Logged from here, since no frame follows the writes that are drained at exit.
            Log::Error(std::string("a write to the database failed: ") + error.what());
            // From here on every marker of `AfterQueuedWrites` records a failure, until `Reset`
            // clears the count.
            ++failedWrites;
        }
        // Comes after the flag is settled, on success and failure alike, so the callback never
        // reads an unfinished result.
        ticket.Finish();
    }
};

class Writer {
public:
    void Add(Job job) {
        std::call_once(atExit_, [] { std::atexit(Drain); });
        std::lock_guard lock(mutex_);
        // The new thread first needs the mutex held here, so it finds the job below already
        // queued. This also replaces a thread that `Stop` ended.
        if (!thread_.joinable()) thread_ = std::thread(&Writer::Work, this);
        waiting_.push_back(std::move(job));
        // A busy thread is not waiting: it checks the queue again before it sleeps, so it needs no
        // wake-up.
        if (!isBusy_) changed_.notify_all();
    }

    bool IsIdle() {
        std::lock_guard lock(mutex_);
        return IsIdleLocked();
    }

    void WaitUntilIdle() {
        std::unique_lock lock(mutex_);
        // Must not be reached from a queued action: `isBusy_` stays true while that action runs,
        // so the wait would not end.
        changed_.wait(lock, [this] { return IsIdleLocked(); });
    }

    /// Runs what is queued, and ends the thread; the next statement starts another.
    void Stop() {
        std::unique_lock lock(mutex_);
        if (!thread_.joinable()) return;
        isStopping_ = true;
        changed_.notify_all();
        // The thread needs the mutex to see `isStopping_`, so joining with the lock held would
        // block both.
        lock.unlock();
        thread_.join();
        lock.lock();
        thread_ = {};
        isStopping_ = false;
    }

private:
    // An empty queue is not enough. After a batch of three is taken, `waiting_` is empty while the
    // three still run, and only `isBusy_` tells.
    bool IsIdleLocked() const { return waiting_.empty() && !isBusy_; }

    void Work() {
        for (std::vector<Job> jobs = TakeWaitingJobs(); !jobs.empty(); jobs = TakeWaitingJobs()) {
            for (Job& job : jobs) {
                job.Run();
            }
        }
    }

    /// None when the thread is to stop.
    std::vector<Job> TakeWaitingJobs() {
        std::unique_lock lock(mutex_);
        isBusy_ = false;
        changed_.notify_all();
        changed_.wait(lock, [this] { return !waiting_.empty() || isStopping_; });
        // Waiting jobs win over a stop request: they are returned first, and only the next, empty
        // batch ends `Work`.
        isBusy_ = !waiting_.empty();
        return std::exchange(waiting_, {});
    }

    std::once_flag atExit_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::thread thread_;
    std::vector<Job> waiting_;
    bool isBusy_ = false;
    bool isStopping_ = false;
};

// Never destroyed: its thread outlives main.
Writer& TheWriter() {
    static auto& writer = *new Writer;
    return writer;
}

bool isDisposed = false;
/// Tells a callback that waited across a `Dispose` and a `Reset` from one that did not.
int disposals = 0;

void Answer(const Callback<void(WritesOutcome)>& callBack, WritesOutcome outcome) {
    BackgroundTicket(Unowned([callBack, outcome] { callBack(outcome); })).Finish();
}

}  // namespace

void AddAction2WaitQueue(std::function<void()> action, const Action& callBack) {
    // Neither the action nor `callBack` runs then, which is why `AfterQueuedWrites` tests for this
    // itself and answers `Dropped`.
    if (isDisposed) return;
    auto succeeded = std::make_shared<bool>(false);
    BackgroundTicket ticket(Unowned([succeeded, callBack] {
        if (*succeeded) callBack();
    }));
    TheWriter().Add({std::move(action), succeeded, std::move(ticket)});
}

void AfterQueuedWrites(const Callback<void(WritesOutcome)>& callBack) {
    if (isDisposed) return Answer(callBack, WritesOutcome::Dropped);
    auto allStored = std::make_shared<bool>(false);
    // Reads the count at the marker's own place in the queue. With writes A and B, the marker,
    // then C, a failure of C does not change this answer.
    AddAction2WaitQueue([allStored] { *allStored = failedWrites == 0; },
                        Unowned([callBack, allStored, disposalsBefore = disposals] {
                            // If `disposals` was 0 when queued, `Dispose` makes it 1 and `Reset`
                            // clears only `isDisposed`; 1 against 0 still gives `Dropped`.
                            if (isDisposed || disposals != disposalsBefore) {
                                return callBack(WritesOutcome::Dropped);
                            }
                            callBack(*allStored ? WritesOutcome::Stored : WritesOutcome::Failed);
                        }));
}

bool IsSettled() {
    return !TableWriteGroup::IsAnyOpen() && TheWriter().IsIdle();
}

void Drain() {
    TheWriter().WaitUntilIdle();
}

void Dispose() {
    Drain();
    isDisposed = true;
    ++disposals;
}

void Reset() {
    // The thread must have ended before the count is cleared, or a late failure would be charged
    // to the new start.
    TheWriter().Stop();
    isDisposed = false;
    failedWrites = 0;
}

}  // namespace Torvex::TableHandler
