/*
 * Turns an entry's joined numbers into floats and puts them into its localized description.
 */
#include "ui/character/entry_text.h"

#include <algorithm>

#include "engine/base/text.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/type_cast_ex.h"
#include "game/data/config/entry_data.h"

namespace Game::UI {

std::vector<float> SplitShowValues(const std::string& joined, size_t count) {
    std::vector<float> values(count, 0.0f);
    const std::vector<std::string> parts = Split(joined, '_');
    // Missing parts keep their 0 and surplus ones are dropped: "5_10" with a count of 4 gives 5,
    // 10, 0, 0.
    for (size_t i = 0; i < std::min(count, parts.size()); ++i) {
        values[i] = TypeCastEx::ToFloat(parts[i]);
    }
    return values;
}

std::string EntryDescription(const EntryData& entryData) {
    const std::vector<float> values = SplitShowValues(entryData.showCount);
    // The default count of 4 keeps these indexes valid for every input.
    return ToLocalizationTextFormat(entryData.describe, values[0], values[1], values[2], values[3]);
}

}  // namespace Game::UI
