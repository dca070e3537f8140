#include "framework/data/table_handler.h"

#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/background.h"

namespace Torvex::TableHandler {
namespace {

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
        }
        ticket.Finish();
    }
};

class Writer {
public:
    void Add(Job job) {
        std::call_once(started_, [this] {
            std::thread(&Writer::Work, this).detach();
            std::atexit(Drain);
        });
        std::lock_guard lock(mutex_);
        waiting_.push_back(std::move(job));
        if (!isBusy_) changed_.notify_all();
    }

    void WaitUntilIdle() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return waiting_.empty() && !isBusy_; });
    }

private:
    void Work() {
        while (true) {
            for (Job& job : TakeWaitingJobs()) {
                job.Run();
            }
        }
    }

    std::vector<Job> TakeWaitingJobs() {
        std::unique_lock lock(mutex_);
        isBusy_ = false;
        changed_.notify_all();
        changed_.wait(lock, [this] { return !waiting_.empty(); });
        isBusy_ = true;
        return std::exchange(waiting_, {});
    }

    std::once_flag started_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Job> waiting_;
    bool isBusy_ = false;
};

// Never destroyed: its thread outlives main.
Writer& TheWriter() {
    static auto& writer = *new Writer;
    return writer;
}

bool isDisposed = false;

}  // namespace

void AddAction2WaitQueue(std::function<void()> action, const Action& callBack) {
    if (isDisposed) return;
    auto succeeded = std::make_shared<bool>(false);
    BackgroundTicket ticket(Unowned([succeeded, callBack] {
        if (*succeeded) callBack();
    }));
    TheWriter().Add({std::move(action), succeeded, std::move(ticket)});
}

void Drain() {
    TheWriter().WaitUntilIdle();
}

void Dispose() {
    Drain();
    isDisposed = true;
}

}  // namespace Torvex::TableHandler
