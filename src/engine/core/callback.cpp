/*
 * Manages the shared callable, owner and key that make up a callback. Copies share one target, and
 * the last to go deletes it. The counts are plain integers, so callbacks must be made, copied and
 * dropped on one thread.
 */
#include "engine/core/callback.h"

namespace Engine {
namespace {

Detail::FunctionKey NewClosureKey() {
    // No method pointer has an adjustment of all ones.
    static uintptr_t closureCount = 0;
    // The first closure gets {1, all ones}, the next {2, all ones}.
    return {++closureCount, ~uintptr_t{0}};
}

}  // namespace

// Takes over the target without counting, since its share count starts at 1.
CallbackBase::CallbackBase(ObjectId owner, Detail::FunctionKey key, Detail::CallTarget* target)
    : target_(target), owner_(owner), key_(key == Detail::FunctionKey() ? NewClosureKey() : key) {}

CallbackBase::CallbackBase(const CallbackBase& other) : target_(other.target_), owner_(other.owner_), key_(other.key_) {
    if (target_) ++target_->shareCount;
}

CallbackBase::CallbackBase(CallbackBase&& other) noexcept
    : target_(std::exchange(other.target_, nullptr)),
      owner_(std::exchange(other.owner_, {})),
      key_(std::exchange(other.key_, {})) {}

CallbackBase& CallbackBase::operator=(CallbackBase other) noexcept {
    std::swap(target_, other.target_);
    owner_ = other.owner_;
    key_ = other.key_;
    return *this;
}

CallbackBase::~CallbackBase() {
    if (target_ && --target_->shareCount == 0) delete target_;
}

// Targets are not compared, so two separate bindings of one method to one object are equal.
bool CallbackBase::operator==(const CallbackBase& other) const {
    return owner_ == other.owner_ && key_ == other.key_;
}

}  // namespace Engine
