#pragma once

#include "engine/core/signal.h"

namespace Engine {

/// Work that finishes later. A routine waits for it with `co_await request`.
class Request : public Object {
public:
    bool IsDone() const { return isDone_; }

    /// Calls `action` when the request is done, at once if it already is.
    void WhenDone(const Action& action);
    void Complete();

protected:
    /// Makes a finished request pending again.
    void Rearm() { isDone_ = false; }

private:
    Signal<> onDone_;
    bool isDone_ = false;
};

/// A request with a result, which `co_await` gives.
template <class T>
class Reply : public Request {
public:
    const T& Result() const { return result_; }

    void Complete(T result) {
        result_ = std::move(result);
        Request::Complete();
    }

    /// Hands the result to `callback` when it is there.
    void Then(const Callback<void(const T&)>& callback) {
        WhenDone(Bind(this, [this, callback] { callback(result_); }));
    }

private:
    T result_{};
};

}  // namespace Engine
