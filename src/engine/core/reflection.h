/*
 * Registers classes by static initialization: every declaring macro defines a constant whose
 * initializer fills a `TypeDeclaration`. `Declare` runs the generated `DeclareFields`, which hands
 * each named member to `DeclareField` with its name, description and offset. The description comes
 * from `DescribeField`, which picks a kind from the member's C++ type and adds lambdas that work
 * on a bare address. Containers and optionals point to the description of their element, so nested
 * types are walked link by link. Constructors and methods are wrapped to take `Args`, which
 * `Apply` converts to the real parameters.
 */
#pragma once

// The macros that declare a class to the program. They go into the class's source file, inside its namespace.

#include <bit>
#include <cstring>
#include <optional>
#include <utility>

#include "engine/core/type.h"

/// Declares an `Object` class with its fields, for creation by name, JSON, SQL, templates and copies:
/// `TORVEX_TYPE(PlayerGuideData, SQLData, guideId);`. The fields of declared bases are inherited, not repeated.
#define TORVEX_TYPE(Class, Base, ...)                                                 \
    static_assert(std::is_base_of_v<Base, Class>, #Class " must derive from " #Base); \
    TORVEX_STRUCT(Class, __VA_ARGS__)

/// The same for a plain struct that is held by value.
#define TORVEX_STRUCT(Class, ...)                                 \
    void DeclareFields(Class*, ::Engine::TypeDeclaration& type) { \
        using Self [[maybe_unused]] = Class;                      \
        TORVEX_DETAIL_EACH(TORVEX_DETAIL_FIELD, __VA_ARGS__)      \
    }                                                             \
    TORVEX_DETAIL_AT_START(::Engine::Detail::Declare<Class>(DeclareFields))

/// Lets `Type::Create` use a constructor with these parameters. Constructors are told apart by their count.
#define TORVEX_CONSTRUCTOR(Class, ...) \
    TORVEX_DETAIL_AT_START(::Engine::Detail::DeclareConstructor<Class, __VA_ARGS__>())

/// Lets these public methods be called by name.
#define TORVEX_METHODS(Class, ...)                            \
    TORVEX_DETAIL_AT_START([] {                               \
        using Self = Class;                                   \
        ::Engine::TypeDeclaration type(typeid(Self));         \
        TORVEX_DETAIL_EACH(TORVEX_DETAIL_METHOD, __VA_ARGS__) \
    }())

// Both template arguments are spelled out because `&Self::name` has the base's pointer type when
// the member is inherited; nothing is deduced, so it can convert to a member pointer of `Self`.
#define TORVEX_DETAIL_FIELD(name) ::Engine::Detail::DeclareField<Self, decltype(Self::name)>(type, #name, &Self::name);
#define TORVEX_DETAIL_METHOD(name) type.AddMethod(#name, ::Engine::Detail::MethodOf<Self>(&Self::name));

// The comma runs the expression for its effect, even a void one, and yields `true`. `__COUNTER__`
// gives each constant its own name, so one source file can hold many declarations.
#define TORVEX_DETAIL_AT_START(...) \
    [[maybe_unused]] static const bool TORVEX_DETAIL_JOIN(kDeclared, __COUNTER__) = (__VA_ARGS__, true)
// `##` pastes its operands unexpanded, so this extra step is needed to turn `__COUNTER__` into a
// number first.
#define TORVEX_DETAIL_JOIN(a, b) TORVEX_DETAIL_JOIN_NOW(a, b)
#define TORVEX_DETAIL_JOIN_NOW(a, b) a##b

// Applies a macro to each argument. Every rescan consumes one more, and there are over 300 rescans.
#define TORVEX_DETAIL_EACH(macro, ...) __VA_OPT__(TORVEX_DETAIL_SCAN4(TORVEX_DETAIL_NEXT(macro, __VA_ARGS__)))
// A macro is not expanded inside its own expansion, so the next round is left as
// `TORVEX_DETAIL_AGAIN` beside a `()` that appears too late to call it. For a, b, c the first scan
// gives `macro(a)` and a deferred call with b, c; the next scan gives `macro(b)`, and so on.
#define TORVEX_DETAIL_NEXT(macro, first, ...) \
    macro(first) __VA_OPT__(TORVEX_DETAIL_AGAIN TORVEX_DETAIL_CALL(macro, __VA_ARGS__))
#define TORVEX_DETAIL_CALL ()
#define TORVEX_DETAIL_AGAIN() TORVEX_DETAIL_NEXT
// Each level nests four calls of the one below: 1 + 4 + 16 + 64 + 256 = 341 expansions. A list too
// long for them leaves macro names in the code, which then does not compile.
#define TORVEX_DETAIL_SCAN4(...) \
    TORVEX_DETAIL_SCAN3(TORVEX_DETAIL_SCAN3(TORVEX_DETAIL_SCAN3(TORVEX_DETAIL_SCAN3(__VA_ARGS__))))
#define TORVEX_DETAIL_SCAN3(...) \
    TORVEX_DETAIL_SCAN2(TORVEX_DETAIL_SCAN2(TORVEX_DETAIL_SCAN2(TORVEX_DETAIL_SCAN2(__VA_ARGS__))))
#define TORVEX_DETAIL_SCAN2(...) \
    TORVEX_DETAIL_SCAN1(TORVEX_DETAIL_SCAN1(TORVEX_DETAIL_SCAN1(TORVEX_DETAIL_SCAN1(__VA_ARGS__))))
#define TORVEX_DETAIL_SCAN1(...) \
    TORVEX_DETAIL_SCAN0(TORVEX_DETAIL_SCAN0(TORVEX_DETAIL_SCAN0(TORVEX_DETAIL_SCAN0(__VA_ARGS__))))
#define TORVEX_DETAIL_SCAN0(...) __VA_ARGS__

namespace Engine {
namespace Detail {

template <class T>
concept Textual = requires(T value, std::string_view text) {
    { T::Parse(text) } -> std::same_as<std::optional<T>>;
    value.ToString();
};

template <class T>
concept MapLike = requires { typename T::mapped_type; };

// A container that cannot append, such as `std::array` or `std::set`, fails this test and is taken
// for a `Struct`.
template <class T>
concept ListLike = requires(T list) { list.emplace_back(); };

// The type is not checked: `address` must point to a real `T`. Casting `const` away lets one
// helper serve readers and writers.
template <class T>
T& Stored(const void* address) {
    return *static_cast<T*>(const_cast<void*>(address));
}

// Declared ahead because the descriptions are recursive: a `std::vector<std::optional<int>>` leads
// from List to Optional to Int through `kFieldTypeOf`.
template <class T>
constexpr FieldType DescribeField();

}  // namespace Detail

/// The description of any type that a field may have.
template <class T>
inline constexpr FieldType kFieldTypeOf = Detail::DescribeField<T>();

namespace Detail {

// The first match wins, and what matches nothing becomes `Struct`; `unsigned` ends there too, and
// `DescribeField` then refuses it. The enumerators hide types and concepts of the same name, hence
// `Engine::DateTime` and `Detail::Textual`.
template <class T>
constexpr FieldType::Kind FieldKindOf() {
    using enum FieldType::Kind;
    if constexpr (std::is_same_v<T, bool>)
        return Bool;
    else if constexpr (std::is_same_v<T, int>)
        return Int;
    else if constexpr (std::is_same_v<T, int64_t>)
        return Long;
    else if constexpr (std::is_same_v<T, float>)
        return Float;
    else if constexpr (std::is_same_v<T, double>)
        return Double;
    else if constexpr (std::is_same_v<T, std::string>)
        return Text;
    else if constexpr (NamedEnum<T>)
        return Enum;
    else if constexpr (std::is_same_v<T, Engine::DateTime>)
        return DateTime;
    else if constexpr (std::is_same_v<T, Engine::Vector2>)
        return Vector2;
    else if constexpr (std::is_same_v<T, Engine::Vector3>)
        return Vector3;
    else if constexpr (std::is_same_v<T, Engine::Vector4>)
        return Vector4;
    else if constexpr (std::is_same_v<T, Value>)
        return Any;
    else if constexpr (kIsInstanceOf<T, Ptr>)
        return Owned;
    else if constexpr (kIsInstanceOf<T, Ref>)
        return Link;
    else if constexpr (kIsInstanceOf<T, std::optional>)
        return Optional;
    else if constexpr (Detail::Textual<T>)
        return Textual;
    else if constexpr (MapLike<T>)
        return Map;
    else if constexpr (ListLike<T>)
        return List;
    else
        return Struct;
}

template <class T>
constexpr void DescribeHandle(FieldType& type) {
    type.target = TypeOf<Pointee<T>>;
    type.getObject = [](const void* address) { return Stored<T>(address).GetObject(); };
    type.setObject = [](void* address, Object* object) {
        // An object of the wrong class casts to null, so the old target is lost even though the
        // result is false.
        Stored<T>(address) = dynamic_cast<Pointee<T>*>(object);
        return Stored<T>(address).GetObject() == object;
    };
}

template <class T>
constexpr void DescribeOptional(FieldType& type) {
    type.element = &kFieldTypeOf<typename T::value_type>;
    type.clear = [](void* address) { Stored<T>(address).reset(); };
    // Replaces any present value with a default one, whose address the caller fills in.
    type.add = [](void* address, const void*) -> void* { return &Stored<T>(address).emplace(); };
    type.forEach = [](const void* address, const FieldType::Visitor& visit) {
        if (Stored<T>(address)) visit({}, &*Stored<T>(address));
    };
}

template <class T>
constexpr void DescribeList(FieldType& type) {
    static_assert(!std::is_same_v<T, std::vector<bool>>, "its elements have no address: use std::deque<bool>");
    type.element = &kFieldTypeOf<typename T::value_type>;
    type.clear = [](void* address) { Stored<T>(address).clear(); };
    // A vector may move its elements when it grows, so fill this one before adding the next.
    type.add = [](void* address, const void*) -> void* { return &Stored<T>(address).emplace_back(); };
    type.forEach = [](const void* address, const FieldType::Visitor& visit) {
        for (auto& element : Stored<T>(address)) {
            visit({}, &element);
        }
    };
}

template <class T>
constexpr void DescribeMap(FieldType& type) {
    using Key = typename T::key_type;
    static_assert(std::is_same_v<Key, std::string> || std::is_integral_v<Key> || NamedEnum<Key>);
    // An integer key must also be a type that `FieldKindOf` lists: `short` passes the assertion
    // above but has no description.
    type.key = &kFieldTypeOf<Key>;
    type.element = &kFieldTypeOf<typename T::mapped_type>;
    type.clear = [](void* address) { Stored<T>(address).clear(); };
    // A key that is already present gives its existing element, with its old value.
    type.add = [](void* address, const void* key) -> void* { return &Stored<T>(address)[Stored<Key>(key)]; };
    type.forEach = [](const void* address, const FieldType::Visitor& visit) {
        for (auto& [key, element] : Stored<T>(address)) {
            visit(key, &element);
        }
    };
}

template <class T>
constexpr FieldType DescribeField() {
    using Kind = FieldType::Kind;
    constexpr Kind kind = FieldKindOf<T>();

    FieldType type{.kind = kind};
    // Compiled for every kind, so each field type must be copy-assignable.
    type.assign = [](void* to, const void* from) { Stored<T>(to) = Stored<T>(from); };
    if constexpr (kind == Kind::Enum) {
        type.enumType = EnumTypeOf<T>;
    } else if constexpr (kind == Kind::Textual) {
        type.toText = [](const void* address) -> std::string { return Stored<T>(address).ToString(); };
        type.fromText = [](void* address, std::string_view text) {
            const std::optional<T> parsed = T::Parse(text);
            // Text that does not parse leaves the old value in place.
            if (parsed) Stored<T>(address) = *parsed;
            return parsed.has_value();
        };
    } else if constexpr (kind == Kind::Struct) {
        static_assert(std::is_class_v<T>, "a field cannot have this type; an enumeration needs TORVEX_ENUM");
        type.target = TypeOf<T>;
        type.instance = [](void* address) -> void* {
            // Field offsets of an `Object` class count from its `Object` part, so that part's
            // address is returned, not the start of the struct.
            if constexpr (std::is_base_of_v<Object, T>) return static_cast<Object*>(&Stored<T>(address));
            return address;
        };
    } else if constexpr (kind == Kind::Owned || kind == Kind::Link) {
        DescribeHandle<T>(type);
    } else if constexpr (kind == Kind::Optional) {
        DescribeOptional<T>(type);
    } else if constexpr (kind == Kind::List) {
        DescribeList<T>(type);
    } else if constexpr (kind == Kind::Map) {
        DescribeMap<T>(type);
    }
    return type;
}

/// Where a class's `Object` lies within it. A pointer to a data member is the member's offset, and converting it to a
/// derived class adds the offset of the base.
template <class Class>
ptrdiff_t ObjectOffset() {
    if constexpr (std::is_base_of_v<Object, Class>) {
        // Needs an ABI where a member pointer is a plain `ptrdiff_t` offset and null is -1, so
        // that zero still converts as a real offset. `Object` must not be a virtual base, or the
        // conversion does not compile.
        const char Class::* first = std::bit_cast<const char Object::*>(ptrdiff_t{0});
        return std::bit_cast<ptrdiff_t>(first);
    }
    return 0;
}

template <class Class, class Member>
void DeclareField(TypeDeclaration& type, const char* name, Member Class::* member) {
    ptrdiff_t offset;
    std::memcpy(&offset, &member, sizeof offset);
    // With the member at 40 and `Object` at 16, the stored offset is 24. It is negative for a
    // member that lies before `Object`.
    type.AddField(name, kFieldTypeOf<Member>, offset - ObjectOffset<Class>());
}

template <class Class>
void Declare(void (*declareFields)(Class*, TypeDeclaration&)) {
    TypeDeclaration type(typeid(Class));
    // The null pointer is never read. Its type tells apart the `DeclareFields` overloads that
    // share a namespace.
    declareFields(nullptr, type);
    // An abstract class, or one without a usable default constructor, is still declared but gets
    // no default creation.
    if constexpr (std::is_base_of_v<Object, Class> && requires { new Class(); }) {
        type.AddDefaultConstructor([] { return NewWith<Object* (*)()>([]() -> Object* { return new Class(); }); });
    }
}

// Argument i is read as parameter i without its reference and const: `const std::string&` asks for
// `std::string`. Surplus arguments are ignored, and the conversions have no fixed order.
template <class... Parameters, class Function>
decltype(auto) Apply(Function function, const Args& arguments) {
    return [&]<size_t... kIndex>(std::index_sequence<kIndex...>) -> decltype(auto) {
        return function(arguments.at(kIndex).As<std::remove_cvref_t<Parameters>>()...);
    }(std::index_sequence_for<Parameters...>());
}

template <class Class, class... Parameters>
void DeclareConstructor() {
    // Parameters `int, float` register under the count 2, so a second constructor with two
    // parameters would share that count.
    TypeDeclaration(typeid(Class)).AddConstructor(sizeof...(Parameters), [](const Args& arguments) {
        return Apply<Parameters...>([](Parameters... values) -> Ptr<Object> { return New<Class>(values...); },
                                    arguments);
    });
}

template <class Class, class R, class... Parameters, class Method>
Type::Method WrapMethod(Method method) {
    return [method](Object& object, const Args& arguments) -> Value {
        // The cast is unchecked, so `object` must really be a `Class`. The lambda returns by
        // value, so a method's reference result is copied.
        const auto call = [&](Parameters... values) { return (static_cast<Class&>(object).*method)(values...); };
        if constexpr (std::is_convertible_v<R, Value>) {
            return Apply<Parameters...>(call, arguments);
        } else {
            // A void or unconvertible result is dropped and an empty `Value` returned.
            Apply<Parameters...>(call, arguments);
            return {};
        }
    };
}

// `Declarer` is deduced apart from `Class`, because a pointer to an inherited method names the
// base.
template <class Class, class R, class Declarer, class... Parameters>
Type::Method MethodOf(R (Declarer::*method)(Parameters...)) {
    return WrapMethod<Class, R, Parameters...>(method);
}

// Const methods have a different pointer type, which the overload above does not match.
template <class Class, class R, class Declarer, class... Parameters>
Type::Method MethodOf(R (Declarer::*method)(Parameters...) const) {
    return WrapMethod<Class, R, Parameters...>(method);
}

}  // namespace Detail
}  // namespace Engine
