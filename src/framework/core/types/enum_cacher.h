#pragma once

#include <string>
#include <vector>

#include "engine/core/enumeration.h"
#include "framework/namespace.h"

namespace Torvex {

/// The names of enumeration values, of which event, cache and resource keys are made.
namespace EnumCacher {

/// The member's name; "A, B" for a combination of flags; else the number. It needs no `InitEnum`.
std::string ToCacheString(EnumValue value);

void InitEnum(const EnumType& type);

template <NamedEnum T>
void InitEnum() {
    InitEnum(EnumTypeOf<T>());
}

/// Forgets the types that `InitEnum` saw, as a new process has none.
void Forget();

/// Costs no allocation. Empty, after an error line, unless the value is a member and `InitEnum` has seen its type.
const std::string& ToStringFormCacher(EnumValue value);

template <NamedEnum T>
std::vector<std::string> ToCacheStringArray(const std::vector<T>& enums) {
    std::vector<std::string> names;
    for (const T value : enums) {
        names.push_back(ToStringFormCacher(value));
    }
    return names;
}

}  // namespace EnumCacher

namespace EnumEx {

/// The members, in ascending order, whose bits `self` all has; a member of value 0 is always among them.
template <NamedEnum T>
std::vector<T> GetItems(T self) {
    std::vector<T> items = EnumValues<T>();
    std::erase_if(items, [self](T member) { return !HasFlag(self, member); });
    return items;
}

/// The largest value among the members of the type, at least 0.
int GetMaxNumber(EnumValue self);

}  // namespace EnumEx
}  // namespace Torvex
