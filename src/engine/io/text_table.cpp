/*
 * Parses a two-level JSON object of texts in one forward pass, writing each value straight into
 * its row's vector. The methods share the cursor `at_`: each one consumes what it recognises or
 * reports failure, and a failure travels up unchanged and ends the read. Nothing backtracks, so
 * after a failure the partly filled table is dropped. Texts are checked as UTF-8 while they are
 * scanned, which keeps malformed bytes out of the table.
 */
#include "engine/io/text_table.h"

#include <algorithm>
#include <cstdint>

namespace Engine {
namespace {

/// A cursor over the document that gives up at the first thing outside the form it reads.
class TableReader {
public:
    // Neither the document nor the column names are copied, so both must outlive the reader.
    TableReader(std::string_view json, std::span<const std::string_view> columns) : json_(json), columns_(columns) {}

    std::optional<TextTable> Read() {
        TextTable table;
        if (!Take('{')) return std::nullopt;
        // The empty object is tested apart because the loop demands a member on each turn. For the
        // same reason a trailing comma is refused: in `{"a":{},}` the reader wants a quote after
        // the comma and finds a brace.
        if (!Take('}')) {
            do {
                std::string row;
                if (!ReadString(row) || !Take(':')) return std::nullopt;
                auto [slot, isNew] = table.try_emplace(std::move(row));
                if (!isNew || !ReadRow(slot->second)) return std::nullopt;
            } while (Take(','));
            if (!Take('}')) return std::nullopt;
        }
        SkipBlanks();
        // Only blanks may follow the closing brace: `{} x` is refused.
        if (at_ != json_.size()) return std::nullopt;
        return table;
    }

private:
    bool ReadRow(std::vector<std::string>& texts) {
        // All columns start out empty, so a row has one text per column even for `{}`. With the
        // columns "en" and "de", `{"de":"x"}` gives {"", "x"}.
        texts.assign(columns_.size(), {});
        std::vector<bool> isGiven(columns_.size());
        if (!Take('{')) return false;
        if (Take('}')) return true;
        std::string name;
        std::string text;
        do {
            if (!ReadString(name) || !Take(':') || !ReadString(text)) return false;
            const auto column = std::ranges::find(columns_, name);
            // In a do-while loop `continue` goes to the condition, so the comma after a
            // passed-over member is still consumed.
            if (column == columns_.end()) continue;
            const auto index = column - columns_.begin();
            // The flag is needed because an empty text in `texts` may mean either that the column
            // is absent or that it was given as "".
            if (isGiven[index]) return false;
            isGiven[index] = true;
            // The moved-from `text` can be used again, since `ReadString` clears it first.
            texts[index] = std::move(text);
        } while (Take(','));
        return Take('}');
    }

    void SkipBlanks() {
        while (at_ < json_.size() &&
               (json_[at_] == ' ' || json_[at_] == '\n' || json_[at_] == '\r' || json_[at_] == '\t')) {
            ++at_;
        }
    }

    // Blanks are skipped before the character, not after it. On a mismatch only blanks are
    // consumed, so the caller may go on to try another character.
    bool Take(char expected) {
        SkipBlanks();
        if (at_ >= json_.size() || json_[at_] != expected) return false;
        ++at_;
        return true;
    }

    /// Copies each run between escapes at once.
    bool ReadString(std::string& text) {
        text.clear();
        if (!Take('"')) return false;
        // `start` is the first byte not yet copied. Multibyte characters stay inside the run, as
        // they need no change.
        std::size_t start = at_;
        while (at_ < json_.size()) {
            const auto byte = static_cast<unsigned char>(json_[at_]);
            if (byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\') {
                ++at_;
            } else if (byte >= 0x80) {
                if (!SkipMultibyte()) return false;
            } else {
                // A quote, a backslash or a control byte ends the run. For `ab\ncd` this appends
                // "ab", the escape adds the line feed, and "cd" is copied when the closing quote
                // comes.
                text.append(json_, start, at_ - start);
                if (byte == '"') {
                    ++at_;
                    return true;
                }
                // Raw control bytes below 0x20 are refused here. `ReadEscape` expects the cursor
                // still on the backslash.
                if (byte != '\\' || !ReadEscape(text)) return false;
                start = at_;
            }
        }
        return false;
    }

    /// One character of two to four bytes, in the ranges that UTF-8 allows.
    bool SkipMultibyte() {
        const auto lead = static_cast<unsigned char>(json_[at_]);
        std::size_t length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        // The narrowed second byte shuts out longer forms than needed (after E0 and F0),
        // surrogates (after ED) and values above U+10FFFF (after F4). Lead bytes 80 to C1 and F5
        // to FF begin no character.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        if (at_ + length > json_.size()) return false;
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(json_[at_ + i]);
            if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return false;
        }
        at_ += length;
        return true;
    }

    bool ReadEscape(std::string& text) {
        if (at_ + 1 >= json_.size()) return false;
        const char kind = json_[at_ + 1];
        // Both characters are passed before the switch, so that `ReadCodePoint` starts at the
        // first digit.
        at_ += 2;
        switch (kind) {
            case '"':
            case '\\':
            case '/':
                text += kind;
                return true;
            case 'b':
                text += '\b';
                return true;
            case 'f':
                text += '\f';
                return true;
            case 'n':
                text += '\n';
                return true;
            case 'r':
                text += '\r';
                return true;
            case 't':
                text += '\t';
                return true;
            case 'u':
                return ReadCodePoint(text);
            default:
                return false;
        }
    }

    /// The four hexadecimal digits after `\u`, and a second escape after the first half of a surrogate pair.
    bool ReadCodePoint(std::string& text) {
        std::optional<std::uint32_t> code = ReadHex();
        // The second half of a pair cannot stand first.
        if (!code || (*code >= 0xDC00 && *code <= 0xDFFF)) return false;
        if (*code >= 0xD800 && *code <= 0xDBFF) {
            // A document that ends here gives a shorter piece, which fails the comparison.
            if (json_.substr(at_, 2) != "\\u") return false;
            at_ += 2;
            const std::optional<std::uint32_t> second = ReadHex();
            if (!second || *second < 0xDC00 || *second > 0xDFFF) return false;
            code = 0x10000 + ((*code - 0xD800) << 10) + (*second - 0xDC00);
        }
        AppendUtf8(text, *code);
        return true;
    }

    std::optional<std::uint32_t> ReadHex() {
        // The length is checked up front, and the cursor moves only once all four digits have
        // proved valid.
        if (at_ + 4 > json_.size()) return std::nullopt;
        std::uint32_t code = 0;
        for (int i = 0; i < 4; ++i) {
            const char digit = json_[at_ + i];
            std::uint32_t value = 0;
            if (digit >= '0' && digit <= '9') {
                value = digit - '0';
            } else if (digit >= 'a' && digit <= 'f') {
                value = digit - 'a' + 10;
            } else if (digit >= 'A' && digit <= 'F') {
                value = digit - 'A' + 10;
            } else {
                return std::nullopt;
            }
            code = code * 16 + value;
        }
        at_ += 4;
        return code;
    }

    // Takes no surrogates and nothing above 0x10FFFF, which `ReadCodePoint` ensures, so four bytes
    // suffice. 0xE9 becomes C3 A9: 0xC0 | 3, then 0x80 | 0x29.
    static void AppendUtf8(std::string& text, std::uint32_t code) {
        if (code < 0x80) {
            text += static_cast<char>(code);
        } else if (code < 0x800) {
            text += static_cast<char>(0xC0 | (code >> 6));
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            text += static_cast<char>(0xE0 | (code >> 12));
            text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            text += static_cast<char>(0xF0 | (code >> 18));
            text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    std::string_view json_;
    std::span<const std::string_view> columns_;
    std::size_t at_ = 0;
};

}  // namespace

std::optional<TextTable> ReadTextTable(std::string_view json, std::span<const std::string_view> columns) {
    return TableReader(json, columns).Read();
}

}  // namespace Engine
