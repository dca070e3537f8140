#pragma once

#include <cstdint>

#include "game/namespace.h"

namespace Game {

/// A pooled object that a skill has taken out and may give back: it is given back only while it is still on the same
/// loan, so an object that went back by itself and was handed out again elsewhere is left alone.
template <class T>
class Loaned {
public:
    Loaned() = default;
    Loaned(Ref<T> object) : object_(object), loan_(object ? object->Loan() : 0) {}

    /// Empty once it has gone back to its pool.
    Ref<T> Get() const { return IsOut() ? object_ : nullptr; }
    bool IsOut() const { return object_ && !object_->IsRecycled && object_->Loan() == loan_; }
    explicit operator bool() const { return IsOut(); }

    /// Gives it back if it is still out, and forgets it.
    void Recycle() {
        if (IsOut()) object_->RecycleSelf();
        object_ = nullptr;
    }

private:
    Ref<T> object_;
    std::uint64_t loan_ = 0;
};

}  // namespace Game
