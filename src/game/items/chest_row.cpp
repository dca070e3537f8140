/*
 * Turns the text fields of a chest row into numbers and reports failure through an empty optional,
 * so that a caller can tell a bad field from an empty one.
 */
#include "game/items/chest_row.h"

#include "engine/base/log.h"
#include "engine/base/number_text.h"
#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/core/format.h"
#include "framework/core/text/splite_key.h"
#include "game/namespace.h"

namespace Game {

int AmountRange::Draw() const {
    return Random::Shared().Range(min, max);
}

std::optional<AmountRange> ParseAmountRange(std::string_view text) {
    const std::vector<std::string> bounds = Split(text, SpliteKey::splite1);
    if (bounds.size() != 2) return std::nullopt;
    const std::optional<int> min = ParseInt(bounds[0]);
    const std::optional<int> max = ParseInt(bounds[1]);
    // Equal bounds pass: "3_3" is accepted, while "5_2" and "-1_4" are not.
    if (!min || !max || *min < 0 || *max < *min) return std::nullopt;
    return AmountRange{*min, *max};
}

std::optional<std::vector<int>> ParseIds(std::string_view text, char separator) {
    std::vector<int> ids;
    // Returns early so that an empty field counts as a valid empty list and does not reach
    // ParseInt, where a blank piece could refuse the row.
    if (text.empty()) return ids;
    for (const std::string& piece : Split(text, separator)) {
        const std::optional<int> id = ParseInt(piece);
        if (!id) return std::nullopt;
        ids.push_back(*id);
    }
    return ids;
}

void RefuseChest(int chestId, std::string_view fault) {
    Log::Error(Format("The chest {0} cannot be opened: {1}", chestId, fault));
}

}  // namespace Game
