#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "framework/namespace.h"

namespace Engine {
class SceneObject;
struct LayerMask;
}  // namespace Engine

namespace Torvex {

/// Helpers on texts. More of them are in localized_text.h, encoded_text.h, files/io_ex.h, files/json_extends.h and
/// net/web_address.h.
namespace StringEx {

inline bool IsNullOrEmpty(std::string_view str) {
    return str.empty();
}

inline bool IsNotNullOrEmpty(std::string_view str) {
    return !str.empty();
}

inline bool Is(std::string_view self, std::string_view other) {
    return self == other;
}

/// True for no text, "0" and "null", but not for the empty text.
bool IsNullOrZero(std::optional<std::string_view> str);
/// True for any text but "" and "0".
bool IsNotNullOrZero(std::string_view str);

// Values written as separated numbers. A piece that is no number reads as 0.

std::vector<float> ToFloatArray(std::string_view str, char spite);
/// Missing pieces read as 0.
Vector4 ToVector(std::string_view str, char spite);
/// These three throw std::out_of_range for too few pieces.
Vector2 ToVector2(std::string_view str, char split);
Vector3 ToVector3(std::string_view str, char split);
Color ToColor(std::string_view colorStr, char splite);
std::string ToString(Vector2 vector2, char split);

/// A placement record, which is no transformation: `record[0]` is the position, `record[1]` the Euler angles and
/// `record[2]` the scale. It reads like "1.5#0#-3_0#90#0", and rows that are left out are zero.
Matrix4 ToMatrix4x4(std::string_view str, char spite0, char spite1);
Matrix4 ToMatrix4x4(const SceneObject& transform);
Vector3 ToPostion(const Matrix4& matrix);
Vector3 ToRotation(const Matrix4& matrix);
std::string ToDataString(const Matrix4& matrix, char spite0, char spite1);

std::vector<std::string> ToListWithSeparator(std::string_view str, std::string_view separator);
std::vector<std::string> RemoveItemFromArray(std::vector<std::string> arr, std::string_view item);
std::vector<std::string> RemoveItemFromArray(std::vector<std::string> arr, const std::vector<std::string>& item);

/// Every layer but that one; an unknown name stands for the last layer.
LayerMask IgnoreLayer(std::string_view layerName);

/// What is left of a store's price without its digits and marks, blanks included.
std::string GetCurrencySymbol(std::string_view str);
/// Only the digits and dots.
std::string GetPrice(std::string_view str);
/// The price before a discount (0.3 for 30 % off), written in the style of the store's text `priceCurrency`.
std::string GetOrignalPrice(std::string_view priceCurrency, double price, float priceOff);

/// Compares dotted numbers; "1.2" is less than "1.2.0". Throws std::invalid_argument for anything else.
bool IsVersionLessThan(std::string_view version, std::string_view targetVersion);

/// The longest start of the text that is narrower than `len`, a character outside ASCII being two wide.
std::string CutStringByte(std::string_view str, int len);

void Log(std::string_view str);

}  // namespace StringEx

namespace RegexEx {

bool IsStartWithNumber(std::string_view str);
std::string RemoveNumber(std::string_view key);
std::string RemoveNotNumber(std::string_view key);

}  // namespace RegexEx

namespace StringBuilderEx {

void AppendIf(std::string& builder, bool isAppend, const auto& content) {
    if (isAppend) builder += content;
}

}  // namespace StringBuilderEx
}  // namespace Torvex
