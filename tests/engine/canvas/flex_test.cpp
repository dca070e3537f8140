/*
 * Checks the arithmetic that shares out one line among its items, from plain numbers and without
 * widgets.
 */
#include "engine/canvas/flex.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(Flex, DistributesALine) {
    struct Case {
        const char* name;
        std::vector<FlexItem> items;
        Justify justify;
        std::vector<float> startsAndSizes;
    };
    // An item is its size, its share of the spare room and whether it may shrink. Evenly: 30 + 10
    // + 30 leaves 30 of 100, so 10 goes before, between and after, and the second item starts at
    // 10 + 30 + 10 + 10 = 60. Shares: 100 less 20 and two gaps leaves 60, split into 20 and 40.
    const Case cases[] = {
        {"start", {{20}, {30}}, Justify::Start, {0, 20, 30, 30}},
        {"center", {{20}, {30}}, Justify::Center, {20, 20, 50, 30}},
        {"end", {{20}, {30}}, Justify::End, {40, 20, 70, 30}},
        {"between", {{20}, {30}}, Justify::Between, {0, 20, 70, 30}},
        {"between, alone", {{20}}, Justify::Between, {0, 20}},
        {"evenly", {{30}, {30}}, Justify::Evenly, {10, 30, 60, 30}},
        {"shares ignore sizes", {{20}, {500, 1}, {0, 2}}, Justify::End, {0, 20, 30, 20, 60, 40}},
        {"only the willing shrink", {{50}, {80, 0, true}}, Justify::Start, {0, 50, 60, 40}},
        {"nothing gets a negative size", {{200}, {10, 1}, {5, 0, true}}, Justify::Start, {0, 200, 210, 0, 220, 0}},
    };
    for (const Case& each : cases) {
        std::vector<float> actual;
        for (FlexSpan span : DistributeFlex(each.items, 100, 10, each.justify)) {
            actual.insert(actual.end(), {span.start, span.size});
        }
        EXPECT_EQ(actual, each.startsAndSizes) << each.name;
    }
}

TEST(Flex, ALineSizedToItsContentSqueezesNoGrowingItem) {
    const std::vector<FlexItem> items = {{20}, {50, 1}, {10, 1}};
    // Equal shares must both reach 50, so the length is 20 + 50 + 50 and two gaps, 140. The plain
    // sum of 100 would leave them 30.
    EXPECT_EQ(DistributeFlex(items, FlexLength(items, 10), 10, Justify::Start)[1].size, 50);
    EXPECT_EQ(FlexLength({}, 10), 0);
}

}  // namespace
}  // namespace Engine
