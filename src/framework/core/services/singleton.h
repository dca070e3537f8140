#pragma once

#include <atomic>

#include "framework/core/services/async_process.h"

namespace Torvex {

class ISingleton {
public:
    /// Called once, when the instance has been made or found. `Instance()` already answers.
    virtual void OnSingletonInit() {}
    /// Called by `Dispose`, possibly more than once.
    virtual void OnSingletonDispose() {}

protected:
    ~ISingleton() = default;
};

/// Keeps the one instance of a service for the rest of the run.
class SingletonSlot {
public:
    /// After the first use this takes no lock, and may be called from any thread.
    ISingleton& Get(Ptr<ISingleton> (*create)()) {
        ISingleton* const instance = ready_.load(std::memory_order_acquire);
        return instance ? *instance : Fill(create);
    }
    bool IsFilled() const { return stored_ != nullptr; }
    void Forget();
    /// Forgets the instance of every slot, so that each service is made anew on its next use, as in a new process.
    /// None of them is told, and each dies with its last owner; what it bound to its callbacks goes with it.
    static void ForgetAll();

private:
    ISingleton& Fill(Ptr<ISingleton> (*create)());

    /// Set before `OnSingletonInit`; `ready_` follows after it.
    ISingleton* stored_ = nullptr;
    std::atomic<ISingleton*> ready_ = nullptr;
};

/// What all plain services share.
class SingletonBase : public Object, public ISingleton {
public:
    /// The default leaves the process as it is, so a service with nothing to set up completes it itself.
    virtual Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) { return process; }
    /// A second start-up pass, for the services that need one.
    virtual Ptr<AsyncProcess> InitFinally(Ptr<AsyncProcess> process) { return process; }
    /// The instance stays in place.
    virtual void Dispose() { OnSingletonDispose(); }

    bool isInited = false;
};

/// A process-wide service, made on first use: `class ItemSystem : public Singleton<ItemSystem>`.
template <class T>
class Singleton : public SingletonBase {
public:
    static T& Instance() {
        return static_cast<T&>(slot_.Get([]() -> Ptr<ISingleton> { return New<T>(); }));
    }

private:
    static constinit inline SingletonSlot slot_;
};

/// Makes services that keep their constructor private and name this class their friend.
class SingletonCreator {
public:
    template <class T>
    static Ptr<T> CreateSingleton() {
        const Ptr<T> instance = Construct<T>();
        instance->OnSingletonInit();
        return instance;
    }

private:
    template <class T>
    friend class SingletonProperty;

    template <class T>
    static Ptr<T> Construct() {
        static_assert(!std::is_default_constructible_v<T>, "Non-Public Constructor() not found! in this class");
        return NewWith([] { return new T; });
    }
};

/// The instance of a service that SingletonCreator makes.
template <class T>
class SingletonProperty {
public:
    static T& Instance() {
        return static_cast<T&>(slot_.Get([]() -> Ptr<ISingleton> { return SingletonCreator::Construct<T>(); }));
    }
    /// Forgets the instance without telling it; the next use makes another.
    static void Dispose() { slot_.Forget(); }

private:
    static constinit inline SingletonSlot slot_;
};

}  // namespace Torvex
