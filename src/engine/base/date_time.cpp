/*
 * Turns calendar dates into a tick count and back, and reads and writes them as text. Both readers
 * gather numbers in a DateParts, whose Build checks them together and makes the count; the numeric
 * constructor takes the same path. Year, month and day are worked out from the count again on each
 * request. FromTicks guards the range by throwing, while ClampedDate holds a result inside it.
 * ForEachRun splits patterns for reading and writing alike, which lets ParseExact check its result
 * by writing it back.
 */
#include "engine/base/date_time.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <stdexcept>

#include <fmt/core.h>

#include "engine/base/text.h"

namespace Engine {
namespace {

namespace chrono = std::chrono;

constexpr int kLastYear = 9999;
constexpr std::int64_t kDaysBeforeUnixEpoch = 719'162;
// One past the last valid tick: a DateTime holds 0 to kEndTicks - 1.
constexpr std::int64_t kEndTicks = 3'652'059 * TimeSpan::kTicksPerDay;
constexpr std::size_t kFractionDigits = 7;

// Shifts whole days since the zero date to days since 1970, which is what sys_days counts: tick 0
// becomes day -719162, 1 January of year 1. The division drops the time of day.
chrono::year_month_day CalendarDay(std::int64_t ticks) {
    return chrono::sys_days(chrono::days(ticks / TimeSpan::kTicksPerDay - kDaysBeforeUnixEpoch));
}

// For results that a zone offset may push past either end: they stop at the first or last tick,
// where FromTicks alone would throw.
DateTime ClampedDate(std::int64_t ticks) {
    return DateTime::FromTicks(std::clamp<std::int64_t>(ticks, 0, kEndTicks - 1));
}

// How far local time is ahead of UTC at this instant, negative to the west. If localtime_r cannot
// convert the time, the offset counts as 0.
std::int64_t LocalOffsetTicks(DateTime utc) {
    std::time_t seconds = utc.ToUnixMilliseconds() / 1000;
    std::tm local{};
    return localtime_r(&seconds, &local) ? local.tm_gmtoff * TimeSpan::kTicksPerSecond : 0;
}

/// The parts of a date as they were given, not yet checked.
struct DateParts {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    // Not range-checked by Build, so it may be negative or exceed a second. It carries fractions,
    // the constructor's milliseconds and the zone offset, and rolls over into the other parts.
    std::int64_t extraTicks = 0;

    std::optional<DateTime> Build() const {
        auto within = [](int value, int first, int last) { return value >= first && value <= last; };
        // The order matters: DaysInMonth is asked only after year and month have passed. 29
        // February 2023 fails, as that month has 28 days.
        bool valid = within(year, 1, kLastYear) && within(month, 1, 12) &&
                     within(day, 1, DateTime::DaysInMonth(year, month)) && within(hour, 0, 23) &&
                     within(minute, 0, 59) && within(second, 0, 59);
        if (!valid) return std::nullopt;
        // The reverse of CalendarDay: 1 January 1970 is day 0 to sys_days and becomes 719162.
        int days = chrono::sys_days(chrono::year(year) / month / day).time_since_epoch().count() + kDaysBeforeUnixEpoch;
        return ClampedDate(TimeSpan(days, hour, minute, second).Ticks() + extraTicks);
    }
};

/// Reads a date's text from left to right. A part that is not there marks the reading as failed.
class DateReader {
public:
    explicit DateReader(std::string_view text) : rest_(text) {}

    std::optional<DateTime> ReadGeneral() {
        ReadDate();
        if (Accept(" ") || Accept("T")) ReadTime();
        return Finish();
    }

    void ReadPatternRun(char letter, std::size_t count) {
        // A single letter still takes two digits, so "M" reads both "3" and "12".
        std::size_t width = std::max<std::size_t>(count, 2);
        switch (letter) {
            case 'y':
                parts_.year = Number(width) + (count <= 2 ? 2000 : 0);
                break;
            case 'M':
                parts_.month = Number(width);
                break;
            case 'd':
                parts_.day = Number(width);
                break;
            case 'H':
            case 'h':
                parts_.hour = Number(width);
                break;
            case 'm':
                parts_.minute = Number(width);
                break;
            case 's':
                parts_.second = Number(width);
                break;
            case 'f':
                // The count is ignored here; ParseExact catches a wrong number of digits when it
                // writes the date back.
                ReadFraction();
                break;
            case 't':
                ReadHalfOfDay();
                break;
            default:
                Require(Accept(std::string(count, letter)));
        }
    }

    std::optional<DateTime> Finish() const { return failed_ || !rest_.empty() ? std::nullopt : parts_.Build(); }

private:
    // A failure sticks while reading goes on. Later steps need no checks of their own, since
    // Finish then discards the parts.
    void Require(bool condition) { failed_ |= !condition; }
    std::size_t DigitsAhead() const { return std::min(rest_.find_first_not_of("0123456789"), rest_.size()); }

    // Consumes the word only on a match, so alternatives can be tried one after another.
    bool Accept(std::string_view word) {
        if (!EqualsIgnoreCase(rest_.substr(0, word.size()), word)) return false;
        rest_.remove_prefix(word.size());
        return true;
    }

    int Number(std::size_t mostDigits) {
        // At most seven digits are taken, which keeps the value within an int. With none, the
        // result is 0 and the reading fails.
        std::size_t count = std::min({DigitsAhead(), mostDigits, kFractionDigits});
        Require(count > 0);
        int value = 0;
        for (char digit : rest_.substr(0, count)) {
            value = value * 10 + (digit - '0');
        }
        rest_.remove_prefix(count);
        return value;
    }

    void ReadDate() {
        // Exactly four leading digits mean year-month-day, as in "2024-03-07"; otherwise
        // "3/7/2024" is read month first.
        bool yearFirst = DigitsAhead() == 4;
        auto separator = [this] { Require(Accept("-") || Accept("/")); };
        if (yearFirst) {
            parts_.year = Number(4);
            separator();
        }
        parts_.month = Number(2);
        separator();
        parts_.day = Number(2);
        if (!yearFirst) {
            separator();
            Require(DigitsAhead() == 4);
            parts_.year = Number(4);
        }
    }

    void ReadTime() {
        rest_ = Trim(rest_);
        parts_.hour = Number(2);
        Require(Accept(":"));
        parts_.minute = Number(2);
        if (Accept(":")) parts_.second = Number(2);
        if (Accept(".")) ReadFraction();
        rest_ = Trim(rest_);
        ReadHalfOfDay();
        ReadZone();
    }

    void ReadFraction() {
        // Counted before Number consumes the digits, to scale the value to ticks: "5" becomes
        // 5,000,000, half a second. Digits after the seventh are skipped without rounding.
        std::size_t count = DigitsAhead();
        parts_.extraTicks = Number(kFractionDigits);
        for (; count < kFractionDigits; ++count) {
            parts_.extraTicks *= 10;
        }
        rest_.remove_prefix(DigitsAhead());
    }

    // Adjusts an hour that must already have been read: 12 AM becomes 0, 1 PM becomes 13, and 12
    // PM stays 12. Without a mark the hour is kept.
    void ReadHalfOfDay() {
        if (Accept("AM") && parts_.hour == 12) parts_.hour = 0;
        if (Accept("PM") && parts_.hour < 12) parts_.hour += 12;
    }

    void ReadZone() {
        if (Accept("Z")) return;
        int sign = Accept("+") ? 1 : Accept("-") ? -1 : 0;
        if (sign == 0) return;
        int hours = Number(2);
        // The minutes may follow without a colon or be absent: "+0800", "+08:00" and "+08" are
        // equal.
        int minutes = Accept(":") || !rest_.empty() ? Number(2) : 0;
        // Subtracting the offset gives UTC, so 10:00+08:00 becomes 02:00. This must come after
        // ReadFraction, which overwrites extraTicks.
        parts_.extraTicks -= sign * TimeSpan(hours, minutes, 0).Ticks();
    }

    std::string_view rest_;
    DateParts parts_;
    bool failed_ = false;
};

// Visits each stretch of one repeated character: "yyyy-MM" gives ('y', 4), ('-', 1) and ('M', 2).
template <class Visit>
void ForEachRun(std::string_view pattern, Visit visit) {
    while (!pattern.empty()) {
        std::size_t count = std::min(pattern.find_first_not_of(pattern[0]), pattern.size());
        visit(pattern[0], count);
        pattern.remove_prefix(count);
    }
}

std::string PatternRunText(DateTime date, char letter, std::size_t count) {
    auto padded = [count](int value) { return fmt::format("{:0{}}", value, count); };
    switch (letter) {
        case 'y':
            return padded(count <= 2 ? date.Year() % 100 : date.Year());
        case 'M':
            return padded(date.Month());
        case 'd':
            return padded(date.Day());
        case 'H':
            return padded(date.Hour());
        case 'h':
            // Maps 0 to 12 and 13 to 1, and leaves 12 as it is.
            return padded((date.Hour() + 11) % 12 + 1);
        case 'm':
            return padded(date.Minute());
        case 's':
            return padded(date.Second());
        case 'f':
            // Padding to seven digits first keeps leading zeros; the cut then truncates, so .1299
            // with "ff" gives "12".
            return fmt::format("{:07}", date.Ticks() % TimeSpan::kTicksPerSecond).substr(0, count);
        case 't':
            return date.Hour() < 12 ? "AM" : "PM";
        default:
            return std::string(count, letter);
    }
}

}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    constexpr std::int64_t kLongestMilliseconds = kEndTicks / kTicksPerMillisecond;
    constexpr auto kLongest = static_cast<double>(kLongestMilliseconds);
    // Written as a negated comparison so that NaN is refused too. The bound also keeps the
    // multiplication below from overflowing.
    if (!(std::abs(milliseconds) <= kLongest)) throw std::out_of_range("the time span is too long");
    return FromTicks(std::llround(milliseconds) * kTicksPerMillisecond);
}

std::string TimeSpan::ToString() const {
    if (ticks_ < 0) return "-" + (-*this).ToString();
    std::string time = fmt::format("{:02}:{:02}:{:02}", Hours(), Minutes(), Seconds());
    return Days() > 0 ? fmt::format("{}.{}", Days(), time) : time;
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    // Milliseconds go in as extra ticks, so 1500 is accepted and adds a second and a half.
    auto date = DateParts{year, month, day, hour, minute, second, millisecond * TimeSpan::kTicksPerMillisecond}.Build();
    if (!date) {
        throw std::out_of_range(fmt::format("{}-{}-{} {}:{}:{} is not a date", year, month, day, hour, minute, second));
    }
    *this = *date;
}

DateTime DateTime::FromTicks(std::int64_t ticks) {
    if (ticks < 0 || ticks >= kEndTicks) throw std::out_of_range("the date lies outside the years 1 to 9999");
    DateTime date;
    date.ticks_ = ticks;
    return date;
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t milliseconds) {
    // The detour through double loses nothing: millisecond counts within the valid range are far
    // below 2^53.
    return UnixEpoch().AddMilliseconds(static_cast<double>(milliseconds));
}

DateTime DateTime::UnixEpoch() {
    return FromTicks(kDaysBeforeUnixEpoch * TimeSpan::kTicksPerDay);
}

DateTime DateTime::SystemUtcNow() {
    auto sinceEpoch = chrono::system_clock::now().time_since_epoch();
    return FromUnixMilliseconds(chrono::duration_cast<chrono::milliseconds>(sinceEpoch).count());
}

int DateTime::DaysInMonth(int year, int month) {
    return static_cast<unsigned>((chrono::year(year) / month / chrono::last).day());
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    return DateReader(Trim(text)).ReadGeneral();
}

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view pattern) {
    DateReader reader(text);
    ForEachRun(pattern, [&](char letter, std::size_t count) { reader.ReadPatternRun(letter, count); });
    auto date = reader.Finish();
    // The reader is looser than the pattern, and this comparison makes it strict: "3/7/2024" can
    // be read by "MM/dd/yyyy" but is written back as "03/07/2024", so it is refused.
    return date && date->ToString(pattern) == text ? date : std::nullopt;
}

std::int64_t DateTime::ToUnixMilliseconds() const {
    return (*this - UnixEpoch()).Ticks() / TimeSpan::kTicksPerMillisecond;
}

int DateTime::Year() const {
    return static_cast<int>(CalendarDay(ticks_).year());
}

int DateTime::Month() const {
    return static_cast<unsigned>(CalendarDay(ticks_).month());
}

int DateTime::Day() const {
    return static_cast<unsigned>(CalendarDay(ticks_).day());
}

int DateTime::DayOfYear() const {
    return (*this - DateTime(Year(), 1, 1)).Days() + 1;
}

// The 1 added is Monday's value in the enum, which has to keep starting at Sunday.
DayOfWeek DateTime::DayOfWeek() const {
    // The zero date is a Monday.
    return static_cast<Engine::DayOfWeek>((ticks_ / TimeSpan::kTicksPerDay + 1) % 7);
}

DateTime DateTime::AddMonths(int count) const {
    // Counts months from year 0 with January as 0. One month after 31 January 2024 is 24289,
    // giving year 2024 and remainder 1, February, where the day drops to 29.
    int months = Year() * 12 + Month() - 1 + count;
    int year = months / 12;
    int month = months % 12 + 1;
    return DateTime(year, month, std::min(Day(), DaysInMonth(year, month))) + TimeOfDay();
}

DateTime DateTime::ToLocalTime() const {
    return ClampedDate(ticks_ + LocalOffsetTicks(*this));
}

DateTime DateTime::ToUniversalTime() const {
    // The offset depends on the instant that is being looked for, so a first guess is refined once.
    DateTime guess = ClampedDate(ticks_ - LocalOffsetTicks(*this));
    // With a change from UTC-5 to UTC-4 at 07:00 UTC, local 04:00 that day is first guessed as
    // 09:00 UTC; the offset there is -4, which gives 08:00.
    return ClampedDate(ticks_ - LocalOffsetTicks(guess));
}

std::string DateTime::ToString() const {
    return ToString("M/d/yyyy h:mm:ss tt");
}

std::string DateTime::ToString(std::string_view pattern) const {
    std::string text;
    ForEachRun(pattern, [&](char letter, std::size_t count) { text += PatternRunText(*this, letter, count); });
    return text;
}

}  // namespace Engine
