/*
 * Runs work on a pool of detached threads and brings the outcome back to the main thread through a
 * mailbox. A ticket travels with each job; finishing or dropping it puts its number in the
 * mailbox, and DeliverBackgroundResults later looks up the callback stored under that number and
 * runs it. Callbacks stay on the main thread throughout, so workers handle only numbers. The pool
 * and the mailbox have separate mutexes, and jobs and callbacks run with neither held.
 */
#include "engine/core/background.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace Engine {
namespace {

// Workers mostly wait for the network or the disk, so there may be more of them than cores.
constexpr int kMaxWorkers = 16;
constexpr std::chrono::seconds kStopGrace{2};

/// What other threads hand to the main thread.
struct Mailbox {
    // Guards the four members below it, up to the part that belongs to the main thread.
    std::mutex mutex;
    std::condition_variable allAwaitedFinished;
    // Awaited tickets that are made and not yet finished. WaitForBackgroundWork blocks until this
    // is 0.
    int awaitedCount = 0;
    std::vector<uint64_t> finishedTickets;
    std::vector<std::function<void()>> posted;

    // Main thread only.
    uint64_t ticketCount = 0;
    std::unordered_map<uint64_t, Action> onTicketDone;
};

class WorkerPool {
public:
    void Add(std::function<void()> work, BackgroundTicket ticket) {
        const std::lock_guard lock(mutex_);
        // The ticket is still destroyed on return, which finishes it, so `onDone` is delivered
        // although the work never ran, and no waiter hangs on it.
        if (isStopped_) return;

        jobs_.push_back({std::move(work), std::move(ticket)});
        // A thread is added only when the jobs outnumber the workers: with 2 workers, 1 busy and 2
        // jobs queued, 1 + 2 > 2 starts a third. At the limit, jobs wait in the queue.
        if (busyCount_ + std::ssize(jobs_) > workerCount_ && workerCount_ < kMaxWorkers) {
            ++workerCount_;
            std::thread(&WorkerPool::Work, this).detach();
        }
        // Workers and Stop wait on the same condition variable, so waking just one thread could
        // wake the wrong one.
        changed_.notify_all();
    }

    void Stop() {
        std::unique_lock lock(mutex_);
        isStopped_ = true;
        // Jobs already queued still run, and the wait covers them too. After the grace period it
        // returns even if some are unfinished.
        changed_.wait_for(lock, kStopGrace, [this] { return busyCount_ == 0 && jobs_.empty(); });
    }

    void Resume() {
        const std::lock_guard lock(mutex_);
        isStopped_ = false;
    }

private:
    struct Job {
        std::function<void()> work;
        BackgroundTicket ticket;
    };

    // The loop has no exit: a worker sleeps while the queue is empty and lives until the process
    // ends.
    void Work() {
        std::unique_lock lock(mutex_);
        while (true) {
            changed_.wait(lock, [this] { return !jobs_.empty(); });
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            // Counted under the same lock that takes the job off the queue, so Stop can't find the
            // pool idle in between.
            ++busyCount_;
            lock.unlock();

            RunGuarded(nullptr, job.work);
            // Destroys what the work captured before the ticket reports it finished, so `onDone`
            // can't run while this thread still holds the captures.
            job.work = nullptr;
            job.ticket.Finish();

            lock.lock();
            --busyCount_;
            changed_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;
    int workerCount_ = 0;
    int busyCount_ = 0;
    bool isStopped_ = false;
};

// Neither is ever destroyed: the workers outlive main.
Mailbox& TheMailbox() {
    static auto& mailbox = *new Mailbox;
    return mailbox;
}

WorkerPool& ThePool() {
    static auto& pool = *new WorkerPool;
    return pool;
}

}  // namespace

// Numbers start at 1, because 0 marks an empty ticket. The counter and the callback map are used
// without the lock, which is why tickets must be made on the main thread.
BackgroundTicket::BackgroundTicket(Action onDone, Pacing pacing)
    : number_(++TheMailbox().ticketCount), pacing_(pacing) {
    Mailbox& mailbox = TheMailbox();
    if (onDone) mailbox.onTicketDone.emplace(number_, std::move(onDone));

    const std::lock_guard lock(mailbox.mutex);
    if (pacing_ == Pacing::Awaited) ++mailbox.awaitedCount;
}

BackgroundTicket::BackgroundTicket(BackgroundTicket&& other) noexcept
    : number_(std::exchange(other.number_, 0)), pacing_(other.pacing_) {}

// Taken by value: after the swap `other` holds the old ticket, and its destructor finishes that
// one.
BackgroundTicket& BackgroundTicket::operator=(BackgroundTicket other) noexcept {
    std::swap(number_, other.number_);
    std::swap(pacing_, other.pacing_);
    return *this;
}

BackgroundTicket::~BackgroundTicket() {
    Finish();
}

void BackgroundTicket::Finish() {
    // Makes a second call harmless, as when the destructor follows an explicit Finish, and covers
    // empty and moved-from tickets.
    if (number_ == 0) return;

    Mailbox& mailbox = TheMailbox();
    const std::lock_guard lock(mailbox.mutex);
    mailbox.finishedTickets.push_back(std::exchange(number_, 0));
    if (pacing_ == Pacing::Awaited && --mailbox.awaitedCount == 0) mailbox.allAwaitedFinished.notify_all();
}

void RunOnWorker(std::function<void()> work, Action onDone, BackgroundTicket::Pacing pacing) {
    ThePool().Add(std::move(work), BackgroundTicket(std::move(onDone), pacing));
}

void PostToMainThread(std::function<void()> action) {
    const std::lock_guard lock(TheMailbox().mutex);
    TheMailbox().posted.push_back(std::move(action));
}

// Waits for the work only. The callbacks run when DeliverBackgroundResults is called afterwards.
void WaitForBackgroundWork() {
    Mailbox& mailbox = TheMailbox();
    std::unique_lock lock(mailbox.mutex);
    mailbox.allAwaitedFinished.wait(lock, [&mailbox] { return mailbox.awaitedCount == 0; });
}

void DeliverBackgroundResults() {
    Mailbox& mailbox = TheMailbox();
    std::unique_lock lock(mailbox.mutex);
    // Both lists are taken in one go and the lock is released, because an action that posts again
    // would otherwise deadlock. What it posts waits for the next delivery.
    const std::vector<std::function<void()>> posted = std::exchange(mailbox.posted, {});
    std::vector<uint64_t> finished = std::exchange(mailbox.finishedTickets, {});
    lock.unlock();

    for (const std::function<void()>& action : posted) {
        RunGuarded(nullptr, action);
    }

    // In the order the work was asked for, not the order the threads happened to finish.
    std::sort(finished.begin(), finished.end());
    for (const uint64_t number : finished) {
        // Taken out of the map before the call, since the callback may start new work and so add
        // entries. A ticket made without `onDone` has no entry.
        const auto entry = mailbox.onTicketDone.extract(number);
        if (entry) RunGuarded(entry.mapped().Owner(), entry.mapped());
    }
}

void DropBackgroundResults() {
    Mailbox& mailbox = TheMailbox();
    std::unique_lock lock(mailbox.mutex);
    // Freed outside the lock, since what they hold may post again as it goes.
    const std::vector<std::function<void()>> posted = std::exchange(mailbox.posted, {});
    const std::vector<uint64_t> finished = std::exchange(mailbox.finishedTickets, {});
    lock.unlock();

    // Callbacks of work still under way stay in the map, so a later delivery can run them.
    for (const uint64_t number : finished) {
        mailbox.onTicketDone.erase(number);
    }
}

void StopBackgroundWorkers() {
    ThePool().Stop();
}

void ResumeBackgroundWorkers() {
    ThePool().Resume();
}

}  // namespace Engine
