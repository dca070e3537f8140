/*
 * Holds ReadTextTable, which reads a table of texts straight from JSON, to what the full JSON
 * document gives for the same columns. It may either agree with the document exactly or give
 * nothing, which leaves the text to the full reader. The first test covers agreement and the
 * second the cases it must decline.
 */
#include "engine/io/text_table.h"

#include <gmock/gmock.h>

#include "engine/io/json.h"

namespace Engine {
namespace {

constexpr std::string_view kColumns[] = {"English", "Russian"};

/// What the whole document gives for each row and column.
TextTable ReadWhole(std::string_view json) {
    TextTable table;
    const Json whole = Json::Parse(json);
    for (const auto& [row, texts] : whole.Members()) {
        for (const std::string_view column : kColumns) {
            // A column that the row lacks still takes its place, so the texts stay in step with
            // kColumns: a row {} gets two entries.
            table[row].push_back(texts[column].ToText());
        }
    }
    return table;
}

TEST(TextTable, ReadsWhatTheWholeDocumentGives) {
    // The fourth document has each kind of escape, with a surrogate pair and a zero character. The
    // fifth has raw characters of two, three and four bytes, up to the last one, U+10FFFF.
    const char* const documents[] = {
        "{}",
        " {\n\t\"a\" : {\"English\":\"A\",\"Russian\":\"Б\"} , \"b\":{}}\r\n",
        R"({"a":{"Russian":"only","Spanish":"passed over","English":""}})",
        R"({"esc":{"English":"\"\\\/\b\f\n\r\t\u0041\u00e9\u4e2d\ud83d\ude00\u0000!"}})",
        "{\"raw\":{\"English\":\"\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80\xEF\xBF\xBF\xF4\x8F\xBF\xBF\"}}",
    };
    for (const char* document : documents) {
        const std::optional<TextTable> table = ReadTextTable(document, kColumns);
        ASSERT_TRUE(table) << document;
        EXPECT_EQ(*table, ReadWhole(document)) << document;
    }
}

TEST(TextTable, LeavesToTheWholeDocumentWhatItMightReadAnotherWay) {
    // Not all of these are faulty: a repeated row or column is well formed but open to more than
    // one reading. A null under Spanish is declined too, although that column is not asked for.
    // The byte sequences near the end are overlong forms, a surrogate, values past U+10FFFF, a
    // lone continuation byte and a character cut short.
    const char* const documents[] = {
        "",
        "[]",
        R"({"a":"text"})",
        R"({"a":{"English":1}})",
        R"({"a":{"Spanish":null}})",
        R"({"a":{"English":"x"},"a":{"English":"y"}})",
        R"({"a":{"English":"x","English":"y"}})",
        R"({"a":{}} // note)",
        "\xEF\xBB\xBF{}",
        R"({"a":{}},)",
        R"({"a":{}}})",
        R"({"a":{},})",
        R"({"a":{"English":"x",}})",
        R"({"a":{"English":"x")",
        R"({"a":{"English":"\x"}})",
        R"({"a":{"English":"\u12"}})",
        R"({"a":{"English":"\udc00"}})",
        R"({"a":{"English":"\ud83d"}})",
        R"({"a":{"English":"\ud83d\u0041"}})",
        "{\"a\":{\"English\":\"\t\"}}",
        "{\"a\":{\"English\":\"\xC0\x80\"}}",
        "{\"a\":{\"English\":\"\xE0\x9F\xBF\"}}",
        "{\"a\":{\"English\":\"\xED\xA0\x80\"}}",
        "{\"a\":{\"English\":\"\xF4\x90\x80\x80\"}}",
        "{\"a\":{\"English\":\"\xF5\x80\x80\x80\"}}",
        "{\"a\":{\"English\":\"\x80\"}}",
        "{\"a\":{\"English\":\"\xE4\xB8\"}}",
    };
    for (const char* document : documents) {
        EXPECT_EQ(ReadTextTable(document, kColumns), std::nullopt) << document;
    }
}

}  // namespace
}  // namespace Engine
