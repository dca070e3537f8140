#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Helpers for UTF-8 text. None depends on the locale; letter case means the ASCII letters.

namespace Engine {

/// Keeps empty pieces, so the empty text gives one empty piece.
std::vector<std::string> Split(std::string_view text, char separator);
std::vector<std::string> Split(std::string_view text, std::string_view separator);
std::string Join(const std::vector<std::string>& pieces, std::string_view separator);
/// Without the white space at both ends.
std::string_view Trim(std::string_view text);
/// Replaces every occurrence. An empty `from` matches nothing.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
bool Contains(std::string_view text, std::string_view part);
std::string_view WithoutByteOrderMark(std::string_view text);

std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

/// Reads the character at `offset`, which must lie inside the text, and moves past it. A damaged byte reads as U+FFFD.
char32_t NextUtf8(std::string_view text, std::size_t& offset);
void AppendUtf8(std::string& text, char32_t character);
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view characters);
/// The number of characters.
int Utf8Length(std::string_view text);
/// `start` and `count` are in characters, and are cut to the text. A negative count takes the rest.
std::string Utf8Substring(std::string_view text, int start, int count = -1);

/// A surrogate without its partner survives the way there and back.
std::u16string ToUtf16(std::string_view text);
std::string FromUtf16(std::u16string_view units);

}  // namespace Engine
