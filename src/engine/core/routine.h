#pragma once

#include <coroutine>
#include <exception>
#include <utility>

#include "engine/core/request.h"

namespace Engine {

class RunningRoutine;

/// A coroutine that the engine resumes. It does nothing until `StartRoutine` runs it or another routine awaits it.
/// It takes its arguments by value, and holds no plain pointer or reference to an object across a `co_await`, except
/// `this`: a routine that is a method of an `Object` stops by itself when that object dies.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        promise_type() = default;
        template <class First, class... Rest>
        explicit promise_type(First& first, Rest&...) {
            if constexpr (std::is_convertible_v<First*, const Object*>) {
                owner = first.Identity();
            } else if constexpr (requires { &First::operator(); } &&
                                 !std::is_convertible_v<First*, const CallbackBase*>) {
                static_assert(std::is_empty_v<First>, "a routine outlives the captures of its lambda: pass arguments");
            }
        }

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        ObjectId owner;
        RunningRoutine* run = nullptr;
        Handle caller;
        std::exception_ptr error;
    };

    /// A routine that ends at once.
    Routine() = default;
    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine other) noexcept;
    ~Routine();

    explicit operator bool() const { return static_cast<bool>(handle_); }

    // Awaiting a routine runs it in place. Its exception reaches the caller; if its object dies, the caller goes on.
    bool await_ready() const { return !handle_ || handle_.done(); }
    void await_suspend(Handle caller);
    void await_resume();

private:
    friend class RunningRoutine;

    explicit Routine(Handle handle) : handle_(handle) {}

    Handle handle_;
};

/// Where in the frame a waiting routine is looked at.
enum class WaitPoint { Update, FixedStep, EndOfFrame };

/// Something a routine can `co_await`. A new kind of wait overrides `IsOver`.
class Wait {
public:
    virtual bool IsOver() { return true; }

    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle routine);
    void await_resume() const {}

protected:
    enum class FirstLook { AtOnce, NextFrame };

    explicit Wait(FirstLook firstLook, WaitPoint point = WaitPoint::Update) : firstLook_(firstLook), point_(point) {}
    ~Wait() = default;

    /// The routine that waits; empty before the `co_await`.
    Ref<RunningRoutine> Waiter() const { return waiter_; }
    /// Called when the routine has begun to wait.
    virtual void OnWaiting() {}

private:
    friend class RunningRoutine;

    Ref<RunningRoutine> waiter_;
    FirstLook firstLook_;
    WaitPoint point_;
};

/// By far the commonest wait, so it is no `Wait`: a routine that suspends with nothing to wait for goes on next frame.
struct NextFrame final : std::suspend_always {};

/// Until after this frame's late hooks.
struct EndOfFrame final : Wait {
    EndOfFrame() : Wait(FirstLook::NextFrame, WaitPoint::EndOfFrame) {}
};

/// Until after the next physics step.
struct NextFixedStep final : Wait {
    NextFixedStep() : Wait(FirstLook::NextFrame, WaitPoint::FixedStep) {}
};

/// Game time; always at least one frame.
class WaitForSeconds final : public Wait {
public:
    explicit WaitForSeconds(float seconds);
    bool IsOver() override;

private:
    double end_;
};

/// Unscaled time; always at least one frame.
class WaitForRealSeconds final : public Wait {
public:
    explicit WaitForRealSeconds(float seconds);
    bool IsOver() override;

private:
    double end_;
};

/// No wait when the condition already holds. The lambda lives in the routine, so it may capture `this` and locals.
template <class Condition>
class WaitUntil final : public Wait {
public:
    explicit WaitUntil(Condition condition) : Wait(FirstLook::AtOnce), condition_(std::move(condition)) {}
    bool IsOver() override { return static_cast<bool>(condition_()); }

private:
    Condition condition_;
};

template <class T>
class WaitForRequest final : public Wait {
public:
    explicit WaitForRequest(Ptr<T> request) : Wait(FirstLook::AtOnce), request_(std::move(request)) {}
    bool IsOver() override { return !request_ || static_cast<const Request&>(*request_).IsDone(); }

    auto await_resume() const {
        if constexpr (requires { request_->Result(); }) return request_->Result();
    }

private:
    Ptr<T> request_;
};

/// No wait when the request is already done.
template <Detail::PointsTo<Request> T>
WaitForRequest<T> operator co_await(Ptr<T> request) {
    return WaitForRequest<T>(std::move(request));
}

/// A routine that has been started. It is done when it has ended, failed or been stopped, and it runs on whether or
/// not anybody holds it.
class RunningRoutine final : public Request {
public:
    explicit RunningRoutine(Routine routine);

    /// Runs the first step. `StartRoutine` does both in one, for a caller that needs no handle during that step.
    void Begin();
    /// From inside its own step, the routine runs on to its next `co_await` and no further.
    void Stop();
    /// A wait or nested routine under way runs to its end; then the routine holds until it is unpaused.
    void SetPaused(bool isPaused);
    bool IsPaused() const { return isPaused_; }
    /// Done by running to its end: not stopped, failed or orphaned.
    bool HasEnded() const { return hasEnded_; }

    /// Looks at the wait now and steps if it is over: for a wait that keeps a schedule of its own.
    void Poll();

private:
    friend class Routine;
    friend class Wait;
    friend void ResumeRoutines(WaitPoint point);
    friend void AbandonRoutines();

    void BeginWait(Wait& wait);
    void EndWait();
    bool DropOrphans();
    bool MayStep();
    bool AfterStep(Routine::Handle stepped);
    void KeepStepping(Routine::Handle stepped);
    void TakeTurn();
    void Finish();
    void Abandon();

    Routine::Handle current_;
    ObjectId owner_;
    uint64_t firstPass_ = 0;
    /// The root routine waits for the next frame and nothing else, so its turn can skip the general checks.
    bool isIdling_ = false;
    bool isPaused_ = false;
    bool isStepping_ = false;
    bool isStopping_ = false;
    bool hasEnded_ = false;
    WaitPoint point_ = WaitPoint::Update;
    Wait* wait_ = nullptr;
    Routine root_;
};

/// Runs the routine's first step inside the call. An exception that leaves a routine is logged and ends it.
Ptr<RunningRoutine> StartRoutine(Routine routine);

/// The loop's part: steps the routines whose wait at this point is over, in the order they were started.
void ResumeRoutines(WaitPoint point);
/// Drops every routine with no further step and without its done signal, as the end of a process does; between tests.
void AbandonRoutines();

}  // namespace Engine
