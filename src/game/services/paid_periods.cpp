/*
 * Reads numbers out of period names and keeps a compact set of paid numbers that travels through
 * the save as JSON text. Parse and UpTo build a set, Add and Contains work on it, and ToText
 * writes it back. A number counts as paid when it is at or below the mark upTo_ or stands in
 * kept_.
 */
#include "game/services/paid_periods.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/number_text.h"
#include "engine/core/format.h"
#include "engine/io/json.h"

namespace Game {
namespace {

bool IsDigit(char character) {
    return character >= '0' && character <= '9';
}

/// A whole number of at least 0, written as an integer.
std::int64_t StoredNumber(const Json& value) {
    if (!value.IsInteger() || value.AsLong() < 0) throw std::runtime_error("a paid period is no number of a period");
    return value.AsLong();
}

}  // namespace

std::optional<std::int64_t> PeriodNumber(std::string_view name, std::string_view kind) {
    // At least one character must follow the dash, so "day-" gives none.
    if (!name.starts_with(kind) || name.size() <= kind.size() + 1 || name[kind.size()] != '-') return std::nullopt;
    const std::string_view digits = name.substr(kind.size() + 1);
    if (!std::ranges::all_of(digits, IsDigit)) return std::nullopt;
    return ParseLong(digits);
}

PaidPeriods PaidPeriods::UpTo(std::int64_t number) {
    PaidPeriods paid;
    // Any negative number becomes -1, the mark of an empty set, and ToText then leaves "upTo" out.
    paid.upTo_ = std::max<std::int64_t>(number, -1);
    return paid;
}

PaidPeriods PaidPeriods::Parse(std::string_view stored) {
    PaidPeriods paid;
    if (stored.empty()) return paid;
    const std::optional<Json> json = Json::TryParse(stored);
    if (!json || !json->IsObject()) throw std::runtime_error("the paid periods are no JSON object");
    if (const Json* upTo = json->Find("upTo")) paid.upTo_ = StoredNumber(*upTo);
    const Json* kept = json->Find("paid");
    if (!kept || !kept->IsArray()) throw std::runtime_error("the paid periods hold no list of numbers");
    if (kept->Size() > kMaxKept) {
        throw std::runtime_error(Format("the paid periods keep {0} numbers, more than {1}", kept->Size(), kMaxKept));
    }
    for (const Json& number : kept->Items()) {
        paid.kept_.insert(StoredNumber(number));
    }
    return paid;
}

bool PaidPeriods::Contains(std::int64_t number) const {
    return number <= upTo_ || kept_.contains(number);
}

void PaidPeriods::Add(std::int64_t number) {
    if (Contains(number)) return;
    kept_.insert(number);
    // With 1 to 32 kept, adding 40 lets 1 go and raises upTo_ to 1. The maximum matters for a
    // parsed record whose mark already lies above its smallest kept number.
    while (kept_.size() > kMaxKept) {
        upTo_ = std::max(upTo_, *kept_.begin());
        kept_.erase(kept_.begin());
    }
}

std::string PaidPeriods::ToText() const {
    Json numbers = Json::Array();
    for (const std::int64_t number : kept_) {
        numbers.Add(number);
    }
    Json stored = Json::Object();
    if (upTo_ >= 0) stored["upTo"] = upTo_;
    stored["paid"] = std::move(numbers);
    return stored.Dump();
}

}  // namespace Game
