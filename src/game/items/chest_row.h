#pragma once

#include <optional>
#include <string_view>
#include <vector>

// The amounts and lists that a chest reads from its row. A row that fails any of them is refused whole: its chest
// gives nothing, takes nothing and is not used up.

namespace Game {

/// An amount of a chest's row, "min_max": from `min` up to `max`, which is excluded; equal bounds give that amount.
struct AmountRange {
    int min = 0;
    int max = 0;

    int Draw() const;
};

/// Two whole numbers from 0 up, joined by "_", the lower first; nothing for any other text.
std::optional<AmountRange> ParseAmountRange(std::string_view text);
/// Whole numbers joined by `separator`; none for the empty text, and nothing when any piece is no whole number.
std::optional<std::vector<int>> ParseIds(std::string_view text, char separator);

/// Logs, as an error, that the chest of the row `chestId` is refused, and why: `fault` names the field.
void RefuseChest(int chestId, std::string_view fault);

}  // namespace Game
