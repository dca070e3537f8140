#pragma once

#include <span>
#include <string_view>

#include "game/namespace.h"

namespace Game {

/// Toward zero. What does not fit becomes the nearest int, and NaN becomes 0.
int TruncateProperty(double value);

/// One named number of `Set`, an int or a float. Values travel as doubles, which hold either kind exactly.
template <class Set>
struct PropertyField {
    constexpr PropertyField(std::string_view fieldName, int Set::* member) : name(fieldName), whole(member) {}
    constexpr PropertyField(std::string_view fieldName, float Set::* member) : name(fieldName), real(member) {}
    /// A group's field as a field of a set that includes the group.
    template <class Group>
    constexpr PropertyField(const PropertyField<Group>& field)
        : name(field.name), whole(field.whole), real(field.real) {}

    bool IsInt() const { return whole != nullptr; }

    double Get(const Set& set) const {
        if (IsInt()) return set.*whole;
        return set.*real;
    }

    /// An int is truncated toward zero.
    void Put(Set& set, double value) const {
        if (IsInt()) {
            set.*whole = TruncateProperty(value);
        } else {
            set.*real = static_cast<float>(value);
        }
    }

    std::string_view name;
    int Set::* whole = nullptr;
    float Set::* real = nullptr;
};

template <class Set>
using PropertyFields = std::span<const PropertyField<Set>>;

/// The field of exactly that name, or null.
template <class Set>
const PropertyField<Set>* FindProperty(PropertyFields<Set> fields, std::string_view name) {
    for (const auto& field : fields) {
        if (field.name == name) return &field;
    }
    return nullptr;
}

}  // namespace Game
