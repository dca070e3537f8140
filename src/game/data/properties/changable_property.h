#pragma once

#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "game/data/properties/property_field.h"

namespace Game {

/// A fighter's figures, or one layer of them: a flat set of named numbers that is copied, added and subtracted as a
/// value. `T` is the kind of set, and `Groups` are the groups of numbers (property_groups.h) that it is made of.
template <class T, class... Groups>
struct ChangableProperty : Groups... {
    using Kind = T;

    /// Every number of the set, group by group.
    static PropertyFields<T> Fields() {
        static const auto fields = [] {
            std::vector<PropertyField<T>> all;
            (all.insert(all.end(), Groups::Fields().begin(), Groups::Fields().end()), ...);
            return all;
        }();
        return fields;
    }

    /// The field of exactly that name, or null.
    static const PropertyField<T>* Find(std::string_view name) { return FindProperty(Fields(), name); }

    /// A new set with the sum. `other` may be of another kind, as long as that has all of this kind's groups.
    template <class Other>
    [[nodiscard]] T Add(const Other& other) const {
        return Combine(Copy(other), 1);
    }

    /// A new set with the difference.
    template <class Other>
    [[nodiscard]] T Remove(const Other& other) const {
        return Combine(Copy(other), -1);
    }

    /// A new set with nothing but the numbers of `source`, a set or a configuration row.
    template <class Source>
    [[nodiscard]] static T Copy(const Source& source) {
        T copy;
        copy.TakeNumbers(source);
        return copy;
    }

    /// Sets every number to zero.
    void Reset() { TakeNumbers(T()); }

    /// None when the set has no such number.
    std::optional<double> GetValue(std::string_view name) const {
        const auto* field = Find(name);
        return field ? std::optional(field->Get(Self())) : std::nullopt;
    }

    /// Changes nothing and returns false when the set has no such number. An int is truncated toward zero.
    bool SetValue(std::string_view name, double value) {
        const auto* field = Find(name);
        if (field) field->Put(static_cast<T&>(*this), value);
        return field != nullptr;
    }

protected:
    template <class Source>
    void TakeNumbers(const Source& source) {
        static_assert((std::is_base_of_v<Groups, Source> && ...), "the source lacks some numbers of this set");
        ((static_cast<Groups&>(*this) = source), ...);
    }

private:
    const T& Self() const { return static_cast<const T&>(*this); }

    T Combine(const T& other, int sign) const {
        T result;
        for (const auto& field : Fields()) {
            field.Put(result, field.Get(Self()) + sign * field.Get(other));
        }
        return result;
    }
};

}  // namespace Game
