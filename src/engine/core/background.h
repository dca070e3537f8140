#pragma once

// Work off the main thread. Workers get copies, never a `Ptr` or a `Callback`, and their results come back at the
// start of a later frame.

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/request.h"

namespace Engine {

/// Stands for one piece of work on another thread. It is made on the main thread and may be moved to any other;
/// once it is finished or dropped, the main thread calls `onDone`.
class BackgroundTicket {
public:
    /// Whether a headless frame waits for the work. Work whose progress or time-out the frames watch is `Unawaited`.
    enum class Pacing { Awaited, Unawaited };

    BackgroundTicket() = default;
    explicit BackgroundTicket(Action onDone, Pacing pacing = Pacing::Awaited);
    BackgroundTicket(BackgroundTicket&& other) noexcept;
    BackgroundTicket& operator=(BackgroundTicket other) noexcept;
    ~BackgroundTicket();

    void Finish();

private:
    uint64_t number_ = 0;
    Pacing pacing_ = Pacing::Awaited;
};

/// Runs `work` on the worker pool, then `onDone` on the main thread. An exception from `work` is logged, and `onDone`
/// is called all the same.
void RunOnWorker(std::function<void()> work, Action onDone = nullptr,
                 BackgroundTicket::Pacing pacing = BackgroundTicket::Pacing::Awaited);

/// As `RunOnWorker`, for work with a result; when the work throws, the result is the default one.
template <class Work, class Result = std::invoke_result_t<Work&>>
Ptr<Reply<Result>> ComputeOnWorker(Work work) {
    const Ptr<Reply<Result>> reply = New<Reply<Result>>();
    const auto result = std::make_shared<Result>();
    RunOnWorker([result, work = std::move(work)]() mutable { *result = work(); },
                Unowned([reply, result] { reply->Complete(std::move(*result)); }));
    return reply;
}

/// From any thread: runs `action` on the main thread at the start of the next frame.
void PostToMainThread(std::function<void()> action);

/// Blocks until all awaited work is finished.
void WaitForBackgroundWork();

// The loop's part.
void DeliverBackgroundResults();
/// Forgets the results that have come back and are not delivered yet, as the end of a process does; between tests.
void DropBackgroundResults();
/// Gives the work under way a moment to finish, and starts no more.
void StopBackgroundWorkers();
/// Lets work start again after `StopBackgroundWorkers`; between tests.
void ResumeBackgroundWorkers();

}  // namespace Engine
