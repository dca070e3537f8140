#pragma once

// Any reflected class or struct, and any list, map, optional or `Ptr` of them, to and from JSON.
//
//     std::string text = ToJson(settings).Dump();
//     auto devices = FromJson<std::vector<DeviceConfig>>(Json::Load(file));
//
// Members are named as the fields. An enumeration is written as its number, a vector as {"x", "y", "z"}, and a date as
// the Base64 of its general text. A `Ref` field is neither written nor read.
//
// Reading leaves a field whose member is missing as it is, and null empties a text, container or `Ptr`. It also takes a
// number or truth value written as a string and the reverse, an enumeration by name, a vector as an array, and a date
// as plain text. Anything else throws JsonError, which names the field and the line.

#include <concepts>

#include "engine/core/reflection.h"
#include "engine/io/json.h"

namespace Engine {

/// What reading does with a member that names no field. Content that people write is read with `Refuse`.
enum class UnknownMembers { Ignore, Refuse };

Json StoredToJson(const FieldType& type, const void* address);
void StoredFromJson(const Json& json, const FieldType& type, void* address, UnknownMembers unknown);

/// With the fields of the object's run-time class.
Json ToJson(const Object& object);
void FromJson(const Json& json, Object& object, UnknownMembers unknown = UnknownMembers::Ignore);

template <class T>
    requires(!std::derived_from<T, Object>)
Json ToJson(const T& value) {
    return StoredToJson(kFieldTypeOf<T>, &value);
}

template <class T>
    requires(!std::derived_from<T, Object>)
void FromJson(const Json& json, T& value, UnknownMembers unknown = UnknownMembers::Ignore) {
    StoredFromJson(json, kFieldTypeOf<T>, &value, unknown);
}

template <class T>
T FromJson(const Json& json, UnknownMembers unknown = UnknownMembers::Ignore) {
    T value{};
    FromJson(json, value, unknown);
    return value;
}

/// The date in a text that holds one, plainly or in Base64.
std::optional<DateTime> ParseJsonDate(std::string_view text);

}  // namespace Engine
