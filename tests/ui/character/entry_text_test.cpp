/*
 * Checks how a string of numbers joined by underscores is split into a fixed count of values, four
 * unless the caller asks for another.
 */
#include "ui/character/entry_text.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace Game::UI {
namespace {

using testing::ElementsAreArray;

TEST(EntryText, ShowValuesFillMissingOrUnreadableValuesWithZeroAndDropExtraOnes) {
    const struct {
        std::string joined;
        std::vector<float> values;
    } cases[] = {
        {"", {0, 0, 0, 0}},          {"12", {12, 0, 0, 0}},   {"1.5_2_3_4", {1.5f, 2, 3, 4}},
        {"1_2_3_4_5", {1, 2, 3, 4}}, {"1_x_3", {1, 0, 3, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_THAT(SplitShowValues(c.joined), ElementsAreArray(c.values)) << c.joined;
    }
    // With a count of 2 the third number is dropped, just as the fifth is above.
    EXPECT_THAT(SplitShowValues("7_8_9", 2), ElementsAreArray({7.0f, 8.0f}));
}

}  // namespace
}  // namespace Game::UI
