/*
 * Checks the plain direction maths that skills aim with: the fan of shots, a turn about the up
 * axis and random points on a flat ring.
 */
#include <gmock/gmock.h>

#include "engine/base/random.h"
#include "game/monsters/skills/skill_directions.h"

namespace Game {
namespace {

// An even count gives one direction fewer, so 4 yields the same three as 3, and a count of 0 still
// yields the aim itself.
TEST(SkillDirectionsTest, AFanTurnsOneSideOutwardsThenTheAimThenTheOtherSide) {
    struct Case {
        float count;
        std::vector<float> angles;
    };
    const Case cases[] = {
        {5, {-15, -30, 0, 15, 30}}, {4, {-15, 0, 15}}, {3, {-15, 0, 15}}, {1, {0}}, {0, {0}},
    };
    for (const Case& c : cases) {
        const std::vector<Vector3> fan = FanDirections(Vector3(0, 0, 1), c.count, 15);
        ASSERT_EQ(fan.size(), c.angles.size()) << "count " << c.count;
        for (size_t i = 0; i < fan.size(); ++i)
            EXPECT_NEAR(SignedAngle(Vector3(0, 0, 1), fan[i], kUp), c.angles[i], 0.01f) << "count " << c.count;
    }
}

TEST(SkillDirectionsTest, ATurnOfADirectionTooShortToHaveOneIsZero) {
    EXPECT_EQ(TurnedAboutUp(Vector3(0.000001f, 0, 0), 30), Vector3(0));
}

TEST(SkillDirectionsTest, ARandomPointAroundACentreLiesFlatWithinItsBounds) {
    // A fixed seed makes the 200 draws the same in each run, so a failure can be repeated.
    Random::Shared().Seed(7);
    const Vector3 centre(10, 2, -4);
    for (int i = 0; i < 200; ++i) {
        const Vector3 point = RandomPointAround(centre, 3, 5);
        EXPECT_EQ(point.y, centre.y);
        const float distance = glm::length(point - centre);
        EXPECT_GE(distance, 3 - 0.001f);
        EXPECT_LE(distance, 5 + 0.001f);
        EXPECT_NEAR(glm::length(RandomFlatDirection()), 1, 0.001f);
    }
}

}  // namespace
}  // namespace Game
