#pragma once

#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/ordered_map.h"
#include "framework/core/pools/poolable.h"
#include "framework/core/services/singleton.h"

namespace Torvex {

/// The objects of one class that rest or are handed out, grouped by key. See SafeObjectPool for its typed face.
class Pool : public Object, public ISingleton {
public:
    static constexpr std::string_view kDefaultKey = "DefaultKey";
    /// For a key that `InitPool` has not named.
    static constexpr int kDefaultCapacity = 2;

    /// Gives each key a capacity, unless it has one (below 1 means no limit), and makes objects until `initCount` rest.
    void InitPool(AllocateMode allocateMode, MemoryMode memoryMode, int initCount, int maxCount,
                  const std::vector<std::string>& keys);

    /// True when the object went to rest. A full pool lets it go instead, and so does a clear that forgot it (see
    /// `Clear`); one that is resting already, is destroyed or has an unknown key is left alone.
    bool Recycle(const Ptr<IPoolable>& object);
    /// The same, with the pool that made the object.
    static bool RecycleToOwnPool(IPoolable& object);

    /// Tells every object, and forgets them and the capacities. A template instance outside the container that the
    /// battle's end empties is destroyed: at once when it rests, when it is given back when it is handed out.
    void Clear();

    MemoryMode memoryMode1() const { return memoryMode_; }

protected:
    /// How to get at the pooled class.
    struct Factory {
        const std::type_info* type;
        /// Null when the class is no plain object with a default constructor.
        Ptr<IPoolable> (*construct)();
        bool (*isInstance)(const Object& component);
    };

    explicit Pool(Factory factory) : factory_(factory) {}

    /// Reuses the object that has rested longest.
    IPoolable& Lend(AllocateMode mode, std::string_view key);
    /// Of one key or of all, without those that have been destroyed.
    std::vector<IPoolable*> HandedOut(std::optional<std::string_view> key) const;

private:
    struct Shelf {
        int capacity = kDefaultCapacity;
        std::deque<Ptr<IPoolable>> idle;
        std::vector<Ptr<IPoolable>> handedOut;
    };

    Ptr<IPoolable> TakeIdle(AllocateMode mode, std::string_view key);
    Ptr<IPoolable> Create(AllocateMode mode, std::string_view key, std::optional<MemoryMode> container);
    void EndLoan(const Ptr<IPoolable>& object);
    void ForgetLoansUpTo(std::uint64_t lastLoan);
    static void Forget(IPoolable& object);
    void Register();

    Factory factory_;
    OrderedMap<std::string, Shelf> shelves_;
    /// The objects whose `OnRecycled` or `OnRemoved` is running.
    std::vector<Ptr<IPoolable>> returning_;
    MemoryMode memoryMode_ = MemoryMode::Temp;
    bool isRegistered_ = false;
};

/// Knows every pool that has been used.
namespace SafeObjectPoolMgr {

void AddPool(const std::type_info& type, Pool& pool);
bool IsPoolExit(const std::type_info& type);
/// Clears the `Temp` pools.
void ClearAllPool();

template <class T>
bool IsPoolExit() {
    return IsPoolExit(typeid(T));
}

}  // namespace SafeObjectPoolMgr
}  // namespace Torvex
