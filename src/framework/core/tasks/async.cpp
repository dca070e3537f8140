/*
 * Drives coroutine waits from a per-frame `Async::Update`. Each wait function borrows an awaiter
 * from a pool, gives it its condition and wraps it in an AsyncWait, whose constructor links the
 * two and lists the awaiter. An update tests the condition through the routine's poll. Once it has
 * held, the next update recycles the awaiter, and `Resume` delists it, hands over the result and
 * lets the routine go on.
 */
#include "framework/core/tasks/async.h"

#include <ranges>
#include <vector>

#include "engine/core/clock.h"
#include "engine/io/web_request.h"
#include "framework/core/pools/poolable_util.h"

namespace Torvex {
namespace {

/// Keeps a wait of a whole number of frames from taking one more through rounding.
constexpr float kTimeSlack = 1e-4f;

constinit std::vector<Ptr<Awaiter>> awaiters;

class AsyncWaitSeconds : public Awaiter {
public:
    float remainTime = 0;

private:
    virtual float FrameTime() const { return Clock::DeltaTime(); }

    bool Test() override {
        // A wait of 0.1 s at 0.05 s a frame holds at the second test, even if rounding leaves a
        // tiny remainder, and the routine resumes in the third update.
        remainTime -= FrameTime();
        return remainTime <= kTimeSlack;
    }
};

class AsyncWaitRealSeconds final : public AsyncWaitSeconds {
    float FrameTime() const override { return Clock::UnscaledDeltaTime(); }
};

class AsyncWaitUntil final : public Awaiter {
public:
    std::function<bool()> stopPredicate;

private:
    bool Test() override { return stopPredicate(); }
    // The pooled awaiter would otherwise hold on to the predicate's captures until its next loan.
    void Release() override { stopPredicate = nullptr; }
};

class AsyncWaitEndOfFrame final : public Awaiter {
    bool Test() override { return true; }
};

class AsyncWaitAsyncOption : public Awaiter {
public:
    Ptr<Request> operation;

protected:
    bool Test() override { return operation->IsDone(); }
    void Release() override { operation = nullptr; }
};

class AsyncWebRequest final : public AsyncWaitAsyncOption {
    // A finished request is recycled without a test, which saves the one update that the other
    // kinds spend between test and resumption.
    bool IsOverAlready() const override { return operation && operation->IsDone(); }
};

class AsyncWaitDownload final : public AsyncWaitAsyncOption {
    bool Test() override {
        if (!operation->IsDone()) return false;
        const HttpResponse& response = operation.As<WebRequest>()->Result();
        // The text is copied out now because `Release` drops the request when the awaiter is
        // recycled.
        Result = response.error.empty() ? response.body : response.error;
        return true;
    }
};

template <class... Kinds>
void InitPoolsOf(int initCount, int maxCount) {
    (PoolableUtil::InitPool<Kinds>(AllocateMode::Object, MemoryMode::Resident, initCount, maxCount,
                                   {std::string(Pool::kDefaultKey)}),
     ...);
}

template <class T>
AsyncWait WaitForTime(float seconds) {
    const Ptr<T> awaiter = PoolableUtil::AllocateObject<T>();
    awaiter->remainTime = seconds;
    return AsyncWait(awaiter);
}

template <class T>
AsyncWait WaitForOperation(Ptr<Request> operation) {
    const Ptr<T> awaiter = PoolableUtil::AllocateObject<T>();
    awaiter->operation = std::move(operation);
    return AsyncWait(awaiter);
}

}  // namespace

void Awaiter::OnAllocate() {
    NormalPoolable::OnAllocate();
    // `Resume` left this true on the previous loan; without the reset the first update would end
    // the new wait untested.
    IsCompleted = false;
}

void Awaiter::OnRecycled() {
    NormalPoolable::OnRecycled();
    Resume();
}

void Awaiter::OnRemoved() {
    NormalPoolable::OnRemoved();
    Resume();
}

void Awaiter::OnClear() {
    NormalPoolable::OnClear();
    Resume();
}

void Awaiter::AsyncUpdate() {
    if (IsCompleted || IsOverAlready()) {
        DoRecycle();
    } else {
        // `wait_` is not null here, because the AsyncWait destructor marks the awaiter completed
        // when it cuts the link.
        wait_->Test();
    }
}

void Awaiter::Resume() {
    IsCompleted = true;
    Async::RemoveAwaiter(*this);
    // The link is cleared before `End` runs, since `End` lets the routine go on and that can
    // destroy the AsyncWait.
    if (wait_) std::exchange(wait_, nullptr)->End();
    Release();
}

AsyncWait::AsyncWait(Ptr<Awaiter> awaiter) : Wait(FirstLook::AtOnce), awaiter_(std::move(awaiter)) {
    // The awaiter stores this raw address, which holds because an AsyncWait can be neither copied
    // nor moved.
    awaiter_->wait_ = this;
    awaiters.push_back(awaiter_);
}

AsyncWait::~AsyncWait() {
    // `End` has emptied `awaiter_` after a normal finish, so an awaiter that may already serve
    // another wait is left alone.
    if (!awaiter_) return;
    // The routine has been stopped. The next update takes the awaiter back, without another test.
    awaiter_->wait_ = nullptr;
    awaiter_->IsCompleted = true;
}

// The test runs from within the routine's own poll, which first makes sure that the routine's object still exists.
void AsyncWait::Test() {
    isTestDue_ = true;
    Poll();
}

bool AsyncWait::IsOver() {
    // Only a poll prepared by `Test` checks the condition; otherwise an extra poll would take a
    // second frame's time off a timed wait.
    if (awaiter_ && std::exchange(isTestDue_, false)) {
        // This copy keeps the awaiter alive should its own test end the wait, which empties
        // `awaiter_`.
        const Ptr<Awaiter> awaiter = awaiter_;
        if (awaiter->Test()) awaiter->IsCompleted = true;
    }
    // A condition that has just held still gives false here, as the wait is over only when `End`
    // empties `awaiter_`.
    return !awaiter_;
}

void AsyncWait::End() {
    // The exchange also leaves the result empty for the awaiter's next loan.
    result_ = std::exchange(awaiter_->Result, {});
    awaiter_ = nullptr;
    // This must stay last: the routine may run on from here and destroy this object.
    Poll();
}

void AsyncWait::Poll() {
    if (const Ref<RunningRoutine> routine = Waiter()) {
        routine->Poll();
    } else {
        IsOver();
    }
}

void Async::InitPools(int initCount, int maxCount) {
    InitPoolsOf<AsyncWebRequest, AsyncWaitAsyncOption, AsyncWaitDownload, AsyncWaitEndOfFrame, AsyncWaitRealSeconds,
                AsyncWaitSeconds, AsyncWaitUntil>(initCount, maxCount);
}

void Async::Update() {
    // Resumed routines begin and end other waits, so the walk is over the loans as they are now.
    std::vector<std::pair<Awaiter*, std::uint64_t>> pending;
    pending.reserve(awaiters.size());
    for (const Ptr<Awaiter>& awaiter : awaiters) {
        pending.emplace_back(awaiter.Get(), awaiter->Loan());
    }
    for (const auto& [awaiter, loan] : pending | std::views::reverse) {
        // An awaiter recycled and lent again during this walk has another loan number, so its new
        // wait is first tested in the next update.
        if (awaiter->Loan() == loan) awaiter->AsyncUpdate();
    }
}

void Async::RemoveAwaiter(const Awaiter& awaiter) {
    // Removing an awaiter that is not listed does nothing, so `Resume` need not check first.
    std::erase(awaiters, &awaiter);
}

AsyncWait Async::WaitSeconds(float time) {
    return WaitForTime<AsyncWaitSeconds>(time);
}

AsyncWait Async::WaitRealSeconds(float time) {
    return WaitForTime<AsyncWaitRealSeconds>(time);
}

AsyncWait Async::WaitUntil(std::function<bool()> predicate) {
    const Ptr<AsyncWaitUntil> awaiter = PoolableUtil::AllocateObject<AsyncWaitUntil>();
    awaiter->stopPredicate = std::move(predicate);
    return AsyncWait(awaiter);
}

AsyncWait Async::WaitEndOfFrame() {
    return AsyncWait(PoolableUtil::AllocateObject<AsyncWaitEndOfFrame>());
}

AsyncWait Async::WaitAsyncOption(Ptr<Request> operation) {
    return WaitForOperation<AsyncWaitAsyncOption>(std::move(operation));
}

AsyncWait Async::WaitWebRequest(Ptr<WebRequest> request) {
    return WaitForOperation<AsyncWebRequest>(request);
}

AsyncWait Async::WaitDownload(std::string url) {
    return WaitForOperation<AsyncWaitDownload>(WebRequest::Send({.url = std::move(url)}));
}

}  // namespace Torvex
