#pragma once

// Identity and lifetime. `Ptr<T>` owns, `Ref<T>` observes, and nothing is freed in the middle of a frame, so `this`
// and plain references stay good until the frame ends. Objects and their handles belong to the main thread.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

/// Inside a class, lets its `TORVEX_TYPE` list private fields; they are then named without the final "_".
#define TORVEX_PRIVATE_FIELDS(Class) friend void DeclareFields(Class*, ::Engine::TypeDeclaration&)

namespace Engine {

class Object;
class Type;
class TypeDeclaration;

namespace Detail {

struct ObjectSlot {
    Object* object;
    uint32_t generation;
};

extern ObjectSlot* objectSlots;

class Owning;

[[noreturn]] void ThrowEmptyHandle(bool wasDestroyed);

}  // namespace Detail

/// Names one object for the whole run: it never comes to mean another.
struct ObjectId {
    uint32_t slot = 0;
    uint32_t generation = 0;

    bool IsSet() const { return slot != 0; }
    bool IsAlive() const { return Detail::objectSlots[slot].generation == generation; }
    /// Null once the object is destroyed.
    Object* Resolve() const { return IsAlive() ? Detail::objectSlots[slot].object : nullptr; }
    auto operator<=>(const ObjectId&) const = default;
};

/// The base of everything with identity. Made with `New<T>()`; one that lives on the stack or inside another object
/// can be observed but not owned. A copy is another object.
class Object {
public:
    Object();
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    ObjectId Identity() const { return id_; }
    const Type& RuntimeType() const;
    /// How logs name the object; by default its class.
    virtual std::string ToString() const;

protected:
    /// Counts as destroyed from now on: every `Ref` to it is false and its callbacks are skipped.
    void Retire();

private:
    friend class Detail::Owning;
    friend void FreeReleasedObjects();

    ObjectId id_;
    int ownerCount_ = 0;
    bool isOnHeap_ = false;
    bool isQueued_ = false;
};

/// Frees the objects that nothing owns any more. The loop does so at the end of each frame.
void FreeReleasedObjects();

/// How many objects of each class exist, by full name.
std::map<std::string, int> CountLiveObjects();

/// Logs the exception being handled as an error of `object`, which may be null. Call it inside a catch block.
void ReportException(const Object* object);

namespace Detail {
extern constinit thread_local ObjectId actingObject;
}  // namespace Detail

/// Makes an object the acting one, the object whose hook, callback or routine runs, while the scope lasts. Code of no
/// object leaves the acting one as it was, so that an unowned callback acts for whoever called it.
class ActingScope {
public:
    explicit ActingScope(ObjectId object) noexcept : previous_(Detail::actingObject) {
        if (object.IsSet()) Detail::actingObject = object;
    }
    explicit ActingScope(const Object* object) noexcept;
    ~ActingScope() { Detail::actingObject = previous_; }
    ActingScope(const ActingScope&) = delete;
    ActingScope& operator=(const ActingScope&) = delete;

private:
    ObjectId previous_;
};

/// The object on whose behalf the code now running on this thread acts; null outside of any, or once it is destroyed.
const Object* ActingObject();
/// " (asked by <the acting object>)", or empty when none acts: for an error that names who asked for what is missing.
std::string AskedByActing();

/// Runs `step`; an exception that leaves it is logged with `object`, and the result is then false.
template <class Step>
bool RunGuarded(const Object* object, Step&& step) {
    const ActingScope acting(object);
    try {
        step();
        return true;
    } catch (...) {
        ReportException(object);
        return false;
    }
}

namespace Detail {

/// One share in the ownership of an object, whatever its class.
class Owning {
public:
    Owning() = default;
    explicit Owning(const Object* object);
    Owning(const Owning& other);
    Owning(Owning&& other) noexcept;
    Owning& operator=(Owning other) noexcept;
    ~Owning();

    Object* Get() const { return object_; }

    /// Marks the span of `New`, in which a constructor may already hand out a `Ptr` to its object.
    struct Construction {
        Construction();
        ~Construction();
        void Adopt(Object* object);
    };

private:
    Object* object_ = nullptr;
};

/// The object behind a pointer to an `Object` class or to an interface that one implements.
template <class T>
const Object* ObjectOf(T* pointer) {
    if constexpr (std::is_convertible_v<T*, const Object*>) {
        return pointer;
    } else {
        if (!pointer) return nullptr;
        return &dynamic_cast<const Object&>(*pointer);
    }
}

template <class From, class To>
concept PointsTo = std::is_convertible_v<From*, To*>;

}  // namespace Detail

template <class T>
class Ref;

/// Owns an object. `T` is an `Object` class or an interface that one implements, and may be incomplete.
template <class T>
class Ptr {
public:
    Ptr() = default;
    Ptr(std::nullptr_t) {}
    Ptr(T* pointer) : pointer_(pointer), share_(Detail::ObjectOf(pointer)) {}
    template <Detail::PointsTo<T> U>
    Ptr(const Ptr<U>& other) : pointer_(other.Get()), share_(other.GetObject()) {}
    template <Detail::PointsTo<T> U>
    Ptr(const Ref<U>& other) : pointer_(other.Get()), share_(other.Identity().Resolve()) {}

    T* Get() const { return share_.Get() ? pointer_ : nullptr; }
    Object* GetObject() const { return share_.Get(); }
    explicit operator bool() const { return share_.Get() != nullptr; }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        if (!share_.Get()) Detail::ThrowEmptyHandle(false);
        return pointer_;
    }

    /// Empty when the object is no `U`.
    template <class U>
    Ptr<U> As() const {
        return dynamic_cast<U*>(GetObject());
    }
    template <class U>
    bool Is() const {
        return dynamic_cast<U*>(GetObject()) != nullptr;
    }

    template <class U>
    bool operator==(const Ptr<U>& other) const {
        return GetObject() == other.GetObject();
    }
    bool operator==(const T* pointer) const { return Get() == pointer; }

private:
    T* pointer_ = nullptr;
    Detail::Owning share_;
};

/// Observes an object: false once it is destroyed. `T` is as for `Ptr`.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* pointer) : pointer_(pointer), id_(pointer ? Detail::ObjectOf(pointer)->Identity() : ObjectId()) {}
    template <Detail::PointsTo<T> U>
    Ref(U& object) : Ref(&object) {}
    template <Detail::PointsTo<T> U>
    Ref(const Ptr<U>& other) : pointer_(other.Get()), id_(other ? other.GetObject()->Identity() : ObjectId()) {}
    template <Detail::PointsTo<T> U>
    Ref(const Ref<U>& other) : pointer_(other.Get()), id_(other.Identity()) {}

    T* Get() const { return id_.IsAlive() ? pointer_ : nullptr; }
    Object* GetObject() const { return id_.Resolve(); }
    ObjectId Identity() const { return id_; }
    explicit operator bool() const { return id_.IsAlive(); }
    /// True also when the object has been destroyed since.
    bool WasSet() const { return id_.IsSet(); }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        if (!id_.IsAlive()) Detail::ThrowEmptyHandle(id_.IsSet());
        return pointer_;
    }

    /// Empty when the object is no `U`.
    template <class U>
    Ref<U> As() const {
        return dynamic_cast<U*>(GetObject());
    }
    template <class U>
    bool Is() const {
        return dynamic_cast<U*>(GetObject()) != nullptr;
    }

    /// Two handles to one object stay equal after it is destroyed.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return id_ == other.Identity();
    }
    template <class U>
    bool operator==(const Ptr<U>& other) const {
        return *this == Ref<U>(other);
    }
    bool operator==(const T* pointer) const { return Get() == pointer; }

private:
    T* pointer_ = nullptr;
    ObjectId id_;
};

template <class T>
Ptr(T*) -> Ptr<T>;
template <class T>
Ref(T*) -> Ref<T>;

/// Takes over an object that `create` makes with `new`: for a class whose constructor only the caller can reach.
template <class Create>
auto NewWith(Create create) {
    Detail::Owning::Construction construction;
    auto* object = create();
    construction.Adopt(object);
    return Ptr(object);
}

template <class T, class... Arguments>
Ptr<T> New(Arguments&&... arguments) {
    Detail::Owning::Construction construction;
    T* object = new T(std::forward<Arguments>(arguments)...);
    construction.Adopt(object);
    return object;
}

}  // namespace Engine

template <>
struct std::hash<Engine::ObjectId> {
    size_t operator()(Engine::ObjectId id) const { return size_t{id.generation} << 32 | id.slot; }
};

template <class T>
struct std::hash<Engine::Ref<T>> {
    size_t operator()(const Engine::Ref<T>& ref) const { return hash<Engine::ObjectId>()(ref.Identity()); }
};

template <class T>
struct std::hash<Engine::Ptr<T>> {
    size_t operator()(const Engine::Ptr<T>& ptr) const { return hash<const void*>()(ptr.GetObject()); }
};
