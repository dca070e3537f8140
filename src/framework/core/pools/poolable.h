#pragma once

#include <cstdint>
#include <string>

#include "engine/core/object.h"
#include "framework/namespace.h"

namespace Torvex {

class Pool;

enum class AllocateMode {
    /// A plain object, made with its default constructor.
    Object = 0,
    /// An instance of the template that the key names.
    Prefab = 1,
};

/// Whether `PoolableUtil::ClearPools` empties a pool (`Temp`) or leaves it (`Resident`).
enum class MemoryMode { Temp = 0, Resident = 1 };

/// What a pool asks of its objects. An override calls its base first.
class IPoolable {
public:
    /// The pool has made the object.
    virtual void OnCreate() {}
    /// The pool hands the object out, new or used.
    virtual void OnAllocate() {}
    /// The object goes to rest in the pool.
    virtual void OnRecycled() {}
    /// The pool is full, and lets the object go.
    virtual void OnRemoved() {}
    /// The pool is being cleared, and forgets the object.
    virtual void OnClear() {}

    /// Whether its scene object is destroyed or about to be, so that it may be neither lent nor rested again. A plain
    /// object never is.
    virtual bool isDestroyed() const { return false; }

    /// Gives the object back to the pool that made it; true when it now rests there.
    virtual bool DoRecycle();
    bool RecycleSelf() { return DoRecycle(); }

    /// Differs each time the object is handed out, and is 0 in between. A holder that may outlive its loan keeps this
    /// number to compare.
    std::uint64_t Loan() const { return loan_; }

    std::string key;
    bool IsRecycled = false;

protected:
    ~IPoolable() = default;

private:
    friend class Pool;

    Ref<Pool> home_;
    std::uint64_t loan_ = 0;
    /// Set when a clear forgets the object, until it rests in a pool again.
    bool isForgotten_ = false;
};

/// A marker for the hot-update bridge.
class IPoolType {
protected:
    ~IPoolType() = default;
};

/// What all pooled plain objects share.
class NormalPoolableBase : public Object, public IPoolable {
public:
    void OnCreate() override { IsRecycled = false; }
    void OnAllocate() override { IsRecycled = false; }
    void OnRecycled() override { IsRecycled = true; }
    void OnRemoved() override { IsRecycled = false; }
    void OnClear() override { IsRecycled = true; }
};

/// The base of a pooled plain object: `class Awaiter : public NormalPoolable<Awaiter>`.
template <class T>
class NormalPoolable : public NormalPoolableBase {
public:
    T& entity() { return static_cast<T&>(*this); }
};

}  // namespace Torvex
