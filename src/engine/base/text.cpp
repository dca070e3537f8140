/*
 * Text is cut, joined and compared as bytes, and converted between UTF-8, UTF-32 and UTF-16.
 * `NextUtf8` is the one decoder: counting, slicing and converting from UTF-8 all step through it,
 * so they agree on what counts as a character, damaged bytes included. `AppendUtf8` is its
 * counterpart for writing. `Trim` and `WithoutByteOrderMark` return views into the caller's text,
 * which must outlive them.
 */
#include "engine/base/text.h"

#include <algorithm>
#include <bit>

namespace Engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kLastCharacter = 0x10FFFF;
// From here up a character takes four bytes in UTF-8 and two units in UTF-16.
constexpr char32_t kFirstOfPairs = 0x10000;
constexpr char16_t kHighSurrogate = 0xD800;
constexpr char16_t kLowSurrogate = 0xDC00;

// Bytes outside A to Z pass unchanged, so multi-byte UTF-8 sequences stay intact.
char LowerLetter(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char UpperLetter(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsSurrogate(char16_t unit, char16_t kind) {
    // The top six bits tell the kind: 0xD800 to 0xDBFF is high, 0xDC00 to 0xDFFF is low.
    return (unit & 0xFC00) == kind;
}

// Stops at the end of the text; a zero or negative count leaves the offset where it is.
std::size_t SkipCharacters(std::string_view text, std::size_t offset, int count) {
    for (; count > 0 && offset < text.size(); --count) {
        NextUtf8(text, offset);
    }
    return offset;
}

}  // namespace

std::vector<std::string> Split(std::string_view text, char separator) {
    return Split(text, std::string_view(&separator, 1));
}

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    // An empty separator would be found at offset 0 forever, so it skips the loop and the whole
    // text becomes one piece.
    while (!separator.empty()) {
        std::size_t end = text.find(separator);
        if (end == std::string_view::npos) break;
        pieces.emplace_back(text.substr(0, end));
        text.remove_prefix(end + separator.size());
    }
    // What follows the last separator is a piece even when empty: "a," gives "a" and "".
    pieces.emplace_back(text);
    return pieces;
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string joined;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) joined += separator;
        joined += pieces[i];
    }
    return joined;
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
    std::size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    // Matches are taken from left to right, and inserted text is not searched again: replacing
    // "aa" by "b" in "aaa" gives "ba".
    return Join(Split(text, from), to);
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

std::string_view WithoutByteOrderMark(std::string_view text) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    return text.starts_with(kMark) ? text.substr(kMark.size()) : text;
}

std::string ToLower(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), LowerLetter);
    return result;
}

std::string ToUpper(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), UpperLetter);
    return result;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Both sides are lowered as they are compared, without building new strings.
    return std::ranges::equal(a, b, {}, LowerLetter, LowerLetter);
}

// Moves past the lead byte at once and past the rest only on success. After damage, reading thus
// resumes at the very next byte: E2 82 41 gives two replacements and then "A".
char32_t NextUtf8(std::string_view text, std::size_t& offset) {
    auto lead = static_cast<unsigned char>(text[offset++]);
    // The leading one bits give the sequence length: none for ASCII, while exactly one marks a
    // continuation byte that cannot start a character.
    int length = std::countl_one(lead);
    if (length == 0) return lead;
    if (length == 1 || length > 4 || offset + length - 1 > text.size()) return kReplacement;

    // Keeps the payload bits of the lead. For E2 82 AC that is 2, which grows to 0x82 and then
    // 0x20AC.
    char32_t character = lead & (0x7F >> length);
    for (int i = 0; i < length - 1; ++i) {
        auto next = static_cast<unsigned char>(text[offset + i]);
        if ((next & 0xC0) != 0x80) return kReplacement;
        character = character << 6 | (next & 0x3F);
    }
    constexpr char32_t kSmallestOfLength[] = {0, 0, 0x80, 0x800, kFirstOfPairs};
    // Refuses a character written in more bytes than it needs, such as C0 80 for zero. Surrogates
    // are let through, which the round trip with UTF-16 relies on.
    if (character < kSmallestOfLength[length] || character > kLastCharacter) return kReplacement;
    offset += length - 1;
    return character;
}

void AppendUtf8(std::string& text, char32_t character) {
    if (character > kLastCharacter) character = kReplacement;
    // Counts the bytes after the lead: 0x20AC passes two thresholds, so it is written as E2 and
    // then 82 AC.
    int trailing = (character >= 0x80) + (character >= 0x800) + (character >= kFirstOfPairs);
    constexpr unsigned kLeadBits[] = {0, 0xC0, 0xE0, 0xF0};
    text += static_cast<char>(kLeadBits[trailing] | character >> 6 * trailing);
    while (trailing-- > 0) {
        text += static_cast<char>(0x80 | (character >> 6 * trailing & 0x3F));
    }
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string characters;
    for (std::size_t offset = 0; offset < text.size();) {
        characters += NextUtf8(text, offset);
    }
    return characters;
}

std::string EncodeUtf8(std::u32string_view characters) {
    std::string text;
    for (char32_t character : characters) {
        AppendUtf8(text, character);
    }
    return text;
}

int Utf8Length(std::string_view text) {
    int length = 0;
    for (std::size_t offset = 0; offset < text.size(); ++length) {
        NextUtf8(text, offset);
    }
    return length;
}

std::string Utf8Substring(std::string_view text, int start, int count) {
    // A start beyond the end gives the empty text, and a negative one counts as 0. The second skip
    // goes on from `first`, so `last` never falls before it.
    std::size_t first = SkipCharacters(text, 0, start);
    std::size_t last = count < 0 ? text.size() : SkipCharacters(text, first, count);
    return std::string(text.substr(first, last - first));
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string units;
    for (char32_t character : DecodeUtf8(text)) {
        if (character < kFirstOfPairs) {
            units += static_cast<char16_t>(character);
            continue;
        }
        // Leaves 20 bits, ten for each unit: 0x1F600 becomes 0xF600, split into 0xD83D and 0xDE00.
        character -= kFirstOfPairs;
        units += static_cast<char16_t>(kHighSurrogate | character >> 10);
        units += static_cast<char16_t>(kLowSurrogate | (character & 0x3FF));
    }
    return units;
}

std::string FromUtf16(std::u16string_view units) {
    std::string text;
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t character = units[i];
        // A pair is joined only when the low half directly follows. A surrogate on its own is
        // written as a three-byte sequence, which `NextUtf8` reads back.
        if (IsSurrogate(units[i], kHighSurrogate) && i + 1 < units.size() && IsSurrogate(units[i + 1], kLowSurrogate)) {
            character = kFirstOfPairs + ((character & 0x3FF) << 10 | (units[++i] & 0x3FF));
        }
        AppendUtf8(text, character);
    }
    return text;
}

}  // namespace Engine
