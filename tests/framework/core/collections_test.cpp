/*
 * Pins down the results of the list, sorting, random choice and geometry helpers, including edge
 * cases that callers may depend on. Most inputs are small enough to follow by hand. Random helpers
 * are checked by properties that hold for any draw, and the shared generator is seeded where its
 * sequence matters.
 */
#include <gmock/gmock.h>

#include "engine/base/random.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "framework/core/collections/random_choice.h"
#include "framework/core/collections/sort_util.h"
#include "framework/core/geometry/bezier_path.h"
#include "framework/core/geometry/math_util.h"
#include "framework/core/geometry/mesh_util.h"
#include "framework/core/geometry/vector_ex.h"

namespace Torvex {
namespace {

using testing::ElementsAre;
using testing::SizeIs;
using testing::UnorderedElementsAre;

MATCHER_P3(IsAt, x, y, z, "") {
    return glm::distance(arg, Vector3(x, y, z)) < 1e-5f;
}

TEST(Lists, StepMoveAndTrim) {
    std::vector list{1, 2, 3, 4};
    // With true the step past the last element wraps around to the first; with false it stays
    // where it is.
    EXPECT_EQ(ListEx::GetNext(list, 4, true), 1);
    EXPECT_EQ(ListEx::GetNext(list, 4, false), 4);
    EXPECT_EQ(ListEx::GetPrevious(list, 1, true), 4);
    EXPECT_EQ(ListEx::GetPrevious(list, 1, false), 1);
    // The first number is the value to move and the second its new index: 1 goes to index 2, which
    // gives 2, 3, 1, 4.
    ListEx::Move(list, 1, 2);
    EXPECT_THAT(list, ElementsAre(2, 3, 1, 4));
    ListEx::Move(list, 4, 0);
    EXPECT_THAT(ListEx::RemoveExcessItems(list, 3), ElementsAre(4, 2, 3));
    EXPECT_THROW(ListEx::Last(std::vector<int>()), std::out_of_range);
    // The 3 is an index here, and the trim above shortened the list itself to three elements, so
    // it is just past the end.
    EXPECT_THROW(ArrayEx::Remove(list, 3), std::out_of_range);
}

TEST(Lists, FindWhatRepeatsAndWhatDiffers) {
    std::vector list{5, 3, 3, 5, 5, 1};
    int duplicate = -1;
    // The three 5s satisfy a count of 2 but not one of 4.
    EXPECT_TRUE(ListEx::FindDuplicates(list, 2, duplicate));
    EXPECT_EQ(duplicate, 5);
    EXPECT_FALSE(ListEx::FindDuplicates(list, 4, duplicate));
    ListEx::ClearSame(list);
    EXPECT_THAT(list, ElementsAre(5, 3, 1));

    const auto difference = ArrayEx::Comparision(list, {3, 3, 4});
    EXPECT_THAT(difference.onlyInResource, ElementsAre(5, 1));
    // The list holds a single 3 by now, but the target holds two, and the common part repeats it
    // as the target does.
    EXPECT_THAT(difference.inBoth, ElementsAre(3, 3));
    EXPECT_THAT(difference.onlyInTarget, ElementsAre(4));
}

struct Entry final : ISortable, IWeight {
    Entry(char name, int key) : name(name), key(key) {}
    // The first key is the same for all entries, so a sort by index 1 is needed to tell them
    // apart.
    std::vector<int> sortBy() const override { return {0, key}; }
    int weight() const override { return key; }

    char name;
    int key;
};

TEST(Sorting, LeavesEqualKeysInTheOrderOfItsOwnPartition) {
    Entry a('a', 2), b('b', 1), c('c', 2), d('d', 1);
    std::vector list{&a, &b, &c, &d};
    SortUtil::SortFast(list, 1, SortType::Down);
    // The order is not stable: a and c keep theirs, but d comes before b although b was first in
    // the list.
    EXPECT_THAT(list, ElementsAre(&a, &c, &d, &b));
    EXPECT_THROW(SortUtil::SortFast(list, 2, SortType::Up), std::out_of_range);
}

TEST(RandomChoice, EveryDrawFindsAPositiveWeightIfThereIsOne) {
    // The running totals are 2 and 5, so draws from 0 up to 2 fall to index 1 and those from 2 to
    // index 3. A draw of exactly 5 must also give 3, not the zero weight at the end.
    const std::vector<float> weights{0, 2, 0, 3, 0};
    for (const auto& [draw, index] : {std::pair{0.0f, 1}, {1.99f, 1}, {2.0f, 3}, {5.0f, 3}}) {
        EXPECT_EQ(WeightUtil::IndexAt(weights, draw), index) << draw;
    }
    // Without a positive weight the float version answers 0 and the int version -1, so callers
    // cannot test both in the same way.
    EXPECT_EQ(FloatEx::RandomWeight(std::vector<float>(3)), 0);
    EXPECT_EQ(IntEx::RandomWeight(std::vector<int>(3)), -1);

    Entry never('n', 0), always('a', 5);
    EXPECT_EQ(ObjectEx::RandomWeight(std::vector{&never, &always}), &always);
    EXPECT_EQ(ObjectEx::RandomWeight(std::vector{&never}), nullptr);
    EXPECT_EQ(WeightUtil::GetMaxWeight(std::vector{&never, &always}), &always);
    EXPECT_THAT(WeightUtil::GetRandomList(std::vector{&never, &always, &never}, 2), SizeIs(2));
}

TEST(RandomChoice, MultipleDrawsNeverRepeatAndStopWhenNothingIsLeft) {
    std::vector weights{1, 0, 4};
    // Three draws are asked for but only two weights are positive. A drawn weight is set to 0 in
    // the caller's own list, which keeps it from being drawn again.
    EXPECT_THAT(IntEx::RandomWeight(weights, 3), UnorderedElementsAre(0, 2));
    EXPECT_THAT(weights, ElementsAre(0, 0, 0));

    const auto isOdd = [](int number) { return number % 2 == 1; };
    EXPECT_THAT(ListEx::Random(std::vector{1, 2}, 5, true), UnorderedElementsAre(1, 2));
    EXPECT_THAT(ArrayEx::Random(std::vector{3, 2, 1}, 2, isOdd), ElementsAre(3, 1));
    // Equal values count once: of 1, 1, 1 and 3 only two different ones are left, fewer than the
    // three asked for.
    EXPECT_THAT(ArrayEx::Random(std::vector{1, 1, 1, 3, 2}, 3, isOdd), UnorderedElementsAre(1, 3));
    // Both numbers pass the filter, but there is a rate for only one of them.
    EXPECT_THROW(ArrayEx::RandomRate(std::vector{1, 3}, 1, isOdd, {0}), std::invalid_argument);
    EXPECT_THROW(ListEx::Random(std::vector<int>()), std::out_of_range);
}

TEST(RandomChoice, AShuffleMovesEveryElementAndCertainChancesTakeNoDraw) {
    for (int seed = 0; seed < 20; ++seed) {
        Random::Shared().Seed(seed);
        std::vector list{0, 1, 2, 3};
        ListEx::Shuffle(list);
        // No element may remain at its own index, which is stricter than what an ordinary random
        // shuffle promises.
        EXPECT_THAT(list, testing::Pointwise(testing::Ne(), {0, 1, 2, 3}));
    }
    Random::Shared().Seed(1);
    EXPECT_TRUE(FloatEx::RandomSuccess(1));
    EXPECT_FALSE(FloatEx::RandomSuccess(0));
    // The shared generator still gives the first number of its seed, so neither certain outcome
    // used up a draw.
    EXPECT_EQ(Random::Shared().NextBits(), Random(1).NextBits());
}

TEST(Geometry, CurvesAndArcsYieldTheirEstablishedSamples) {
    const std::vector<Vector3> anchors{{0, 0, 0}, {1, 2, 0}, {2, 0, 0}};
    // A step of 0.1 gives 10 samples where an even division would give 11; a running float sum of
    // ten times 0.1f ends just above 1.
    for (const auto& [step, count] : {std::pair{0.25f, 5}, {0.2f, 6}, {0.1f, 10}, {0.02f, 51}}) {
        EXPECT_THAT(BezierPath(anchors, step).GetBezierCurves(), SizeIs(count)) << step;
    }
    // Halfway, the curve is half the middle anchor plus a quarter of each end: (0.5, 1, 0) + (0.5,
    // 0, 0) = (1, 1, 0).
    const auto arch = ElementsAre(IsAt(0, 0, 0), IsAt(1, 1, 0), IsAt(2, 0, 0));
    EXPECT_THAT(BezierPath(anchors, 0.5f).GetBezierCurves(), arch);
    EXPECT_THAT(GeometryUtil::GetBezierPath(anchors[0], anchors[1], anchors[2], 2), arch);

    EXPECT_THAT(MathUtil::DrawArc({1, 1, 1}, 0, 90, 2, 90), ElementsAre(IsAt(1, 1, -1), IsAt(3, 1, 1)));
    // Steps of 10 degrees give 36 points and one more that closes the circle, while steps of 30
    // degrees give 12, without a closing one.
    EXPECT_THAT(MathUtil::DrawCircle({}, 1, 10), SizeIs(37));
    EXPECT_THAT(MathUtil::DrawCircle({}, 1, 30), SizeIs(12));

    const Ptr<Mesh> ring = MeshUtil::GenerateCircle(0.5f, 1, 90, 1);
    EXPECT_THAT(ring->GetGeometry().vertices,
                ElementsAre(IsAt(0, 0, 1), IsAt(0, 0, 0.5f), IsAt(1, 0, 0), IsAt(0.5f, 0, 0)));
    // Outer and inner points alternate, and the two triangles of the single segment share the edge
    // from 0 to 3.
    EXPECT_THAT(ring->GetGeometry().triangles, ElementsAre(0, 3, 1, 2, 3, 0));
}

TEST(Geometry, PointsAndAngles) {
    EXPECT_THAT(Vector3Ex::Clamp({170, 0, -5}, {20, 0, 0}, {360, 0, 0}), IsAt(-170, 0, 0));
    // The last two points are equally near, and the earlier one wins.
    EXPECT_THAT(Vector3Ex::FindNearestPoint({}, std::vector<Vector3>{{3, 0, 0}, {0, 1, 0}, {1, 0, 0}}), IsAt(0, 1, 0));
    EXPECT_THAT(MathUtil::GetPos4ParabolicHorizontal({}, {0, 0, 8}, 2, 0.25f, true), IsAt(-2, 0, 2));
    // The second argument is a direction: from a height of 2, falling 3 per unit, the plane is met
    // after 2/3, at x = 2.
    EXPECT_THAT(GeometryUtil::GetIntersectWithLineAndPlane({0, 2, 0}, {3, -3, 0}, kUp, {}), IsAt(2, 0, 0));
    EXPECT_TRUE(Vector3Ex::PointOnLeftSideOfVector({5, 0, 0}, kForward, {4, 0, 9}));

    const Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    // A point behind the camera is sent to a fixed place far off, unless the last argument asks
    // for its real depth of -3.
    EXPECT_THAT(CoordinateEx::WorldToScreenPoint({0, 0, -3}, *camera), IsAt(5000, 5000, 5000));
    EXPECT_FLOAT_EQ(CoordinateEx::WorldToScreenPoint({0, 0, -3}, *camera, true).z, -3);
    EXPECT_FLOAT_EQ(CoordinateEx::WorldToScreenPoint({0, 0, 3}, *camera).x, camera->PixelSize().x / 2);
}

}  // namespace
}  // namespace Torvex
