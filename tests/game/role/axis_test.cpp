/*
 * Feeds an Axis raw input and checks the value it gives with a dead zone and with inertia, each
 * switched on alone.
 */
#include <gtest/gtest.h>

#include "game/role/controls/axis.h"

namespace Game {
namespace {

TEST(AxisTest, TheDeadZoneRescalesWhatLiesBeyondIt) {
    AxisSettings settings;
    settings.enableMistouch = true;
    settings.mistouchValue = 0.1f;
    const auto axis = New<Axis>(settings);
    struct Case {
        float input;
        float value;
    };
    // Inside the zone of 0.1 the result is 0; beyond it 0.55 gives (0.55 - 0.1) / 0.9 = 0.5.
    for (const auto& [input, value] : {Case{0.05f, 0}, {0.55f, 0.5f}, {1, 1}, {-1, -1}}) {
        axis->ComputAxisValue(input);
        EXPECT_NEAR(axis->axisValue, value, 1e-6) << input;
    }
}

TEST(AxisTest, InertiaClimbsByATenthOfTheGapAndSnapsToRestBelowItsThreshold) {
    AxisSettings settings;
    settings.isEnertia = true;
    const auto axis = New<Axis>(settings);
    for (const float expected : {0.1f, 0.19f, 0.271f}) {
        axis->ComputAxisValue(1);
        EXPECT_NEAR(axis->axisValue, expected, 1e-6);
    }

    int steps = 0;
    // Each step keeps nine tenths: 0.271 is about 0.085 after eleven and 0.077 after twelve, where
    // it snaps to 0.
    while (axis->axisValue != 0 && steps < 100) {
        const float before = axis->axisValue;
        axis->ComputAxisValue(0);
        ++steps;
        if (axis->axisValue != 0) EXPECT_NEAR(axis->axisValue, before * 0.9f, 1e-6);
    }
    EXPECT_EQ(steps, 12) << "0.271 falls below 0.08 at the twelfth step";
}

}  // namespace
}  // namespace Game
