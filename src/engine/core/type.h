#pragma once

// What the program knows about its own classes. "engine/core/reflection.h" declares it.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/value.h"

namespace Engine {

class Type;

/// How to reach into a stored C++ value, given its address. Serialisers are written once over this.
struct FieldType {
    enum class Kind {
        // Stored as bool, int, int64_t, float, double, std::string, an int, DateTime, Vector2 to Vector4 and Value.
        Bool,
        Int,
        Long,
        Float,
        Double,
        Text,
        Enum,
        DateTime,
        Vector2,
        Vector3,
        Vector4,
        Any,
        /// A small type with `static std::optional<T> Parse(std::string_view)` and `ToString()`, such as `Color`.
        Textual,
        /// A reflected struct or class, held by value.
        Struct,
        /// A `Ptr`.
        Owned,
        /// A `Ref`.
        Link,
        Optional,
        List,
        Map,
    };

    /// An element of a container; the key is null except in a map.
    using Visitor = std::function<void(const Value& key, void* element)>;

    /// An enumeration comes with its type, a textual value as text, an optional as its content or null, and a list as
    /// a list. Throws for a struct or a map.
    Value Read(const void* address) const;
    /// Converts as `Value::As` does; throws when the value does not fit.
    void Write(void* address, const Value& value) const;
    /// Reads the form that people write: "true", a member's name, "1 2 3" for a vector (one number fills all parts),
    /// and elements separated by ";" (or by blanks, where they cannot contain any) for a list. False when it cannot.
    bool Parse(void* address, std::string_view text) const;

    Kind kind;
    void (*assign)(void* to, const void* from);

    /// Enum.
    const EnumType& (*enumType)();
    /// Textual.
    bool (*fromText)(void* address, std::string_view text);
    std::string (*toText)(const void* address);
    /// Struct, Owned and Link: the declared class.
    const Type& (*target)();
    /// Struct: what the target's fields are reached from.
    void* (*instance)(void* address);
    /// Owned and Link. Setting answers false, and empties the handle, for an object of another class.
    Object* (*getObject)(const void* address);
    bool (*setObject)(void* address, Object* object);
    /// Optional, List and Map. `add` makes a default element and returns its address.
    const FieldType* element;
    const FieldType* key;
    void (*clear)(void* address);
    void* (*add)(void* address, const void* key);
    void (*forEach)(const void* address, const Visitor& visit);

    /// As `add`; a map's key is read from its text form. Throws when it is none.
    void* Add(void* address, std::string_view keyText = {}) const;
};

struct Field {
    /// The field's address. For an `Object` class the instance is the `Object`; for a plain struct, the struct.
    void* AddressIn(const void* instance) const {
        return const_cast<char*>(static_cast<const char*>(instance)) + offset;
    }
    void* AddressIn(const Object& object) const { return AddressIn(static_cast<const void*>(&object)); }
    Value Get(const Object& object) const { return type->Read(AddressIn(object)); }
    void Set(Object& object, const Value& value) const { type->Write(AddressIn(object), value); }

    /// Without the "_" that ends a private field.
    std::string name;
    const FieldType* type;
    ptrdiff_t offset;
};

/// A class or struct. Every class has one, with its name and bases; one that was declared with `TORVEX_TYPE` can also
/// be found by name and created, and lists its own fields.
class Type {
public:
    using Constructor = std::function<Ptr<Object>(const Args&)>;
    using Method = std::function<Value(Object&, const Args&)>;

    static const Type& Of(const std::type_info& info);
    /// By full name, such as "Game.UI.MainPanel"; null when no such class was declared.
    static const Type* Find(std::string_view fullName);
    /// Every declared type, in order of full name.
    static std::vector<const Type*> All();

    const std::type_info& Info() const { return *info_; }
    const std::string& FullName() const { return fullName_; }
    std::string_view Name() const;
    bool IsDeclared() const { return isDeclared_; }

    /// The base class that leads to `Object`; null for `Object` itself and for a plain struct.
    const Type* Base() const;
    /// Whether it is `other`, or derives from that class or interface.
    bool IsA(const Type& other) const;
    template <class T>
    bool IsA() const {
        return IsA(Of(typeid(T)));
    }

    /// In the order declared, those of the bases first.
    const std::vector<Field>& Fields() const;
    const Field* FindField(std::string_view name) const;

    bool CanCreate(size_t argumentCount = 0) const;
    /// Throws when no constructor takes these arguments.
    Ptr<Object> Create(const Args& arguments = {}) const;

    /// Of this class or a base; null when there is none.
    const Method* FindMethod(std::string_view name) const;

private:
    friend class TypeDeclaration;

    explicit Type(const std::type_info& info);

    const std::type_info* info_;
    std::string fullName_;
    bool isDeclared_ = false;
    std::vector<Field> ownFields_;
    mutable std::optional<std::vector<Field>> allFields_;
    std::vector<std::pair<size_t, Constructor>> constructors_;
    std::vector<std::pair<std::string, Method>> methods_;
};

template <class T>
const Type& TypeOf() {
    static const Type& type = Type::Of(typeid(T));
    return type;
}

/// The side of a `Type` that the declaring macros write to.
class TypeDeclaration {
public:
    explicit TypeDeclaration(const std::type_info& info);

    void AddField(const char* name, const FieldType& type, ptrdiff_t offset);
    void AddDefaultConstructor(Ptr<Object> (*create)());
    void AddConstructor(size_t argumentCount, Type::Constructor constructor);
    void AddMethod(const char* name, Type::Method method);

private:
    Type& type_;
};

}  // namespace Engine
