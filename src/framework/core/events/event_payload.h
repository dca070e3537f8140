#pragma once

// How the values of a send meet the parameters of a listener, for both event centres.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/callback.h"
#include "framework/core/types/enum_cacher.h"

namespace Torvex {

/// A channel or an event: a text, or an enumeration value that stands for its name.
class EventKey {
public:
    EventKey(const char* text) : text_(text) {}
    EventKey(std::string_view text) : text_(text) {}
    EventKey(const std::string& text) : text_(text) {}
    template <class Enum>
        requires std::is_enum_v<Enum>
    EventKey(Enum value) : name_(EnumCacher::ToCacheString(value)), text_(name_) {}
    EventKey(const EventKey&) = delete;

    std::string_view Text() const { return text_; }

private:
    std::string name_;
    std::string_view text_;
};

namespace Events {

/// The class that T points to, when it is a Ptr, a Ref or a plain pointer to a class with virtual functions.
template <class T>
struct Pointee {};
template <class T>
struct Pointee<Ptr<T>> : std::type_identity<T> {};
template <class T>
struct Pointee<Ref<T>> : std::type_identity<T> {};
template <class T>
    requires std::is_polymorphic_v<T>
struct Pointee<T*> : std::type_identity<T> {};

template <class T>
concept ObjectHandle = requires { typename Pointee<T>::type; };
template <class T>
concept AnyText = std::is_convertible_v<const T&, std::string_view> && !std::is_null_pointer_v<T>;

/// A view of one value of a send.
struct Payload {
    enum class Kind { Plain, Text, Handle };

    template <class T>
    static Payload Of(const T& value) {
        Payload payload{&typeid(T), static_cast<const void*>(&value)};
        if constexpr (AnyText<T>) {
            payload.kind = Kind::Text;
            payload.text = value;
        } else if constexpr (std::is_null_pointer_v<T>) {
            payload.kind = Kind::Handle;
        } else if constexpr (ObjectHandle<T> && std::is_pointer_v<T>) {
            payload.object = const_cast<Object*>(dynamic_cast<const Object*>(value));
            if (payload.object || !value) payload.kind = Kind::Handle;
        } else if constexpr (ObjectHandle<T>) {
            payload.kind = Kind::Handle;
            payload.object = value.GetObject();
        }
        return payload;
    }

    template <class T>
    bool Fits() const {
        if constexpr (AnyText<T>) return kind == Kind::Text;
        if (*type == typeid(T)) return true;
        if constexpr (ObjectHandle<T>) return kind == Kind::Handle && (!object || Cast<T>());
        return false;
    }

    template <class T>
    auto* Cast() const {
        return dynamic_cast<typename Pointee<T>::type*>(object);
    }

    const std::type_info* type;
    const void* value;
    Kind kind = Kind::Plain;
    std::string_view text;
    Object* object = nullptr;
};

using Payloads = std::span<const Payload>;

/// A payload as the T that a listener asks for; converted only when it was sent as something else.
template <class T>
class Argument {
public:
    explicit Argument(const Payload& payload) : value_(static_cast<const T*>(payload.value)) {}
    const T& Get() const { return *value_; }

private:
    const T* value_;
};

template <class T>
    requires ObjectHandle<T> || AnyText<T>
class Argument<T> {
public:
    explicit Argument(const Payload& payload) {
        if (*payload.type == typeid(T)) {
            value_ = static_cast<const T*>(payload.value);
        } else if constexpr (AnyText<T>) {
            converted_ = T(payload.text);
        } else {
            converted_ = payload.Cast<T>();
        }
    }
    const T& Get() const { return value_ ? *value_ : converted_; }

private:
    const T* value_ = nullptr;
    T converted_{};
};

/// All texts count as one type of parameter, and so do all handles to one class.
template <class T>
struct Canonical : std::conditional<AnyText<T>, std::string, T> {};
template <ObjectHandle T>
struct Canonical<T> : std::type_identity<std::remove_const_t<typename Pointee<T>::type>*> {};

/// What a listener takes.
struct Signature {
    const std::type_info* type;
    bool (*accepts)(Payloads payloads);

    bool operator==(const Signature& other) const { return *type == *other.type; }
};

template <class... Parameters>
bool Accepts(Payloads payloads) {
    [[maybe_unused]] const Payload* payload = payloads.data();
    return payloads.size() == sizeof...(Parameters) && (payload++->Fits<Parameters>() && ...);
}

template <class... Parameters>
Signature SignatureOf() {
    return {&typeid(void(typename Canonical<std::decay_t<Parameters>>::type...)), Accepts<std::decay_t<Parameters>...>};
}

/// Calls `function` with payloads that its signature has accepted.
template <class... Parameters, class Function>
void Deliver(const Function& function, Payloads payloads) {
    [&]<std::size_t... kIndex>(std::index_sequence<kIndex...>) {
        function(Argument<std::decay_t<Parameters>>(payloads[kIndex]).Get()...);
    }(std::index_sequence_for<Parameters...>());
}

[[noreturn]] void ThrowAddConflict(std::string_view type, std::string_view id, const Signature& stored,
                                   const Signature& refused);

}  // namespace Events
}  // namespace Torvex
