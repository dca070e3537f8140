/*
 * Keeps the objects of one class on shelves by key: an object is lent with a fresh loan number,
 * then comes back to rest or is let go when its shelf is full. A loan number other than 0 marks an
 * object as handed out, and Clear uses the order of the numbers to tell old loans from those made
 * while it runs. Hooks may call back into the pool, so shelves are looked up again after them. A
 * pool enters a common table on first use, through which all Temp pools are cleared together.
 */
#include "framework/core/pools/pool.h"

#include <ranges>
#include <stdexcept>
#include <typeindex>

#include "engine/core/type.h"
#include "framework/core/collections/list_ex.h"
#include "framework/core/pools/prefab_factory.h"
#include "framework/core/pools/prefab_poolable.h"

namespace Torvex {
namespace {

// Shared by all pools and never reset. It is raised before use, so the first loan is 1 and 0 stays
// free for "not lent".
std::uint64_t loanCount = 0;

OrderedMap<std::type_index, Ref<Pool>>& Pools() {
    static OrderedMap<std::type_index, Ref<Pool>> pools;
    return pools;
}

bool IsDestroyed(const Ptr<IPoolable>& object) {
    const IPoolable* poolable = object.Get();
    return poolable && poolable->isDestroyed();
}

}  // namespace

bool IPoolable::DoRecycle() {
    return Pool::RecycleToOwnPool(*this);
}

// The objects' hooks may use or clear the pool, so no shelf is held across a call to one.

void Pool::InitPool(AllocateMode allocateMode, MemoryMode memoryMode, int initCount, int maxCount,
                    const std::vector<std::string>& keys) {
    memoryMode_ = memoryMode;
    for (const std::string& key : keys) {
        shelves_.emplace(key, Shelf{.capacity = maxCount});
        // Create runs OnCreate, which may change the shelves, so the shelf is looked up anew each
        // time. Resting objects count: with three idle and an initCount of 5, two are made.
        while (std::ssize(shelves_[key].idle) < initCount) {
            const Ptr<IPoolable> object = Create(allocateMode, key, memoryMode);
            object->IsRecycled = false;
            shelves_[key].idle.push_back(object);
        }
    }
    Register();
}

IPoolable& Pool::Lend(AllocateMode mode, std::string_view key) {
    if (key.empty()) key = kDefaultKey;
    Ptr<IPoolable> object = TakeIdle(mode, key);
    if (!object) object = Create(mode, key, std::nullopt);

    // Set before OnAllocate, so that the hook can already read its number through Loan.
    object->loan_ = ++loanCount;
    object->OnAllocate();
    object->IsRecycled = false;
    // Listed only after the hook, so a Clear inside OnAllocate neither tells nor forgets this
    // object. The shelf is then made anew with the default capacity.
    shelves_[key].handedOut.push_back(object);
    Register();
    return *object;
}

Ptr<IPoolable> Pool::TakeIdle(AllocateMode mode, std::string_view key) {
    std::deque<Ptr<IPoolable>>& idle = shelves_[key].idle;
    // A destroyed instance stays at the front, and hides those behind it until the pool is cleared.
    if (idle.empty() || (mode == AllocateMode::Prefab && IsDestroyed(idle.front()))) return nullptr;

    Ptr<IPoolable> oldest = std::move(idle.front());
    idle.pop_front();
    return oldest;
}

Ptr<IPoolable> Pool::Create(AllocateMode mode, std::string_view key, std::optional<MemoryMode> container) {
    if (mode == AllocateMode::Object && !factory_.construct) {
        throw std::logic_error(Type::Of(*factory_.type).FullName() + " cannot be pooled as a plain object");
    }
    const Ptr<IPoolable> object = mode == AllocateMode::Object
                                      ? factory_.construct()
                                      : PrefabFactory::Create(key, container, factory_.isInstance);
    // Filled in before OnCreate runs. The home pool and the key are what a later recycle uses to
    // find the way back to the right shelf.
    object->home_ = this;
    object->isForgotten_ = false;
    object->key = key;
    object->IsRecycled = false;
    object->OnCreate();
    return object;
}

bool Pool::RecycleToOwnPool(IPoolable& object) {
    return object.home_ && object.home_->Recycle(&object);
}

bool Pool::Recycle(const Ptr<IPoolable>& object) {
    // The list of returning objects stops a hook that recycles its own object from starting the
    // return a second time.
    if (!object || IsDestroyed(object) || ListEx::Contains(returning_, object)) return false;
    // False here means a plain object or one under the Temp container; it goes on below and can
    // rest again if its key has a shelf by now.
    if (object->isForgotten_ && PrefabFactory::LetGoForgotten(*object)) return false;
    const auto found = shelves_.find(object->key);
    if (found == shelves_.end()) return false;
    const Shelf& shelf = found->second;
    // A loan of 0 alone does not prove that the object rests, since a forgotten one has 0 while it
    // is still out. So the shelf is searched as well.
    if (object->loan_ == 0 && std::ranges::count(shelf.idle, object) > 0) return false;

    // Decided before the hook and kept, whatever the hook does to the shelf. With a capacity of 2
    // and two idle, a third object is let go; a capacity of 0 takes any number.
    const bool hasRoom = shelf.capacity < 1 || std::ssize(shelf.idle) < shelf.capacity;
    if (hasRoom) object->IsRecycled = true;
    returning_.push_back(object);
    RunGuarded(object.GetObject(), [&] { hasRoom ? object->OnRecycled() : object->OnRemoved(); });
    returning_.pop_back();
    // Ends after the hook, which can therefore still read the number of the loan that is closing.
    EndLoan(object);

    if (hasRoom) {
        // The mark may date from an earlier Clear or from one inside the hook just run; an object
        // on a shelf must not carry it.
        object->isForgotten_ = false;
        shelves_[object->key].idle.push_back(object);
    } else if (!IsDestroyed(object)) {
        PrefabFactory::Discard(*object);
    }
    return hasRoom;
}

void Pool::EndLoan(const Ptr<IPoolable>& object) {
    object->loan_ = 0;
    ListEx::RemoveBack(shelves_[object->key].handedOut, object);
}

void Pool::Clear() {
    // The border between old and new loans. If the count is 7 here and an OnClear borrows an
    // object, that gets 8 and is neither told nor forgotten.
    const std::uint64_t lastLoan = loanCount;
    const auto tell = [](const Ptr<IPoolable>& object) { RunGuarded(object.GetObject(), [&] { object->OnClear(); }); };

    // Hooks may lend and recycle, so the loops walk copies and check each loan again. An object
    // that an earlier hook recycled is skipped here, and the second copy, taken after this loop,
    // finds it among the idle.
    for (const auto& [key, shelf] : OrderedMap(shelves_)) {
        for (const Ptr<IPoolable>& object : shelf.handedOut | std::views::reverse) {
            if (object->loan_ != 0 && object->loan_ <= lastLoan) tell(object);
        }
    }
    for (const auto& [key, shelf] : OrderedMap(shelves_)) {
        for (const Ptr<IPoolable>& object : shelf.idle) {
            if (object->loan_ == 0 && !IsDestroyed(object)) tell(object);
        }
    }
    ForgetLoansUpTo(lastLoan);
}

/// What an `OnClear` has borrowed stays known, so that it can still come back. A forgotten template instance may lie
/// under a parent that outlives the pool's objects, such as a panel: a resting one goes now, one that is handed out
/// when it comes back.
void Pool::ForgetLoansUpTo(std::uint64_t lastLoan) {
    // The shelves are emptied first, so that the newer loans can be entered again on fresh ones,
    // which have the default capacity.
    for (const auto& [key, shelf] : std::exchange(shelves_, {})) {
        for (const Ptr<IPoolable>& object : shelf.handedOut) {
            if (object->loan_ > lastLoan) {
                shelves_[key].handedOut.push_back(object);
            } else {
                Forget(*object);
            }
        }
        for (const Ptr<IPoolable>& object : shelf.idle) {
            Forget(*object);
            if (!IsDestroyed(object)) PrefabFactory::LetGoForgotten(*object);
        }
    }
}

void Pool::Forget(IPoolable& object) {
    object.loan_ = 0;
    object.isForgotten_ = true;
}

std::vector<IPoolable*> Pool::HandedOut(std::optional<std::string_view> key) const {
    std::vector<IPoolable*> objects;
    for (const auto& [shelfKey, shelf] : shelves_) {
        if (key && *key != shelfKey) continue;
        for (const Ptr<IPoolable>& object : shelf.handedOut) {
            if (object.GetObject()->Identity().IsAlive()) objects.push_back(object.Get());
        }
    }
    return objects;
}

void Pool::Register() {
    // The flag lets each pool enter the table once, however often it lends.
    if (!std::exchange(isRegistered_, true)) SafeObjectPoolMgr::AddPool(*factory_.type, *this);
}

// A pool made anew, after its class's last was forgotten, takes the old one's place.
void SafeObjectPoolMgr::AddPool(const std::type_info& type, Pool& pool) {
    Pools()[type] = &pool;
}

bool SafeObjectPoolMgr::IsPoolExit(const std::type_info& type) {
    const auto pool = Pools().find(type);
    return pool != Pools().end() && pool->second;
}

void SafeObjectPoolMgr::ClearAllPool() {
    // Walks a copy, because an OnClear may use another pool for the first time and so add to the
    // table.
    for (const auto& [type, pool] : OrderedMap(Pools())) {
        if (pool && pool->memoryMode1() == MemoryMode::Temp) pool->Clear();
    }
}

}  // namespace Torvex
