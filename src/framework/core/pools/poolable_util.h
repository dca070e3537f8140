#pragma once

#include <concepts>

#include "framework/core/pools/pool.h"
#include "framework/core/types/enum_cacher.h"

namespace Torvex {

/// The one pool of the class T.
template <class T>
class SafeObjectPool final : public Pool {
public:
    static SafeObjectPool& Instance() { return SingletonProperty<SafeObjectPool>::Instance(); }

    Ptr<T> Allocate(AllocateMode mode, std::string_view key) { return &static_cast<T&>(Lend(mode, key)); }
    Ptr<T> AllocateObject(std::string_view key = kDefaultKey) { return Allocate(AllocateMode::Object, key); }
    /// `key` names the template. Throws when that has no T.
    Ref<T> AllocatePrefab(std::string_view key) { return Allocate(AllocateMode::Prefab, key); }

    std::vector<Ref<T>> GetPoolList(std::optional<std::string_view> key) const {
        std::vector<Ref<T>> list;
        for (IPoolable* object : HandedOut(key)) {
            list.push_back(static_cast<T*>(object));
        }
        return list;
    }

private:
    friend class SingletonCreator;

    SafeObjectPool() : Pool({&typeid(T), Constructor(), IsInstance}) {}

    static bool IsInstance(const Object& component) { return dynamic_cast<const T*>(&component) != nullptr; }

    static auto Constructor() -> Ptr<IPoolable> (*)() {
        if constexpr (std::derived_from<T, NormalPoolableBase> && std::default_initializable<T>) {
            return []() -> Ptr<IPoolable> { return New<T>(); };
        }
        return nullptr;
    }
};

/// The front door of the pools.
namespace PoolableUtil {

template <class T>
Ptr<T> AllocateObject(std::string_view key = Pool::kDefaultKey) {
    return SafeObjectPool<T>::Instance().AllocateObject(key);
}

template <class T>
Ref<T> AllocatePrefab(std::string_view name) {
    return SafeObjectPool<T>::Instance().AllocatePrefab(name);
}

template <class T, class Enum>
    requires std::is_enum_v<Enum>
Ref<T> AllocatePrefab(Enum name) {
    return AllocatePrefab<T>(EnumCacher::ToCacheString(name));
}

/// Gives the object back to the pool that made it, past any override of `DoRecycle`.
inline bool Recycle(const Ref<IPoolable>& poolable) {
    return poolable && Pool::RecycleToOwnPool(*poolable);
}

template <class T>
void InitPool(AllocateMode allocateMode, MemoryMode memoryMode, int initCount, int maxCount,
              const std::vector<std::string>& keys) {
    SafeObjectPool<T>::Instance().InitPool(allocateMode, memoryMode, initCount, maxCount, keys);
}

/// A copy of the list of living objects that are handed out, under one key or under all.
template <class T>
std::vector<Ref<T>> GetPoolList(std::optional<std::string_view> key = std::nullopt) {
    return SafeObjectPool<T>::Instance().GetPoolList(key);
}

/// Clears the `Temp` pools. That also ends every pending `Async` wait.
inline void ClearPools() {
    SafeObjectPoolMgr::ClearAllPool();
}

}  // namespace PoolableUtil

namespace IPoolableExtension {

/// Recycles from the last to the first, skipping what has been destroyed. The list itself does not change.
template <class Handle>
void RecycleAllItem(std::vector<Handle> list) {
    for (auto item = list.rbegin(); item != list.rend(); ++item) {
        if (*item) (*item)->RecycleSelf();
    }
}

/// Recycles every living object of the pools of `T` handed out under `key`, of whatever owner; nothing for an empty
/// key.
template <class T>
void RecycleAllNamed(std::string_view key) {
    if (!key.empty()) RecycleAllItem(PoolableUtil::GetPoolList<T>(key));
}

}  // namespace IPoolableExtension
}  // namespace Torvex
