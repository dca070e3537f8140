// The store prices, versions and display widths of StringEx, and RegexEx.

#include <algorithm>
#include <cmath>

#include "engine/base/number_text.h"
#include "engine/base/text.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/string_ex.h"
#include "framework/core/text/type_cast_ex.h"

namespace Torvex {
namespace {

// Also judges single bytes of UTF-8 text: the bytes of a multi-byte character lie outside 0x30 to
// 0x39, so none of them passes for a digit.
bool IsAsciiDigit(char32_t character) {
    return character >= '0' && character <= '9';
}

/// Stores write prices in the digits of the player's script.
bool IsDecimalDigit(char32_t character) {
    // Each entry is the code point of a zero whose nine further digits follow without a gap, so
    // one value covers a script: 0x0663 matches through 0x0660.
    static constexpr char32_t kZeros[] = {
        0x0030, 0x0660, 0x06F0, 0x07C0, 0x0966, 0x09E6, 0x0A66, 0x0AE6, 0x0B66, 0x0BE6, 0x0C66, 0x0CE6, 0x0D66,
        0x0DE6, 0x0E50, 0x0ED0, 0x0F20, 0x1040, 0x1090, 0x17E0, 0x1810, 0x1946, 0x19D0, 0x1A80, 0x1A90, 0x1B50,
        0x1BB0, 0x1C40, 0x1C50, 0xA620, 0xA8D0, 0xA900, 0xA9D0, 0xA9F0, 0xAA50, 0xABF0, 0xFF10,
    };
    return std::ranges::any_of(kZeros, [&](char32_t zero) { return character >= zero && character <= zero + 9; });
}

// The text is decoded first because the predicate judges whole characters; a symbol such as the
// euro sign takes three bytes in UTF-8.
std::string Without(std::string_view text, bool (*isUnwanted)(char32_t)) {
    std::u32string characters = DecodeUtf8(text);
    std::erase_if(characters, isUnwanted);
    return EncodeUtf8(characters);
}

/// A mark counts when a digit stands on both sides of it, which leaves out the dot of "4,99 kr.".
std::string_view DecimalMark(std::string_view price) {
    // The last comma decides. "1,234.56" has a dot and a digit after it, so the comma only groups
    // and the mark is "."; "1.234,56" has no dot after it, so the mark is ",".
    const std::size_t comma = price.rfind(',');
    if (comma == std::string_view::npos) return ".";
    const std::size_t dot = price.find('.', comma);
    const bool dotFollows = dot != std::string_view::npos && dot + 1 < price.size() && IsAsciiDigit(price[dot + 1]);
    return dotFollows ? "." : ",";
}

// Keeps one integer per piece, in order, so that versions compare as numbers. One piece that does
// not parse rejects the whole text: "1.x.3" throws.
std::vector<int> VersionNumbers(std::string_view version) {
    if (version.empty()) throw std::invalid_argument("Invalid version string.");

    std::vector<int> numbers;
    for (const std::string& piece : Split(version, '.')) {
        const std::optional<int> number = ParseInt(piece);
        if (!number) throw std::invalid_argument("Not a version number: " + std::string(version));
        numbers.push_back(*number);
    }
    return numbers;
}

}  // namespace

// Whitespace stays in the result: "4,99 kr." gives " kr" with its leading space, which lets
// GetOrignalPrice join number and symbol with the same gap.
std::string StringEx::GetCurrencySymbol(std::string_view str) {
    return Without(str, [](char32_t c) { return IsDecimalDigit(c) || c == '.' || c == ','; });
}

// Commas are dropped and dots kept, so "$1,234.56" gives "1234.56".
std::string StringEx::GetPrice(std::string_view str) {
    return Without(str, [](char32_t c) { return !IsDecimalDigit(c) && c != '.'; });
}

std::string StringEx::GetOrignalPrice(std::string_view priceCurrency, double price, float priceOff) {
    const std::string_view mark = DecimalMark(priceCurrency);
    GameLog::LogFormat("StringEx--->>>GetOrignalPrice--->>>确定分隔符:{0}", mark);
    const bool symbolFollows = RegexEx::IsStartWithNumber(priceCurrency);
    GameLog::LogFormat("StringEx--->>>GetOrignalPrice--->>>确定货币符号位置  0表示在前  1表示在后:{0}",
                       symbolFollows ? 1 : 0);
    const std::string symbol = GetCurrencySymbol(priceCurrency);
    GameLog::LogFormat("StringEx--->>>GetOrignalPrice--->>>确定货币符号:{0}", symbol);

    const double exact = TypeCastEx::ToFloat(price / (1 - priceOff));
    // Scaling by 100, rounding and scaling back leaves two decimals: 4.567 becomes 457, then 4.57.
    const auto original = static_cast<float>(std::nearbyint(exact * 100) / 100);
    GameLog::LogFormat("StringEx--->>>GetOrignalPrice--->>>计算得出原价:{0}", original);
    // The point of the number text is swapped for the mark found above, so the original price
    // reads like the discounted one.
    const std::string number = Replace(NumberText(original), ".", mark);
    GameLog::LogFormat("StringEx--->>>GetOrignalPrice--->>>得到原价字符串:{0}", number);

    std::string result = symbolFollows ? number + symbol : symbol + number;
    GameLog::LogFormat("StringEx--->>>GetOrignalPrice--->>>最终结果:{0}", result);
    return result;
}

bool StringEx::IsVersionLessThan(std::string_view version, std::string_view targetVersion) {
    // Vectors compare element by element, so "1.9" is less than "1.10" because 9 < 10. If one
    // version is the beginning of the other, the shorter is less: "1.2" comes before "1.2.0".
    return VersionNumbers(version) < VersionNumbers(targetVersion);
}

std::string StringEx::CutStringByte(std::string_view str, int len) {
    // A character never takes more columns than it has UTF-8 bytes, so a text with fewer than len
    // bytes is surely narrow enough and needs no decoding.
    if (std::ssize(str) < len) return std::string(str);

    constexpr char32_t kLastSingleUnit = 0xFFFF;
    int width = 0;
    for (std::size_t offset = 0; offset < str.size();) {
        const std::size_t start = offset;
        const char32_t character = NextUtf8(str, offset);
        // Each 16-bit unit outside ASCII is two columns wide; a pair of them is kept or cut as one.
        width += character < 128 ? 1 : character <= kLastSingleUnit ? 2 : 4;
        // The character that reaches len is itself left out, so a cut text is narrower than len:
        // "abcd" with 4 gives "abc". Cutting at start never splits a character.
        if (width >= len) return std::string(str.substr(0, start));
    }
    return std::string(str);
}

// Looks at the first byte alone, so a leading space or currency symbol gives false, as does empty
// text.
bool RegexEx::IsStartWithNumber(std::string_view str) {
    return !str.empty() && IsAsciiDigit(str.front());
}

std::string RegexEx::RemoveNumber(std::string_view key) {
    return Without(key, IsDecimalDigit);
}

// Signs and decimal marks go too: "v1.20" gives "120".
std::string RegexEx::RemoveNotNumber(std::string_view key) {
    return Without(key, [](char32_t c) { return !IsDecimalDigit(c); });
}

}  // namespace Torvex
