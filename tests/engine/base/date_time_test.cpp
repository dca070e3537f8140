/*
 * Checks the calendar arithmetic of DateTime, its reading and writing of text, and its conversion
 * between universal and local time. The conversion test sets the time zone of the whole process
 * first.
 */
#include "engine/base/date_time.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace Engine {
namespace {

TEST(DateTime, KnowsTheCalendar) {
    const DateTime date(2024, 12, 31, 23, 59, 58);
    EXPECT_EQ(date.DayOfYear(), 366);
    EXPECT_EQ(date.DayOfWeek(), DayOfWeek::Tuesday);
    EXPECT_EQ(date.ToUnixMilliseconds(), 1735689598000);
    EXPECT_EQ(date.AddSeconds(2), DateTime(2025, 1, 1));
    // The day is cut to the length of the target month: 31 December plus two months gives 28
    // February.
    EXPECT_EQ(date.Date().AddMonths(2), DateTime(2025, 2, 28));
    EXPECT_EQ((DateTime(2024, 12, 30) - date).ToString(), "-1.23:59:58");
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    // A default DateTime is the first moment of year 1, so there is nothing before it.
    EXPECT_THROW((void)DateTime().AddSeconds(-1), std::out_of_range);
    EXPECT_THROW((void)date.AddDays(1e30), std::out_of_range);
}

TEST(DateTime, ReadsBackItsOwnText) {
    const std::pair<DateTime, const char*> cases[] = {{DateTime(), "1/1/0001 12:00:00 AM"},
                                                      {DateTime(2024, 2, 1, 15, 4, 5), "2/1/2024 3:04:05 PM"},
                                                      {DateTime(9999, 12, 31, 12, 0, 0), "12/31/9999 12:00:00 PM"}};
    for (const auto& [date, text] : cases) {
        EXPECT_EQ(date.ToString(), text);
        EXPECT_EQ(DateTime::Parse(text), date);
    }
    EXPECT_EQ(DateTime::ParseExact("01/02/2024", "dd/MM/yyyy"), DateTime(2024, 2, 1));
    EXPECT_FALSE(DateTime::ParseExact("1/2/2024", "dd/MM/yyyy"));
}

TEST(DateTime, ParsesYearFirstFormsAndRefusesTheRest) {
    EXPECT_EQ(DateTime::Parse(" 2024/2/1 "), DateTime(2024, 2, 1));
    // The offset is subtracted to get universal time: 08:30 at +08:00 is 00:30, and the fraction
    // .25 is 250 ms.
    EXPECT_EQ(DateTime::Parse("2024-02-01T08:30:00.25+08:00"), DateTime(2024, 2, 1, 0, 30, 0, 250));
    for (const char* text : {"", "2024", "1-2-3", "2024-13-01", "2024-02-30", "2024-02-01 24:00", "2024-02-01 x"}) {
        EXPECT_FALSE(DateTime::Parse(text)) << text;
    }
}

TEST(DateTime, ConvertsToTheLocalZoneAndBack) {
    // POSIX zone rules count the offset westwards, so CET-1 is one hour ahead of universal time;
    // summer time adds another.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    EXPECT_EQ(DateTime(2024, 1, 1, 12).ToLocalTime().Hour(), 13);
    EXPECT_EQ(DateTime(2024, 7, 1, 12).ToLocalTime().Hour(), 14);
    // Half an hour before the clocks go forward at 01:00 universal time, so the standard offset
    // must be used both ways.
    const DateTime beforeTheChange(2024, 3, 31, 0, 30);
    EXPECT_EQ(beforeTheChange.ToLocalTime().ToUniversalTime(), beforeTheChange);
    // Subtracting the offset would go before year 1; the result stays at the earliest date instead
    // of throwing.
    EXPECT_EQ(DateTime().ToUniversalTime(), DateTime());
}

}  // namespace
}  // namespace Engine
