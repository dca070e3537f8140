#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "game/namespace.h"

namespace Game {

/// The number of a period named "<kind>-<number>", such as 20453 of "day-20453"; none for any other name.
std::optional<std::int64_t> PeriodNumber(std::string_view name, std::string_view kind);

/// The numbered periods of one kind, such as finished days, whose places have been paid, in whatever order they came.
/// It stays small however long a player plays: the highest numbers are kept one by one, and every number up to the
/// highest one let go counts as paid. The server names the period that has just ended, so an older one comes back only
/// when the device's clock has been moved back by more than the kept numbers span.
class PaidPeriods {
public:
    static constexpr std::size_t kMaxKept = 32;

    /// None paid.
    PaidPeriods() = default;
    /// Every period up to `number` counts as paid.
    static PaidPeriods UpTo(std::int64_t number);
    /// The stored form, "" for none paid. Throws std::runtime_error for a form that is damaged or out of range.
    static PaidPeriods Parse(std::string_view stored);

    bool Contains(std::int64_t number) const;
    void Add(std::int64_t number);
    /// {"upTo":20790,"paid":[20819,20820]}
    std::string ToText() const;

private:
    /// -1 while no number was let go.
    std::int64_t upTo_ = -1;
    std::set<std::int64_t> kept_;
};

}  // namespace Game
