/*
 * Turns seconds since 1970 in UTC into the fixed 29-character date of HTTP headers, and back. The
 * calendar work is left to std::chrono, and the names of days and months come from fixed tables
 * rather than from a locale. Parsing first checks the length and the separators, then reads each
 * field at its fixed place, and last checks that the date exists and that its weekday agrees.
 */
#include "engine/io/http_date.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>

namespace Engine {
namespace {

// Sunday comes first because the c_encoding of a weekday counts from Sunday as 0.
constexpr std::array<std::string_view, 7> kDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
/// "Sun, 06 Nov 1994 08:49:37 GMT"
constexpr std::size_t kDateLength = 29;
constexpr std::int64_t kSecondsPerDay = 86'400;

/// The number of exactly `digits` decimal digits at `from`; nothing when they are not all digits.
std::optional<int> DigitsAt(std::string_view text, std::size_t from, std::size_t digits) {
    const std::string_view field = text.substr(from, digits);
    // from_chars alone would take a minus sign, and would stop early at a character that is no
    // digit.
    if (field.size() != digits || !std::ranges::all_of(field, [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    int value = 0;
    std::from_chars(field.data(), field.data() + field.size(), value);
    return value;
}

template <std::size_t N>
std::optional<int> IndexOf(const std::array<std::string_view, N>& names, std::string_view name) {
    const auto found = std::ranges::find(names, name);
    if (found == names.end()) return std::nullopt;
    return static_cast<int>(found - names.begin());
}

}  // namespace

std::string FormatHttpDate(std::int64_t seconds) {
    // Division rounds toward zero, so a time before 1970 is shifted to round down: -1 gives day -1
    // and 86,399 seconds into it, which is 23:59:59 on 31 Dec 1969. 784,111,777 gives day 9075 and
    // 31,777 seconds, which is 08:49:37 on 6 Nov 1994.
    const std::chrono::sys_days day{
        std::chrono::days{seconds >= 0 ? seconds / kSecondsPerDay : (seconds - kSecondsPerDay + 1) / kSecondsPerDay}};
    const std::chrono::year_month_day date{day};
    const std::int64_t ofDay = seconds - day.time_since_epoch().count() * kSecondsPerDay;
    return fmt::format("{}, {:02} {} {:04} {:02}:{:02}:{:02} GMT", kDays[std::chrono::weekday{day}.c_encoding()],
                       static_cast<unsigned>(date.day()), kMonths[static_cast<unsigned>(date.month()) - 1],
                       static_cast<int>(date.year()), ofDay / 3600, ofDay / 60 % 60, ofDay % 60);
}

std::optional<std::int64_t> ParseHttpDate(std::string_view text) {
    // The length is tested first, for it makes the fixed indexes after it valid.
    if (text.size() != kDateLength || text.substr(3, 2) != ", " || text[7] != ' ' || text[11] != ' ' ||
        text[16] != ' ' || text[19] != ':' || text[22] != ':' || text.substr(25) != " GMT") {
        return std::nullopt;
    }
    const std::optional<int> weekday = IndexOf(kDays, text.substr(0, 3));
    const std::optional<int> month = IndexOf(kMonths, text.substr(8, 3));
    const std::optional<int> day = DigitsAt(text, 5, 2);
    const std::optional<int> year = DigitsAt(text, 12, 4);
    const std::optional<int> hour = DigitsAt(text, 17, 2);
    const std::optional<int> minute = DigitsAt(text, 20, 2);
    const std::optional<int> second = DigitsAt(text, 23, 2);
    if (!weekday || !month || !day || !year || !hour || !minute || !second) return std::nullopt;
    // A leap second is taken as the last second of its minute.
    if (*hour > 23 || *minute > 59 || *second > 60) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{*year},
                                           std::chrono::month{static_cast<unsigned>(*month + 1)},
                                           std::chrono::day{static_cast<unsigned>(*day)}};
    // Refuses a day such as 00 or 31 Feb, which the conversion to sys_days would carry over into
    // another month.
    if (!date.ok()) return std::nullopt;
    const std::chrono::sys_days days{date};
    if (static_cast<int>(std::chrono::weekday{days}.c_encoding()) != *weekday) return std::nullopt;
    const std::int64_t ofDay = std::int64_t{*hour} * 3600 + std::int64_t{*minute} * 60 + std::min(*second, 59);
    return days.time_since_epoch().count() * kSecondsPerDay + ofDay;
}

}  // namespace Engine
