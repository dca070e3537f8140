/*
 * Reads separated numbers into vectors, colours and placement records and writes them back, next
 * to small tests and list helpers. The parsers share `ToFloatArray`: `AtLeast` sets a lower limit
 * on the pieces, while `ToVector` fills up with zeros, which lets a record's rows be short. A
 * record is a `Matrix4` used as storage for rows, filled from a text or from a scene object.
 */
#include "framework/core/text/string_ex.h"

#include <stdexcept>

#include "engine/base/text.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "framework/core/collections/list_ex.h"
#include "framework/core/geometry/vector_ex.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/type_cast_ex.h"

namespace Torvex {
namespace {

constexpr int kRowCount = 4;

// Only too few pieces are an error; the callers ignore surplus ones.
std::vector<float> AtLeast(int count, std::string_view str, char separator) {
    std::vector<float> numbers = StringEx::ToFloatArray(str, separator);
    if (std::ssize(numbers) < count) throw std::out_of_range(Format("\"{0}\" needs {1} numbers", str, count));
    return numbers;
}

}  // namespace

bool StringEx::IsNullOrZero(std::optional<std::string_view> str) {
    return !str || str == "0" || str == "null";
}

bool StringEx::IsNotNullOrZero(std::string_view str) {
    // This is not the opposite of `IsNullOrZero`: the empty text is false for both, and "null" is
    // true for both.
    return !str.empty() && str != "0";
}

std::vector<float> StringEx::ToFloatArray(std::string_view str, char spite) {
    return TypeCastEx::ToFloatArray(Split(str, spite));
}

Vector4 StringEx::ToVector(std::string_view str, char spite) {
    std::vector<float> numbers = ToFloatArray(str, spite);
    // Pads with zeros or cuts off: "1.5|2" split at '|' gives (1.5, 2, 0, 0), and a fifth number
    // is dropped.
    numbers.resize(4);
    return {numbers[0], numbers[1], numbers[2], numbers[3]};
}

Vector2 StringEx::ToVector2(std::string_view str, char split) {
    const std::vector<float> numbers = AtLeast(2, str, split);
    return {numbers[0], numbers[1]};
}

Vector3 StringEx::ToVector3(std::string_view str, char split) {
    const std::vector<float> numbers = AtLeast(3, str, split);
    return {numbers[0], numbers[1], numbers[2]};
}

Color StringEx::ToColor(std::string_view colorStr, char splite) {
    // Alpha has to be written out; three numbers throw.
    const std::vector<float> numbers = AtLeast(4, colorStr, splite);
    return {numbers[0], numbers[1], numbers[2], numbers[3]};
}

std::string StringEx::ToString(Vector2 vector2, char split) {
    return Vector3Ex::ToDataString(vector2, split);
}

Matrix4 StringEx::ToMatrix4x4(std::string_view str, char spite0, char spite1) {
    const std::vector<std::string> rows = Split(str, spite0);
    // Checked before the loop, which would otherwise write past the last row of the record.
    if (rows.size() > kRowCount) throw std::out_of_range(Format("\"{0}\" has too many rows", str));

    // Starts at zero for the rows the text leaves out. "1.5#0#-3_0#90#0" sets (1.5, 0, -3, 0) and
    // (0, 90, 0, 0), so its scale reads as zero, not one.
    Matrix4 record(0);
    for (int row = 0; row < std::ssize(rows); ++row) {
        record[row] = ToVector(rows[row], spite1);
    }
    return record;
}

Matrix4 StringEx::ToMatrix4x4(const SceneObject& transform) {
    // Position and angles come first because `ToPostion` and `ToRotation` read rows 0 and 1. The
    // fourth row is unused.
    return {Vector4(transform.Position(), 0), Vector4(transform.EulerAngles(), 0), Vector4(transform.WorldScale(), 0),
            Vector4(0)};
}

Vector3 StringEx::ToPostion(const Matrix4& matrix) {
    return matrix[0];
}

Vector3 StringEx::ToRotation(const Matrix4& matrix) {
    return matrix[1];
}

std::string StringEx::ToDataString(const Matrix4& matrix, char spite0, char spite1) {
    const auto row = [&](int index) { return Vector3Ex::ToDataString(matrix[index], spite1); };
    // The fourth row is not written, so whatever it holds is lost in the text. To be read back by
    // `ToMatrix4x4`, the two separators must differ from each other and from the characters of a
    // number.
    return row(0) + spite0 + row(1) + spite0 + row(2);
}

std::vector<std::string> StringEx::ToListWithSeparator(std::string_view str, std::string_view separator) {
    return Split(str, separator);
}

std::vector<std::string> StringEx::RemoveItemFromArray(std::vector<std::string> arr, std::string_view item) {
    // Removes all equal elements, not just the first: {a, b, a} without a is {b}. The list was
    // taken by value, so a caller that passes a copy keeps its own.
    std::erase(arr, item);
    return arr;
}

std::vector<std::string> StringEx::RemoveItemFromArray(std::vector<std::string> arr,
                                                       const std::vector<std::string>& item) {
    std::erase_if(arr, [&](const std::string& element) { return ListEx::Contains(item, element); });
    return arr;
}

LayerMask StringEx::IgnoreLayer(std::string_view layerName) {
    return ~LayerMask::Only(Layers::Find(layerName).value_or(Layers::kCount - 1));
}

void StringEx::Log(std::string_view str) {
    GameLog::Log(str);
}

}  // namespace Torvex
