#pragma once

#include <unordered_set>

#include "engine/core/object.h"
#include "framework/namespace.h"

namespace Torvex {

class Res;

/// Counts who is using a resource.
class IRefCounter {
public:
    virtual int RefCount() const = 0;
    virtual void Retain(Ref<Res> refOwner) = 0;
    virtual void Release(Ref<Res> refOwner) = 0;

protected:
    ~IRefCounter() = default;
};

/// Counts each owner once.
class RefCounter : public Object, public IRefCounter {
public:
    int RefCount() const override { return static_cast<int>(mRefOwners_.size()); }
    void Retain(Ref<Res> refOwner) override { mRefOwners_.insert(refOwner); }
    void Release(Ref<Res> refOwner) override;

protected:
    /// After every release that leaves no owner.
    virtual void OnZero() {}

private:
    std::unordered_set<Ref<Res>> mRefOwners_;
};

/// Counts every call, and may go below zero.
class SimpleRefCounter : public Object, public IRefCounter {
public:
    int RefCount() const override { return refCount_; }
    void Retain(Ref<Res> refOwner) override;
    /// Ignores an empty or recycled owner.
    void Release(Ref<Res> refOwner) override;

protected:
    virtual void OnZeroRef() {}

private:
    void Count(int change, const Res& refOwner);

    int refCount_ = 0;
};

}  // namespace Torvex
