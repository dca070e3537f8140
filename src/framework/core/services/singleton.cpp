#include "framework/core/services/singleton.h"

#include <mutex>
#include <vector>

namespace Torvex {
namespace {

// One lock serves every slot, because services make each other while they are being made.
std::recursive_mutex& CreationLock() {
    static std::recursive_mutex lock;
    return lock;
}

// Never destroyed: a service outlives whatever static object may still call it.
std::vector<Ptr<ISingleton>>& Instances() {
    static auto& instances = *new std::vector<Ptr<ISingleton>>;
    return instances;
}

// The filled slots, in the order they were filled.
std::vector<SingletonSlot*>& FilledSlots() {
    static auto& slots = *new std::vector<SingletonSlot*>;
    return slots;
}

}  // namespace

ISingleton& SingletonSlot::Fill(Ptr<ISingleton> (*create)()) {
    const std::scoped_lock lock(CreationLock());
    if (stored_) return *stored_;

    const Ptr<ISingleton> instance = create();
    // A component's own hooks may have asked for the instance while it was being added to the scene.
    if (stored_) return *stored_;

    Instances().push_back(instance);
    FilledSlots().push_back(this);
    stored_ = instance.Get();
    instance->OnSingletonInit();
    ready_.store(stored_, std::memory_order_release);
    return *instance;
}

void SingletonSlot::Forget() {
    const std::scoped_lock lock(CreationLock());
    std::erase(Instances(), stored_);
    std::erase(FilledSlots(), this);
    stored_ = nullptr;
    ready_ = nullptr;
}

void SingletonSlot::ForgetAll() {
    const std::scoped_lock lock(CreationLock());
    for (SingletonSlot* slot : FilledSlots()) {
        slot->stored_ = nullptr;
        slot->ready_ = nullptr;
    }
    FilledSlots().clear();
    Instances().clear();
}

}  // namespace Torvex
