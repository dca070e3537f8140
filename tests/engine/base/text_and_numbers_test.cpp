/*
 * Checks the base helpers for splitting text, UTF-8 and UTF-16, and for parsing and formatting
 * numbers, along with OrderedMap and Random. Failed parses give an empty result rather than an
 * exception, which is why many checks compare an optional directly with a value.
 */
#include <gmock/gmock.h>

#include <set>

#include "engine/base/number_text.h"
#include "engine/base/ordered_map.h"
#include "engine/base/random.h"
#include "engine/base/text.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::Pair;

TEST(TextHelpers, SplitsAndReplacesKeepingEmptyPieces) {
    EXPECT_THAT(Split("a,,b,", ','), ElementsAre("a", "", "b", ""));
    EXPECT_THAT(Split("", ','), ElementsAre(""));
    // Inserted text is not searched again; otherwise this replacement would never end.
    EXPECT_EQ(Replace("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(Replace("abc", "", "x"), "abc");
    EXPECT_EQ(Trim(" \t a b\r\n"), "a b");
}

TEST(TextHelpers, MeasuresCharactersAndSurvivesDamagedBytes) {
    const std::string text = "aé魂😀";
    EXPECT_EQ(Utf8Length(text), 4);
    // The start and count are in characters, not bytes, and a count that runs past the end is cut.
    EXPECT_EQ(Utf8Substring(text, 2, 9), "魂😀");
    EXPECT_EQ(ToUtf16(text), u"aé魂😀");
    EXPECT_EQ(FromUtf16(ToUtf16(text)), text);
    const std::u16string loneSurrogate{0xD800, u'a'};
    EXPECT_EQ(ToUtf16(FromUtf16(loneSurrogate)), loneSurrogate);
    // A replacement character stands for each damaged byte, not for each sequence: two for C0 AF
    // and two for the cut-off E9 AD, with the x between them kept.
    EXPECT_EQ(DecodeUtf8("\xC0\xAFx\xE9\xAD"), U"\uFFFD\uFFFDx\uFFFD\uFFFD");
}

TEST(NumberText, ParsesOnlyWholeNumbersThatFit) {
    EXPECT_EQ(ParseInt(" +12 "), 12);
    EXPECT_EQ(ParseLong("-2147483649"), -2147483649);
    // 2147483648 is one more than the largest 32-bit int; it must be refused, not wrapped.
    for (const char* text : {"", "1.5", "1,000", "1e3", "+-1", "2147483648", "1 2"}) {
        EXPECT_FALSE(ParseInt(text)) << text;
    }
    // Commas may group digits before the decimal point, but neither lead the number nor follow the
    // point.
    EXPECT_EQ(ParseDouble("1,000.5"), 1000.5);
    EXPECT_EQ(ParseFloat("-.5e1"), -5.0f);
    EXPECT_EQ(ParseFloat("-Infinity"), -std::numeric_limits<float>::infinity());
    for (const char* text : {"", ",1", "1.0,5", "1f", "0x10"}) {
        EXPECT_FALSE(ParseDouble(text)) << text;
    }
    EXPECT_EQ(ParseBool(" TRUE "), true);
    EXPECT_FALSE(ParseBool("1").has_value());
}

TEST(NumberText, WritesTheShortestTextThatReadsBack) {
    EXPECT_EQ(NumberText(0.1f), "0.1");
    EXPECT_EQ(NumberText(-1200.0), "-1200");
    EXPECT_EQ(NumberText(0.0001), "0.0001");
    EXPECT_EQ(NumberText(0.00001), "1E-05");
    EXPECT_EQ(NumberText(1.5e20), "1.5E+20");
    EXPECT_EQ(ParseDouble(NumberText(0.1 + 0.2)), 0.1 + 0.2);
}

TEST(NumberText, FormatsByLetterAndByPicture) {
    // Halves round away from zero as the decimal text reads: 2.675 is stored slightly below that
    // value, yet gives 2.68. Zeros in a picture set the least number of digits, so 123 survives
    // 00, and a negative value that rounds to zero loses its sign.
    const std::tuple<double, const char*, const char*> cases[] = {
        {5, "00", "05"},      {123, "00", "123"},       {-5, "00", "-05"},
        {0, "0", "0"},        {0.5, "0", "1"},          {2.675, "0.00", "2.68"},
        {9.96, "F1", "10.0"}, {0.004, "F2", "0.00"},    {0.005, "f2", "0.01"},
        {-0.04, "F1", "0.0"}, {1.5, "0.##", "1.5"},     {2, "0.##", "2"},
        {0.256, "0%", "26%"}, {0.1234, "P2", "12.34%"}, {7, "D3", "007"},
        {10, "x2", "0a"},     {1234, "#,0", "1,234"},   {999999.999, "n2", "1,000,000.00"}};
    for (const auto& [value, spec, expected] : cases) {
        EXPECT_EQ(FormatNumber(value, spec), expected) << value << " as " << spec;
    }
}

TEST(OrderedMap, KeepsInsertionOrderThroughErasureAndCopies) {
    auto original = std::make_unique<OrderedMap<std::string, int>>();
    for (const char* key : {"z", "a", "m", "z"}) {
        ++(*original)[key];
    }
    // Erasing a and adding it again moves it to the end, while the second z merely raised the
    // count at its first place.
    original->erase("a");
    (*original)["a"] = 7;

    OrderedMap<std::string, int> copy;
    copy = *original;
    // The source is destroyed before the copy is read, so the copy must not refer to anything
    // inside it.
    original.reset();
    EXPECT_THAT(copy, ElementsAre(Pair("z", 2), Pair("m", 1), Pair("a", 7)));
    EXPECT_EQ(copy.at("m"), 1);
    EXPECT_THROW(copy.at("b"), std::out_of_range);
}

TEST(Random, RepeatsForASeedAndKeepsToItsRange) {
    Random first(7);
    Random second(7);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        seen.insert(first.Range(-1, 2));
        // One raw draw matches the integer draw that first just made, which keeps both generators
        // in step for the comparison below.
        second.NextBits();
        float drawn = first.Range(2.0f, 3.0f);
        EXPECT_EQ(drawn, second.Range(2.0f, 3.0f));
        EXPECT_TRUE(drawn >= 2 && drawn <= 3);
    }
    // The upper bound of an integer range is excluded, so Range(-1, 2) never gives 2; an empty
    // range gives its lower bound.
    EXPECT_THAT(seen, ElementsAre(-1, 0, 1));
    EXPECT_EQ(first.Range(4, 4), 4);
}

}  // namespace
}  // namespace Engine
