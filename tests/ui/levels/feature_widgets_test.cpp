/*
 * Builds a sliding picture strip and a two-finger zoom area by hand, without opening a screen, and
 * checks them through positions and scales. Time moves only when the test advances the loop, so
 * each reading falls at a chosen moment.
 */
#include "ui/levels/feature_widgets.h"

#include <gmock/gmock.h>

#include "engine/canvas/controls/scroll_view.h"
#include "engine/core/loop.h"
#include "game/support/game_ui.h"
#include "support/player.h"

using namespace Game;
using namespace Game::UI;
using namespace Testing;
using testing::ElementsAre;

namespace {

TEST(PictruePlayer, ThreePicturesSlideOnAndBackAndTheFirstStaysForTwoIntervals) {
    const GameUi ui;
    const Ref<SceneObject> strip = SceneObject::Create("Strip");
    const Ref<PictruePlayer> player = strip->AddComponent<PictruePlayer>();
    player->content = SceneObject::Create("Content", strip);
    player->Init().AddImage("star").AddImage("star").AddImage("star").Play();
    std::vector<float> shown;
    Loop::Advance(0.5f);  // between two slides
    for (int interval = 0; interval < 6; ++interval) {
        Loop::Advance(1);
        shown.push_back(player->content->LocalPosition().x);
    }
    // Each slide moves the strip by 500. Samples at 1.5 s, 2.5 s and so on give the second
    // picture, the third, the first for two samples running, and then the second again.
    EXPECT_THAT(shown, ElementsAre(-500, -1000, 0, 0, -500, -1000));
    EXPECT_EQ(player->content->Children().size(), 3u);

    // Started again while it was due to slide back, a new strip begins with its first slide forward.
    ASSERT_TRUE(player->flag);
    player->Init().AddImage("star").AddImage("star").Play();
    Loop::Advance(1.5f);
    EXPECT_EQ(player->content->LocalPosition().x, -500);

    // A strip of one never comes back, so it is left still; a new start clears the old pictures.
    player->Init().AddImage("star").Play();
    Loop::Advance(3);
    EXPECT_EQ(player->content->LocalPosition().x, 0);
    EXPECT_EQ(player->content->Children().size(), 1u);
}

TEST(ScaleByTwoFinger, APinchGrowsTheAreaUpToItsLimitAndHoldsScrollingWhileTwoFingersAreDown) {
    const GameUi ui;
    const Ref<SceneObject> view = SceneObject::Create("View");
    const Ref<ScrollView> scroll = view->AddComponent<ScrollView>();
    // Horizontal scrolling is off from the start, so the end of the test can tell restoring the
    // earlier state from switching both axes on.
    scroll->horizontal = false;
    const Ref<SceneObject> area = SceneObject::Create("Area", view);
    const Ref<ScaleByTwoFinger> pinch = area->AddComponent<ScaleByTwoFinger>();
    pinch->scrollRect = scroll;

    FingerDown({100, 100}, 0);
    FingerDown({300, 100}, 1);
    EXPECT_TRUE(scroll->vertical) << "the pinch has only begun";
    Loop::Step();
    EXPECT_FALSE(scroll->vertical) << "two fingers held still hold the scrolling";
    EXPECT_FLOAT_EQ(area->LocalScale().x, 1) << "and leave the scale";
    FingerMove({320, 100}, 1);
    EXPECT_FALSE(scroll->vertical);
    const float grown = area->LocalScale().x;
    // The fingers were 200 apart and are now 220, and 220 / 200 = 1.1.
    EXPECT_NEAR(grown, 1.1f, 0.01f);
    FingerMove({321, 100}, 1);
    // The fingers end 220 apart, as before. Ratios taken from move to move would cancel out
    // (221/220 × 220/221 = 1), so the growth shows that they are not what is multiplied.
    FingerMove({320, 100}, 1);
    EXPECT_GT(area->LocalScale().x, grown) << "each frame multiplies the scale again";
    // Shifting by one pixel makes each pass a real move; thirty such factors would go far beyond
    // 1.5 without the limit.
    for (int i = 0; i < 30; ++i)
        FingerMove({320 + (i % 2), 100}, 1);
    EXPECT_FLOAT_EQ(area->LocalScale().x, 1.5f);

    FingerUp({320, 100}, 1);
    Loop::Step();
    EXPECT_TRUE(scroll->vertical);
    EXPECT_FALSE(scroll->horizontal) << "an axis that did not scroll stays off";
    FingerUp({100, 100}, 0);
}

}  // namespace
