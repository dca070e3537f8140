/*
 * Turns loosely typed values and texts into numbers, truth values, dates and enumeration values.
 * Most conversions take the value's text, hand it to a parser that returns an optional, and
 * replace a failed parse with a zero value. The conversions from double to int and ValueToEnum
 * instead throw on input they cannot represent. The array versions run the single-value
 * conversions on each element, so one bad element becomes 0 without affecting the others.
 */
#include "framework/core/text/type_cast_ex.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/base/number_text.h"
#include "engine/base/text.h"
#include "framework/core/log/game_log.h"

namespace Torvex {
namespace {

// The limits are kept as double, which holds both exactly; a float would round 2147483647 up to
// 2147483648, which no longer fits an int.
constexpr double kLeastInt = std::numeric_limits<int>::min();
constexpr double kLargestInt = std::numeric_limits<int>::max();

// The type of the convert parameter picks the overload of ToInt or ToFloat that takes a Value;
// each element is turned into a Value for the call.
template <class Number, class Element>
std::vector<Number> ConvertEach(const std::vector<Element>& array, Number (*convert)(const Value&)) {
    std::vector<Number> numbers;
    numbers.reserve(array.size());
    for (const Element& element : array) {
        numbers.push_back(convert(element));
    }
    return numbers;
}

}  // namespace

int TypeCastEx::ToInt(const Value& obj) {
    // An int is returned as it is; anything else must have a text that parses as an integer.
    return obj.Is<int>() ? obj.As<int>() : ParseInt(obj.ToString()).value_or(0);
}

int TypeCastEx::ToInt(float value) {
    // NaN is tested first because clamping does not remove it and casting it to int is undefined.
    // Clamping before the cast turns 3e9 into 2147483647.
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(value, kLeastInt, kLargestInt));
}

int TypeCastEx::ToInt(double value) {
    const double rounded = std::nearbyint(value);
    // Written as a negated range test so that NaN, for which both comparisons are false, throws as
    // well. The rounded value is tested, so 2147483647.4 still fits.
    if (!(rounded >= kLeastInt && rounded <= kLargestInt)) {
        throw std::overflow_error(NumberText(value) + " does not fit a 32-bit integer");
    }
    return static_cast<int>(rounded);
}

int TypeCastEx::ToIntUp(float value) {
    // Widening to double selects the overload that throws out of range; a plain float would go to
    // the one that clamps.
    return ToInt(std::ceil(double{value}));
}

int TypeCastEx::ToIntDown(float value) {
    return ToInt(std::floor(double{value}));
}

int TypeCastEx::ToShort(std::string_view str) {
    const int value = ParseInt(str).value_or(0);
    // A number that is too large is not wrapped: "40000" gives 0.
    return std::in_range<std::int16_t>(value) ? value : 0;
}

std::int64_t TypeCastEx::ToLong(const Value& obj) {
    return ParseLong(obj.ToString()).value_or(0);
}

float TypeCastEx::ToFloat(const Value& value) {
    // Ints and floats skip the detour through text; a double still takes it.
    if (value.Is<int>() || value.Is<float>()) return value.As<float>();
    return ParseFloat(value.ToString()).value_or(0);
}

double TypeCastEx::ToDouble(const Value& obj) {
    return ParseDouble(obj.ToString()).value_or(0);
}

bool TypeCastEx::ToBool(const Value& obj) {
    return ParseBool(obj.ToString()).value_or(false);
}

bool TypeCastEx::TextToBool(std::string_view str) {
    return str == "1" || ParseBool(str).value_or(false);
}

DateTime TypeCastEx::ToDateTime(const Value& obj) {
    return DateTime::Parse(obj.ToString()).value_or(DateTime());
}

std::string TypeCastEx::ToBytes(std::string_view str) {
    return std::string(str);
}

std::string TypeCastEx::ToStringFromBytes(std::string_view bytes) {
    return EncodeUtf8(DecodeUtf8(bytes));
}

std::vector<int> TypeCastEx::ToIntArray(const Args& array) {
    return ConvertEach<int>(array, ToInt);
}

std::vector<int> TypeCastEx::ToIntList(const Args& array) {
    return ToIntArray(array);
}

std::vector<float> TypeCastEx::ToFloatArray(const Args& array) {
    return ConvertEach<float>(array, ToFloat);
}

std::vector<int> TypeCastEx::ToIntArray(const std::vector<std::string>& array) {
    return ConvertEach<int>(array, ToInt);
}

std::vector<int> TypeCastEx::ToIntList(const std::vector<std::string>& array) {
    return ToIntArray(array);
}

std::vector<float> TypeCastEx::ToFloatArray(const std::vector<std::string>& array) {
    return ConvertEach<float>(array, ToFloat);
}

int TypeCastEx::TextToEnum(const EnumType& type, std::string_view str) {
    // Unlike ValueToEnum, this ignores letter case, and a failed parse is logged and returns 0,
    // whether or not the type has a value 0.
    const std::optional<int> value = type.Parse(str, LetterCase::Ignore);
    if (!value) GameLog::LogFormat("{0} 转枚举失败！", str);
    return value.value_or(0);
}

int TypeCastEx::ValueToEnum(const EnumType& type, const Value& obj) {
    // Types are compared by address, so a value of another enumeration is refused even if its
    // number would fit; it is no string either and ends at the throw.
    if (obj.Is<int>() || (obj.Is<EnumValue>() && obj.As<EnumValue>().type == &type)) return obj.As<int>();

    if (obj.Is<std::string>()) {
        const std::string text = obj.ToString();
        if (text.empty()) GameLog::LogError("string is null or empty!!!");
        if (const std::optional<int> value = type.Parse(text)) return *value;
    }
    throw std::invalid_argument(Format("\"{0}\" is no {1}", obj, type.Name()));
}

}  // namespace Torvex
