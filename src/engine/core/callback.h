#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "engine/core/object.h"

namespace Engine {

namespace Detail {

/// Tells one function from another; all zero means "this very closure".
using FunctionKey = std::array<uintptr_t, 2>;

/// The callable that the copies of one callback share.
struct CallTarget {
    virtual ~CallTarget() = default;

    int shareCount = 1;
};

template <class R, class... Parameters>
struct Invoker : CallTarget {
    virtual R Invoke(Parameters... arguments) = 0;
};

template <class Function, class R, class... Parameters>
struct FunctionInvoker final : Invoker<R, Parameters...> {
    explicit FunctionInvoker(Function&& function) : function(std::move(function)) {}

    R Invoke(Parameters... arguments) override {
        return static_cast<R>(function(static_cast<Parameters&&>(arguments)...));
    }

    Function function;
};

template <class Method>
struct SignatureOf;
template <class R, class Class, class... Parameters>
struct SignatureOf<R (Class::*)(Parameters...)> {
    using Type = R(Parameters...);
};
template <class R, class Class, class... Parameters>
struct SignatureOf<R (Class::*)(Parameters...) const> {
    using Type = R(Parameters...);
};

template <class Closure>
using ClosureSignature = typename SignatureOf<decltype(&Closure::operator())>::Type;

template <class Function, class R, class... Parameters>
concept CallableAs = std::is_invocable_r_v<R, Function&, Parameters...>;

template <class Function>
concept CapturesNothing = std::is_empty_v<Function> || std::is_function_v<std::remove_pointer_t<Function>>;

template <class Function>
FunctionKey KeyOf(Function function) {
    if constexpr (std::is_member_function_pointer_v<Function>) {
        return std::bit_cast<FunctionKey>(function);
    } else if constexpr (std::is_pointer_v<Function>) {
        return {reinterpret_cast<uintptr_t>(function), 0};
    } else {
        static char oneForEachType;
        return {reinterpret_cast<uintptr_t>(&oneForEachType), 0};
    }
}

}  // namespace Detail

/// What all callbacks share, whatever their signature.
class CallbackBase {
public:
    CallbackBase() = default;
    CallbackBase(const CallbackBase& other);
    CallbackBase(CallbackBase&& other) noexcept;
    CallbackBase& operator=(CallbackBase other) noexcept;
    ~CallbackBase();

    /// False when empty, and once the owner is destroyed.
    explicit operator bool() const { return target_ && (!owner_.IsSet() || owner_.IsAlive()); }
    const Object* Owner() const { return owner_.Resolve(); }

    /// Equal when bound to the same object and function. A closure equals only its own copies.
    bool operator==(const CallbackBase& other) const;

protected:
    CallbackBase(ObjectId owner, Detail::FunctionKey key, Detail::CallTarget* target);

    template <class Signature>
    friend class Callback;

private:
    Detail::CallTarget* target_ = nullptr;
    ObjectId owner_;
    Detail::FunctionKey key_{};
};

template <class Signature>
class Callback;

/// A function that names its owner and is skipped once the owner is dead. Make one with `Bind` or `Unowned`; a plain
/// function or a lambda that captures nothing converts by itself.
template <class R, class... Parameters>
class Callback<R(Parameters...)> : public CallbackBase {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    template <Detail::CapturesNothing Function>
        requires Detail::CallableAs<Function, R, Parameters...>
    Callback(Function function) : Callback(ObjectId(), Detail::KeyOf(function), function) {}

    /// From a callback whose signature fits; the two stay equal.
    template <class Other>
        requires Detail::CallableAs<Callback<Other>, R, Parameters...>
    Callback(const Callback<Other>& other) {
        if (other.target_) *this = Callback(other.owner_, other.key_, other);
    }

    template <class Function>
    Callback(ObjectId owner, Detail::FunctionKey key, Function function)
        : CallbackBase(owner, key, new Detail::FunctionInvoker<Function, R, Parameters...>(std::move(function))) {}

    /// Does nothing, and gives the default result, when the callback is false. An exception reaches the caller.
    R operator()(Parameters... arguments) const { return Call(*this, static_cast<Parameters&&>(arguments)...); }

    /// Calls a callback of exactly this signature that was stored as its base.
    static R Call(const CallbackBase& callback, Parameters... arguments) {
        if (!callback) return R();

        // The call may replace or destroy the callback itself, so it runs from a copy.
        const CallbackBase running = callback;  // NOLINT(performance-unnecessary-copy-initialization)
        const ActingScope acting(running.owner_);
        auto* invoker = static_cast<Detail::Invoker<R, Parameters...>*>(running.target_);
        return invoker->Invoke(static_cast<Parameters&&>(arguments)...);
    }
};

using Action = Callback<void()>;
using Predicate = Callback<bool()>;

/// Binds a method, or a lambda with typed parameters, to its owner: a pointer, `Ptr` or `Ref` to an object.
template <class Owner, class Function>
auto Bind(const Owner& owner, Function function) {
    auto* self = &*owner;
    const ObjectId id = Detail::ObjectOf(self)->Identity();
    if constexpr (std::is_member_function_pointer_v<Function>) {
        return Callback<typename Detail::SignatureOf<Function>::Type>(
            id, Detail::KeyOf(function), [self, function]<class... Arguments>(Arguments&&... arguments) {
                return (self->*function)(static_cast<Arguments&&>(arguments)...);
            });
    } else {
        return Callback<Detail::ClosureSignature<Function>>(id, {}, std::move(function));
    }
}

/// A capturing lambda with no owner. It always runs, so it must capture only values and handles.
template <class Function>
Callback<Detail::ClosureSignature<Function>> Unowned(Function function) {
    return {ObjectId(), {}, std::move(function)};
}

}  // namespace Engine
