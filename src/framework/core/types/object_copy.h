#pragma once

#include <string>
#include <string_view>

#include "engine/core/deep_copy.h"
#include "engine/core/reflection.h"
#include "framework/namespace.h"

// Copies of objects go through their declared fields; the others keep their defaults.

namespace Torvex {

namespace TypeCastEx {

/// Of a Ptr, a struct or a container of them. What is shared within the original stays shared within the copy.
template <class T>
T DeepCopy(const T& obj) {
    T copy = obj;
    GraphCopier copier;
    copier.Deepen(kFieldTypeOf<T>, &copy);
    copier.RedirectLinks();
    return copy;
}

Ptr<Object> ShallowCopy(const Object& original);
Ptr<Object> FromBuffer(std::string_view buffer);

/// One level only, despite its name: what the fields point to is shared.
template <class T>
Ptr<T> DeepCopyByReflect(const Ptr<T>& obj) {
    return ShallowCopy(*obj).template As<T>();
}

/// An image of the object and all that it owns, for use within this run; empty for null.
std::string ToBuffer(const Ptr<Object>& obj);

template <class T>
Ptr<T> ToObject(std::string_view buffer) {
    return FromBuffer(buffer).template As<T>();
}

}  // namespace TypeCastEx

namespace ObjectEx {

template <class T>
T Clone(const T& realObject) {
    return TypeCastEx::DeepCopy(realObject);
}

}  // namespace ObjectEx

namespace ListEx {

template <class T>
std::vector<T> DeepClone(const std::vector<T>& realObject) {
    return TypeCastEx::DeepCopy(realObject);
}

}  // namespace ListEx
}  // namespace Torvex
