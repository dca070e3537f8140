/*
 * Feeds literal CSV text to ReadCsvRecords with a reflected record type and checks the typed rows
 * and the errors. One test reads a well-formed text and compares cells, defaults and line numbers.
 * The other runs faulty texts and compares whole messages, so a change of wording breaks it too.
 * Both share Crate, whose column names and defaults are part of the expectations.
 */
#include "framework/data/record_csv.h"

#include <gmock/gmock.h>

#include "engine/core/reflection.h"
#include "engine/io/files.h"

namespace Torvex::CsvTest {

TORVEX_ENUM(Size, Small = 0, Large = 1);

struct Crate : SQLData {
    std::string label = "plain";
    Size size = Size::Small;
    bool isOpen = false;
    int count = 0;
};
TORVEX_TYPE(Crate, SQLData, label, size, isOpen, count);

TEST(RecordCsv, ReadsQuotedCellsDefaultsAndLineNumbers) {
    const auto records = ReadCsvRecords(TypeOf<Crate>(),
                                        "# crates\r\n"
                                        "ID, label, size, isOpen\r\n"
                                        "\r\n"
                                        "7, \"a,\"\"b\"\"\nc\" , Large, 1\r\n"
                                        "  8,,,true",
                                        "Crate.csv");

    ASSERT_EQ(records.size(), 2u);
    const auto first = records[0].row.As<Crate>();
    EXPECT_EQ(std::tie(first->ID, first->label, first->size, first->isOpen),
              std::tuple(7, "a,\"b\"\nc", Size::Large, true));
    const auto second = records[1].row.As<Crate>();
    // Empty cells leave label and size at the defaults of Crate.
    EXPECT_EQ(std::tie(second->ID, second->label, second->size, second->isOpen),
              std::tuple(8, "plain", Size::Small, true));
    EXPECT_EQ(records[0].line, 4);
    EXPECT_EQ(records[1].line, 6);
}

TEST(RecordCsv, NamesTheLineOfEachMistake) {
    const std::pair<const char*, const char*> cases[] = {
        {"ID,lable", "Crate.csv:1: Crate has no column \"lable\""},
        {"count,count", "Crate.csv:1: the column \"count\" is there twice"},
        {"ID,count\n1,2\n2", "Crate.csv:3: 1 cells for 2 columns"},
        {"count\n1.5", "Crate.csv:2: \"1.5\" does not suit the column \"count\""},
        {"size\nHuge", "Crate.csv:2: \"Huge\" does not suit the column \"size\""},
        {"label\n\"open\nend", "Crate.csv:2: a quote is never closed"},
        {"label\n\"a\"b", "Crate.csv:2: text follows a closing quote"},
    };
    for (const auto& [text, message] : cases) {
        EXPECT_THAT([&] { ReadCsvRecords(TypeOf<Crate>(), text, "Crate.csv"); },
                    testing::ThrowsMessage<IoError>(testing::StrEq(message)));
    }
}

}  // namespace Torvex::CsvTest
