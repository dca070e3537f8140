#pragma once

#include <span>

#include "engine/core/callback.h"

namespace Engine {

/// An ordered list of callbacks. A copy is a snapshot: it costs no allocation and sees no later change.
class CallbackList {
public:
    CallbackList() = default;
    CallbackList(const CallbackList& other);
    CallbackList& operator=(CallbackList other) noexcept;
    ~CallbackList();

    /// Keeps duplicates; ignores an empty callback.
    void Add(const CallbackBase& callback);
    /// Removes the last occurrence; false when there is none.
    bool Remove(const CallbackBase& callback);
    void Clear();

    bool Contains(const CallbackBase& callback) const;
    /// True also when every listener's owner is dead.
    bool IsEmpty() const;
    std::span<const CallbackBase> Callbacks() const;

private:
    struct Shared;

    Shared& Writable();

    Shared* shared_ = nullptr;
};

/// An event with any number of listeners, called in the order they were added. It may be changed or destroyed while
/// it is being raised: that raise still calls the listeners it began with. A listener that throws is logged, and the
/// others run.
template <class... Parameters>
class Signal {
public:
    using Listener = Callback<void(Parameters...)>;

    void Add(const Listener& listener) { listeners_.Add(listener); }
    /// Removes the last occurrence; false when there is none.
    bool Remove(const Listener& listener) { return listeners_.Remove(listener); }
    void Clear() { listeners_.Clear(); }
    bool Contains(const Listener& listener) const { return listeners_.Contains(listener); }
    bool IsEmpty() const { return listeners_.IsEmpty(); }

    void Raise(Parameters... arguments) const {
        const CallbackList snapshot = listeners_;
        for (const CallbackBase& listener : snapshot.Callbacks()) {
            try {
                Listener::Call(listener, arguments...);
            } catch (...) {
                ReportException(listener.Owner());
            }
        }
    }

private:
    CallbackList listeners_;
};

}  // namespace Engine
