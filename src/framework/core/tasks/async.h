#pragma once

#include <functional>
#include <string>

#include "engine/core/background.h"
#include "engine/core/routine.h"
#include "framework/core/pools/poolable.h"

namespace Engine {
class WebRequest;
}

namespace Torvex {

class AsyncWait;

/// One pending wait of the Async kit. It resumes its routine by going back to its pool, so clearing the pools ends
/// every wait, whatever its condition says.
class Awaiter : public NormalPoolable<Awaiter> {
public:
    void OnAllocate() override;
    void OnRecycled() override;
    void OnRemoved() override;
    void OnClear() override;

    /// Tests the condition; the update after it has held resumes the routine.
    void AsyncUpdate();

    bool IsCompleted = false;
    /// Only a download has one: its bytes, or the text of its error.
    std::string Result;

protected:
    virtual bool Test() = 0;
    /// True for an awaiter that need not wait for its next update.
    virtual bool IsOverAlready() const { return false; }
    /// Lets go of whatever the condition holds.
    virtual void Release() {}

private:
    friend class AsyncWait;

    void Resume();

    AsyncWait* wait_ = nullptr;
};

/// What a routine awaits: `co_await Async::WaitSeconds(1);`. The result is that of the Awaiter.
class [[nodiscard]] AsyncWait final : public Wait {
public:
    explicit AsyncWait(Ptr<Awaiter> awaiter);
    AsyncWait(const AsyncWait&) = delete;
    ~AsyncWait();

    bool IsOver() override;
    std::string await_resume() { return std::move(result_); }

private:
    friend class Awaiter;

    void Test();
    void End();
    void Poll();

    /// Empty once the wait is over.
    Ptr<Awaiter> awaiter_;
    std::string result_;
    bool isTestDue_ = false;
};

/// Waits that the game's own per-frame call advances. Each resumes in the update after the one in which its condition
/// held, the latest wait first. They take none of the scheduler's slots; start their routine with `StartRoutine`.
namespace Async {

/// Makes the pool of every kind of wait resident.
void InitPools(int initCount, int maxCount);
void Update();
void RemoveAwaiter(const Awaiter& awaiter);

AsyncWait WaitSeconds(float time);
AsyncWait WaitRealSeconds(float time);
/// The predicate lives no longer than its routine, so it may capture `this` and locals.
AsyncWait WaitUntil(std::function<bool()> predicate);
AsyncWait WaitEndOfFrame();
AsyncWait WaitAsyncOption(Ptr<Request> operation);
/// Resumes in the first update after the reply.
AsyncWait WaitWebRequest(Ptr<WebRequest> request);
AsyncWait WaitDownload(std::string url);

/// Runs `function` on a worker, then `callback` on the main thread, with the function's result if it has one. An
/// exception is logged, and the callback is then not called.
template <class Function, class... Results>
void RunAsync(Function function, const Callback<void(Results...)>& callback) {
    const auto work = [function = std::move(function)]() mutable {
        if constexpr (sizeof...(Results) == 0) {
            function();
            return std::optional(std::tuple());
        } else {
            return std::optional(std::tuple(function()));
        }
    };
    using Outcome = std::invoke_result_t<std::remove_const_t<decltype(work)>&>;
    ComputeOnWorker(work)->Then(Unowned([callback](const Outcome& outcome) {
        if (outcome) std::apply(callback, *outcome);
    }));
}

}  // namespace Async
}  // namespace Torvex
