#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.h"
#include "framework/namespace.h"

namespace Torvex {

/// Tolerant conversions: bad or empty input gives the zero value. An untyped value converts through its text form,
/// so an untyped 1.5, true or enumeration value gives the integer 0. The copies of objects are in types/object_copy.h.
namespace TypeCastEx {

template <class T>
concept AnyText = std::convertible_to<const T&, std::string_view> && !std::is_null_pointer_v<T>;

int ToInt(const Value& obj);
/// Truncates towards zero; 0 for NaN, and the nearest integer for a value out of range.
int ToInt(float value);
/// Rounds halves to the even neighbour. Throws std::overflow_error out of range, as do the next two.
int ToInt(double value);
int ToIntUp(float value);
int ToIntDown(float value);

int ToInt(std::integral auto value) {
    return ToInt(Value(value));
}

template <class Enum>
    requires std::is_enum_v<Enum>
constexpr int ToInt(Enum value) {
    return static_cast<int>(value);
}

/// 0 unless the number fits 16 bits.
int ToShort(std::string_view str);
std::int64_t ToLong(const Value& obj);
float ToFloat(const Value& value);
double ToDouble(const Value& obj);

/// True only for the truth value and for a text that reads "true": the number 1 is false.
bool ToBool(const Value& obj);
bool TextToBool(std::string_view str);
/// A text is also true when it is "1".
bool ToBool(const AnyText auto& str) {
    return TextToBool(str);
}

DateTime ToDateTime(const Value& obj);

/// Bytes travel as std::string; decoding replaces what is not UTF-8.
std::string ToBytes(std::string_view str);
std::string ToStringFromBytes(std::string_view bytes);

std::vector<int> ToIntArray(const Args& array);
std::vector<int> ToIntList(const Args& array);
std::vector<float> ToFloatArray(const Args& array);
/// Such as the pieces of a `Split`.
std::vector<int> ToIntArray(const std::vector<std::string>& array);
std::vector<int> ToIntList(const std::vector<std::string>& array);
std::vector<float> ToFloatArray(const std::vector<std::string>& array);

template <NamedEnum T>
std::vector<std::string> ToStrArray(const std::vector<T>& enums) {
    std::vector<std::string> names;
    for (const T value : enums) {
        names.push_back(EnumName(value));
    }
    return names;
}

int TextToEnum(const EnumType& type, std::string_view str);
int ValueToEnum(const EnumType& type, const Value& obj);

/// Reads a name in any letter case, a number or a list of flags; anything else is logged and gives the zero value.
template <NamedEnum T>
T ToEnum(const AnyText auto& str) {
    return static_cast<T>(TextToEnum(EnumTypeOf<T>(), str));
}

/// Strict: takes a T, an int, or a text with the exact name, and throws std::invalid_argument for anything else.
template <NamedEnum T>
T ToEnum(const Value& obj) {
    return static_cast<T>(ValueToEnum(EnumTypeOf<T>(), obj));
}

}  // namespace TypeCastEx

// These are used so often that they need no prefix.
using TypeCastEx::ToBool;
using TypeCastEx::ToDouble;
using TypeCastEx::ToEnum;
using TypeCastEx::ToFloat;
using TypeCastEx::ToInt;
using TypeCastEx::ToIntDown;
using TypeCastEx::ToIntUp;
using TypeCastEx::ToLong;

}  // namespace Torvex
