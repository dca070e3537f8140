#pragma once

#include "engine/scene/scene_object.h"
#include "framework/core/pools/poolable_util.h"

namespace Torvex {

/// What all pooled components share: their object is shown while it is handed out, and hidden while it rests.
class IPrefabPoolable : public Component, public IPoolable {
public:
    void OnCreate() override;
    void OnAllocate() override;
    void OnRecycled() override;
    void OnClear() override;

    /// The pool in which objects of its class rest.
    virtual Pool& ClassPool() const = 0;

    bool isDestroyed() const override { return isDestroyed_ || !Identity().IsAlive(); }
    /// Tells the pool that the object is about to be destroyed, and must not be reused.
    void BeDestroy() { isDestroyed_ = true; }

protected:
    /// Calls `OnRemoved`.
    void OnDestroyed() override;

private:
    bool isDestroyed_ = false;
};

/// The base of a pooled component: `class Bullet : public PrefabPoolable<Bullet>`.
template <class T>
class PrefabPoolable : public IPrefabPoolable {
public:
    T& entity() { return static_cast<T&>(*this); }
    Pool& ClassPool() const final { return SafeObjectPool<T>::Instance(); }
};

}  // namespace Torvex
