/*
 * Gives objects their identity and decides when they are freed. Each object occupies a slot whose
 * generation must match an id for that id to count as alive, which lets observers notice
 * destruction without touching freed memory. Owning handles count shares, and the last one to go
 * merely queues the object; FreeReleasedObjects deletes it later. The slot table, the queue and
 * the construction depth are shared without locks, so they belong to one thread, while the acting
 * object is kept per thread.
 */
#include "engine/core/object.h"

#include <fmt/core.h>

#include <stdexcept>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/type.h"

namespace Engine {
namespace {

// Slot 0 stands for "never set": its generation matches no id.
constexpr Detail::ObjectSlot kUnsetSlot{nullptr, 1};
// Lets an unset handle be tested before any object exists, when the real table may not have been
// built yet.
Detail::ObjectSlot slotsBeforeFirstObject = kUnsetSlot;

struct ObjectTable {
    std::vector<Detail::ObjectSlot> slots{kUnsetSlot};
    std::vector<uint32_t> freeSlots;
    std::vector<Object*> released;
    int constructionDepth = 0;
};

ObjectTable& Table() {
    // Never destroyed: handles in static storage are released after main returns.
    static auto& table = *new ObjectTable;
    return table;
}

}  // namespace

constinit Detail::ObjectSlot* Detail::objectSlots = &slotsBeforeFirstObject;

Object::Object() {
    ObjectTable& table = Table();
    if (table.freeSlots.empty()) {
        table.freeSlots.push_back(static_cast<uint32_t>(table.slots.size()));
        table.slots.push_back({nullptr, 1});
        // Growing the vector may move the slots, so the pointer that ids read through must be
        // refreshed each time.
        Detail::objectSlots = table.slots.data();
    }
    const uint32_t slot = table.freeSlots.back();
    table.freeSlots.pop_back();
    table.slots[slot].object = this;
    id_ = {slot, table.slots[slot].generation};
}

Object::~Object() {
    Retire();
    // Retire has already raised the generation, so the slot can be reused. If an object had slot 5
    // and generation 1, the next one there gets generation 2, and old handles to {5, 1} stay dead.
    Table().slots[id_.slot].object = nullptr;
    Table().freeSlots.push_back(id_.slot);
}

void Object::Retire() {
    // The test prevents a second increase when a derived class has retired the object before its
    // destructor runs.
    if (id_.IsAlive()) ++Detail::objectSlots[id_.slot].generation;
}

const Type& Object::RuntimeType() const {
    return Type::Of(typeid(*this));
}

std::string Object::ToString() const {
    return RuntimeType().FullName();
}

void FreeReleasedObjects() {
    // Freeing an object releases what it owned, so the list grows during the walk.
    std::vector<Object*>& released = Table().released;
    // Walks by index, because deleting an object can append to this vector and invalidate
    // iterators.
    for (size_t i = 0; i < released.size(); ++i) {
        Object* object = released[i];
        if (object->ownerCount_ > 0) {
            // The object found an owner again after it was queued. Clearing the flag lets its next
            // last release queue it once more.
            object->isQueued_ = false;
            continue;
        }
        // Retiring before the delete makes every Ref false while the derived destructors run. The
        // queued flag stays set, so a temporary Ptr made in a destructor cannot queue the object a
        // second time.
        object->Retire();
        delete object;
    }
    released.clear();
}

std::map<std::string, int> CountLiveObjects() {
    std::map<std::string, int> counts;
    for (const Detail::ObjectSlot& slot : Table().slots) {
        if (slot.object) ++counts[slot.object->RuntimeType().FullName()];
    }
    return counts;
}

namespace Detail {
constinit thread_local ObjectId actingObject;
}  // namespace Detail

ActingScope::ActingScope(const Object* object) noexcept : ActingScope(object ? object->Identity() : ObjectId()) {}

const Object* ActingObject() {
    return Detail::actingObject.IsSet() ? Detail::actingObject.Resolve() : nullptr;
}

std::string AskedByActing() {
    const Object* const object = ActingObject();
    return object ? fmt::format(" (asked by {})", object->ToString()) : std::string();
}

void ReportException(const Object* object) {
    std::string what = "unknown exception";
    try {
        // Rethrows the exception being handled to recover its type; without one in flight this
        // would terminate the program.
        throw;
    } catch (const std::exception& error) {
        what = error.what();
    } catch (...) {  // NOLINT(bugprone-empty-catch): anything else is reported as unknown
    }
    Log::Error(object ? fmt::format("{}: {}", object->ToString(), what) : what);
}

namespace Detail {

void ThrowEmptyHandle(bool wasDestroyed) {
    throw std::logic_error(wasDestroyed ? "use of an object that has been destroyed" : "use of an empty handle");
}

Owning::Owning(const Object* object) : object_(const_cast<Object*>(object)) {
    if (!object_) return;
    // Adopt marks an object as heap-made only after its constructor returns, so during New the
    // mark cannot be required yet.
    if (!object_->isOnHeap_ && Table().constructionDepth == 0) {
        throw std::logic_error(fmt::format("a {} that was not made with New cannot be owned", object_->ToString()));
    }
    ++object_->ownerCount_;
}

Owning::Owning(const Owning& other) : object_(other.object_) {
    if (object_) ++object_->ownerCount_;
}

Owning::Owning(Owning&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}

// The parameter already holds its own share, and the old one is released when it goes out of
// scope. This also makes self-assignment harmless.
Owning& Owning::operator=(Owning other) noexcept {
    std::swap(object_, other.object_);
    return *this;
}

Owning::~Owning() {
    // An object still under construction is not marked as heap-made, so a Ptr that its constructor
    // creates and drops brings the count back to 0 without queuing it.
    if (!object_ || --object_->ownerCount_ > 0 || !object_->isOnHeap_ || object_->isQueued_) return;
    object_->isQueued_ = true;
    Table().released.push_back(object_);
}

Owning::Construction::Construction() {
    ++Table().constructionDepth;
}

// Being a destructor, this restores the depth also when the constructor inside New throws.
Owning::Construction::~Construction() {
    --Table().constructionDepth;
}

void Owning::Construction::Adopt(Object* object) {
    object->isOnHeap_ = true;
}

}  // namespace Detail
}  // namespace Engine
