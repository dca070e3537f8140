/*
 * Checks that the HTTP date writer and reader undo each other, and that the reader takes one exact
 * form.
 */
#include "engine/io/http_date.h"

#include <gmock/gmock.h>

namespace Engine {
namespace {

TEST(HttpDate, ReadsBackWhatItWritesAndNothingElse) {
    for (const std::int64_t seconds : {std::int64_t{0}, std::int64_t{784'111'777}, std::int64_t{1'796'119'200}}) {
        EXPECT_EQ(ParseHttpDate(FormatHttpDate(seconds)), seconds) << FormatHttpDate(seconds);
    }
    EXPECT_EQ(FormatHttpDate(784'111'777), "Sun, 06 Nov 1994 08:49:37 GMT");
    // Each text spoils one thing: the zone, the weekday, a 31st of November, hour 24, a trailing
    // space, an older date form, a control character or a sign.
    for (const char* text :
         {"", "Sun, 06 Nov 1994 08:49:37 UTC", "Mon, 06 Nov 1994 08:49:37 GMT", "Sun, 31 Nov 1994 08:49:37 GMT",
          "Sun, 06 Nov 1994 24:49:37 GMT", "Sun, 06 Nov 1994 08:49:37 GMT ", "Sunday, 06-Nov-94 08:49:37 GMT",
          "Sun Nov  6 08:49:37 1994", "Sun, 06 Nov 1994 08:4\r:37 GMT", "Sun, +6 Nov 1994 08:49:37 GMT"}) {
        EXPECT_EQ(ParseHttpDate(text), std::nullopt) << text;
    }
}

}  // namespace
}  // namespace Engine
