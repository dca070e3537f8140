#pragma once

#include <optional>

#include "engine/core/type.h"
#include "framework/core/collections/dictionary_util.h"

namespace Torvex {

/// An object, a handle to one or a declared struct, as something with fields by name.
struct Reflected {
    template <class T>
    Reflected(const T& record) {
        if constexpr (std::derived_from<T, Object>) {
            type = &record.RuntimeType();
            instance = static_cast<const Object*>(&record);
        } else if constexpr (requires { *record; }) {
            *this = Reflected(*record);
        } else {
            type = &TypeOf<T>();
            instance = &record;
        }
    }

    const Type* type;
    const void* instance;
};

/// Classes by name. A class is known once its source file declares it with `TORVEX_TYPE`. The program is one module,
/// so `assemblyName` only shows in messages.
namespace TypeUtil {

std::string GetObjectFullPath(std::string_view assemblyName, std::string_view fullName);
/// Null when there is none.
const Type* GetType(std::string_view assemblyName, std::string_view fullName);

/// Throws when there is no such class, no such constructor, or the class is no `wanted`.
Ptr<Object> Create(const Type& wanted, std::string_view fullName, const Args& args);
/// Logs those failures and gives null.
Ptr<Object> TryCreate(const Type& wanted, std::string_view assemblyName, std::string_view fullName);

/// Null, after an error line, when it fails.
template <class T>
Ptr<T> CreateInstance(std::string_view assemblyName, std::string_view fullName) {
    return TryCreate(TypeOf<T>(), assemblyName, fullName).template As<T>();
}

/// With a constructor declared by `TORVEX_CONSTRUCTOR`. Throws when it fails.
template <class T>
Ptr<T> CreateInstance(std::string_view assemblyName, std::string_view fullName, const Args& args) {
    return Create(TypeOf<T>(), fullName, args).template As<T>();
}

/// Sets the named fields with the tolerant conversions; other names are skipped.
Ptr<Object> CreateInstance(const Type& type, const ValueMap& propertyNameAndValue);

/// The topmost base below Object.
const Type& GetRoot(const Type& type);
/// Whether `target` is the type or one of its base classes, Object excepted.
bool IsChild(const Type& type, const Type& target);

/// Logs the declared classes that implement the interface.
void GetClassesImplementSpecifieldInterface(const Type& interface);

template <class T>
void GetClassesImplementSpecifieldInterface() {
    GetClassesImplementSpecifieldInterface(TypeOf<T>());
}

/// The text form of each field, in the order declared; nested records and maps are left out.
OrderedMap<std::string, std::string> GetFieldNameFromObj(Reflected obj);

}  // namespace TypeUtil

namespace ObjectEx {

/// These three throw std::invalid_argument when there is no such field.
Value GetValueByProperty(Reflected obj, std::string_view propertyName);
int GetIntValueByProperty(Reflected obj, std::string_view propertyName);
float GetFloatValueByProperty(Reflected obj, std::string_view propertyName);
float GetFloatValueByProperty(Reflected obj, std::string_view propertyName, float defaultValue);

/// Tests the handle alone: one whose object has been destroyed is not null, although it is false.
template <class Handle>
bool IsNull(const Handle& obj) {
    if constexpr (requires { obj.WasSet(); }) {
        return !obj.WasSet();
    } else {
        return !obj;
    }
}

bool IsNotNull(const auto& obj) {
    return !IsNull(obj);
}

/// For a Ptr, a Ref or a Value; null is no T.
template <class T>
bool IsNot(const auto& obj) {
    return !obj.template Is<T>();
}

bool IsNotNullAndEmpty(const auto& list) {
    return !list.empty();
}

}  // namespace ObjectEx

namespace ReflectionEx {

/// The fields that hold a plain value, a text or a list of texts; none at all for a type without fields.
std::optional<ValueMap> GetPropertiesForDic(Reflected obj);

template <class T>
const std::vector<Field>& GetAllPropertyInfo() {
    return TypeOf<T>().Fields();
}

/// Calls a method declared with `TORVEX_METHODS`; any failure is only logged.
void RunMethod(Object& obj, std::string_view methodName, const Args& args = {});

}  // namespace ReflectionEx
}  // namespace Torvex
