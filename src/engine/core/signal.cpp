/*
 * Implements a copy-on-write list with a hand-kept share count. Copies point at one Shared block,
 * and Add and Remove go through Writable, which first gives the list a block of its own. This lets
 * Signal::Raise walk its snapshot while a listener changes the signal. A new or cleared list has
 * no block, so shared_ may be null.
 */
#include "engine/core/signal.h"

#include <algorithm>
#include <vector>

namespace Engine {

struct CallbackList::Shared {
    std::vector<CallbackBase> callbacks;
    int shareCount = 1;
};

CallbackList::CallbackList(const CallbackList& other) : shared_(other.shared_) {
    if (shared_) ++shared_->shareCount;
}

CallbackList& CallbackList::operator=(CallbackList other) noexcept {
    std::swap(shared_, other.shared_);
    return *this;
}

CallbackList::~CallbackList() {
    if (shared_ && --shared_->shareCount == 0) delete shared_;
}

CallbackList::Shared& CallbackList::Writable() {
    if (!shared_) {
        shared_ = new Shared;
    } else if (shared_->shareCount > 1) {
        // The other holders keep the old block alive, so it can still be copied from after this
        // share is given up.
        --shared_->shareCount;
        shared_ = new Shared{shared_->callbacks};
    }
    return *shared_;
}

void CallbackList::Add(const CallbackBase& callback) {
    if (!callback) return;

    // Dropping the dead before the list grows keeps it bounded at no cost to a raise.
    std::vector<CallbackBase>& callbacks = Writable().callbacks;
    if (callbacks.size() == callbacks.capacity()) std::erase_if(callbacks, std::logical_not());
    callbacks.push_back(callback);
}

bool CallbackList::Remove(const CallbackBase& callback) {
    if (!Contains(callback)) return false;

    std::vector<CallbackBase>& callbacks = Writable().callbacks;
    // The base of a reverse iterator lies one past its element: removing A from A, B, A finds
    // index 2 with base 3, hence the step back.
    callbacks.erase(std::find(callbacks.rbegin(), callbacks.rend(), callback).base() - 1);
    return true;
}

void CallbackList::Clear() {
    *this = CallbackList();
}

bool CallbackList::Contains(const CallbackBase& callback) const {
    const std::span<const CallbackBase> callbacks = Callbacks();
    return std::find(callbacks.begin(), callbacks.end(), callback) != callbacks.end();
}

bool CallbackList::IsEmpty() const {
    if (!shared_) return true;
    const std::span<const CallbackBase> callbacks = shared_->callbacks;
    return std::all_of(callbacks.begin(), callbacks.end(), std::logical_not());
}

// The view does not hold a share, so it lasts only while some list keeps this block unchanged.
std::span<const CallbackBase> CallbackList::Callbacks() const {
    if (!shared_) return {};
    return shared_->callbacks;
}

}  // namespace Engine
