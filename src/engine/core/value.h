#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/base/math.h"
#include "engine/core/enumeration.h"
#include "engine/core/object.h"

namespace Engine {

class Value;

/// The arguments of an untyped interface.
using Args = std::vector<Value>;

namespace Detail {

template <class T>
struct Boxed final : Object {
    explicit Boxed(const T& content) : content(content) {}
    T content;
};

template <class T, template <class...> class Template>
inline constexpr bool kIsInstanceOf = false;
template <template <class...> class Template, class... Arguments>
inline constexpr bool kIsInstanceOf<Template<Arguments...>, Template> = true;

template <class T>
concept Handle = kIsInstanceOf<T, Ptr> || kIsInstanceOf<T, Ref>;

template <Handle H>
using Pointee = std::remove_pointer_t<decltype(std::declval<H>().Get())>;

}  // namespace Detail

/// The untyped value, for interfaces that are untyped and for nothing else.
class Value {
public:
    enum class Kind { Null, Bool, Int, Long, Float, Double, Text, Enum, DateTime, Vector2, Vector3, Object, List };

    Value();
    Value(std::nullptr_t);
    Value(bool value);
    Value(int value);
    Value(unsigned value);
    Value(int64_t value);
    Value(uint64_t value);
    Value(float value);
    Value(double value);
    Value(const char* text);
    Value(std::string_view text);
    Value(std::string text);
    Value(EnumValue value);
    Value(DateTime value);
    Value(Vector2 value);
    Value(Vector3 value);
    Value(Args list);
    template <NamedEnum E>
    Value(E member) : Value(EnumValue(member)) {}
    /// Shares in the object's ownership.
    template <class T>
    Value(T* object) : Value(OfObject(Detail::ObjectOf(object))) {}
    template <Detail::Handle H>
    Value(const H& handle) : Value(OfObject(handle.GetObject())) {}
    template <class T>
    Value(const std::vector<T>& list) : Value(Args(list.begin(), list.end())) {}

    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(Value other) noexcept;
    ~Value();

    /// Carries a copy of any other type, such as a callback or a plain struct; `As<T>()` gives it back.
    template <class T>
    static Value Box(const T& content) {
        return New<Detail::Boxed<T>>(content);
    }

    Kind GetKind() const { return static_cast<Kind>(storage_.index()); }
    bool IsNull() const { return GetKind() == Kind::Null; }

    /// Whether it holds exactly a `T`; for a `Ptr` or `Ref`, an object of that class.
    template <class T>
    bool Is() const;

    /// Throws unless it holds a `T`, except that: a number becomes a wider or floating one; whole numbers and
    /// enumerations become each other; null becomes the empty text or list; and a `Ptr` or `Ref` is empty for
    /// anything but an object of its class.
    template <class T>
    T As() const;

    /// Empty for null; "True" and "False"; the shortest text of a number; the name of an enumeration's member.
    std::string ToString() const;

    /// Of the same kind and equal; objects by identity.
    bool operator==(const Value& other) const;

private:
    using Storage = std::variant<std::monostate, bool, int, int64_t, float, double, std::string, EnumValue, DateTime,
                                 Vector2, Vector3, Ptr<Object>, Args>;

    template <class T>
    static constexpr std::optional<Kind> KindFor();
    static Value OfObject(const Object* object);

    Object* HeldObject() const;
    const EnumType* HeldEnumType() const;
    [[noreturn]] void ThrowIsNo(std::string_view wanted) const;

    /// Defined for the types that have a kind of their own.
    template <class T>
    T Convert() const;

    Storage storage_;
};

template <class T>
constexpr std::optional<Value::Kind> Value::KindFor() {
    if constexpr (std::is_same_v<T, bool>) return Kind::Bool;
    if constexpr (std::is_same_v<T, int>) return Kind::Int;
    if constexpr (std::is_same_v<T, int64_t>) return Kind::Long;
    if constexpr (std::is_same_v<T, float>) return Kind::Float;
    if constexpr (std::is_same_v<T, double>) return Kind::Double;
    if constexpr (std::is_same_v<T, std::string>) return Kind::Text;
    if constexpr (std::is_same_v<T, EnumValue>) return Kind::Enum;
    if constexpr (std::is_same_v<T, DateTime>) return Kind::DateTime;
    if constexpr (std::is_same_v<T, Vector2>) return Kind::Vector2;
    if constexpr (std::is_same_v<T, Vector3>) return Kind::Vector3;
    if constexpr (std::is_same_v<T, Args>) return Kind::List;
    return std::nullopt;
}

template <class T>
bool Value::Is() const {
    if constexpr (constexpr std::optional<Kind> kind = KindFor<T>(); kind) {
        return GetKind() == *kind;
    } else if constexpr (NamedEnum<T>) {
        return HeldEnumType() == &EnumTypeOf<T>();
    } else if constexpr (Detail::Handle<T>) {
        return dynamic_cast<Detail::Pointee<T>*>(HeldObject()) != nullptr;
    } else if constexpr (Detail::kIsInstanceOf<T, std::vector>) {
        return GetKind() == Kind::List;
    } else {
        return dynamic_cast<Detail::Boxed<T>*>(HeldObject()) != nullptr;
    }
}

template <class T>
T Value::As() const {
    if constexpr (std::is_same_v<T, Value>) {
        return *this;
    } else if constexpr (KindFor<T>().has_value()) {
        return Convert<T>();
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<T>(Convert<int>());
    } else if constexpr (Detail::Handle<T>) {
        return dynamic_cast<Detail::Pointee<T>*>(HeldObject());
    } else if constexpr (Detail::kIsInstanceOf<T, std::vector>) {
        T list;
        for (const Value& element : Convert<Args>()) {
            list.push_back(element.As<typename T::value_type>());
        }
        return list;
    } else {
        const auto* boxed = dynamic_cast<Detail::Boxed<T>*>(HeldObject());
        if (!boxed) ThrowIsNo("boxed value of that type");
        return boxed->content;
    }
}

}  // namespace Engine
