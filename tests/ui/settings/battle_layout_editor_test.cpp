/*
 * Drives the battle layout editor through taps in a started game and checks both what the screen
 * shows and what the cache holds. The fixture goes from the home screen to the settings window and
 * on to the editor, so a test body begins with the editor open and nothing selected. One test
 * follows selection, the scale label, a held arrow and the screen's edge. The other saves the fire
 * button's place, then leaves with a later change unsaved.
 */
#include <gmock/gmock.h>

#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/ui_rect.h"
#include "engine/core/format.h"
#include "engine/core/loop.h"
#include "engine/host/screen.h"
#include "framework/data/cache_data_mgr.h"
#include "framework/ui/widgets/custom_layout.h"
#include "game/startup/game_entry.h"
#include "game/support/game_ui.h"
#include "game/support/started_game.h"
#include "support/player.h"
#include "ui/settings/pop_setting.h"
#include "ui/settings/settings_service_tabs.h"

using namespace Game;
using namespace Game::UI;
using namespace Testing;
using testing::ElementsAre;

namespace {

// The cache key that the save button writes for the fire button; the save test reads it back.
constexpr char kFireLayout[] = "UICustomLayout_Battle_shootBtn";

/// The layout editor of the settings, opened from the home screen.
class LayoutEditor : public testing::Test {
protected:
    LayoutEditor() {
        game_.SkipTutorial();
        game_.Start();
        GameEntry::StartGame();
        WaitFor("levelText");
        Tap("settingBtn");
        Loop::Advance(1);
        window = VisibleObject("PopSetting").GetComponent<PopSetting>();
        window->panelDIYBtn->onClick.Raise();
        Loop::Advance(0.2f);
        editor = VisibleObject("PopSetting_BattleDIY").GetComponent<PopSetting_BattleDIY>();
    }

    Vector3 FirePosition() { return VisibleObject("PopSetting_BattleDIY/shootBtn").Position(); }

    StartedGame game_;
    Ref<PopSetting> window;
    Ref<PopSetting_BattleDIY> editor;
};

TEST_F(LayoutEditor, LeavingAtOnceAsksNothingAndAHeldArrowMovesAQuarterAFrameAndFiveOnRelease) {
    Tap("backBtn");
    EXPECT_FALSE(IsVisible("PopSetting_BattleDIY"));
    EXPECT_FALSE(IsVisible("PopSelect"));

    window->panelDIYBtn->onClick.Raise();
    Loop::Advance(0.2f);
    editor->Init();
    editor->scaleBar->SetValue(1.2f);
    EXPECT_THAT(TextsOf("scaleText"), ElementsAre("120%")) << "with nothing selected only the label changes";

    Tap("PopSetting_BattleDIY/shootBtn");
    EXPECT_TRUE(IsVisible("shootFrame"));
    EXPECT_FALSE(IsVisible("sprintFrame"));
    // Selecting the button sets the label to its own scale, so the 1.2 set before had been applied
    // to no control.
    EXPECT_THAT(TextsOf("scaleText"), ElementsAre("100%"));
    const Vector3 before = FirePosition();
    Tap("right", 0.5f);
    const float moved = FirePosition().x - before.x;
    // Half a second held counts as 30 frames of 0.25, which is 7.5, and the release adds 5, so
    // 12.5 in all. The tolerance of 0.6 lets the hold run two frames long or short.
    EXPECT_NEAR(moved, 30 * 0.25f + 5, 0.6f);
    EXPECT_EQ(FirePosition().y, before.y);
    GameUi::Screenshot("PopSetting_BattleDIY");

    // Arrows never take it off the screen.
    for (int i = 0; i < 200; ++i)
        editor->OnRight(0);
    // The position is the button's centre, so the limit is the screen's width less half the
    // button's: 950 for a button 100 wide on a screen of 1000. The extra 0.5 absorbs rounding.
    const Vector2 half = UIRect::Of(VisibleObject("PopSetting_BattleDIY/shootBtn")).ScreenRect().size * 0.5f;
    EXPECT_LE(FirePosition().x, Screen::Size().x - half.x + 0.5f);
}

TEST_F(LayoutEditor, ASavedLayoutReachesAReaderOfTheSameNameAndNoKeepsIt) {
    Tap("PopSetting_BattleDIY/shootBtn");
    Tap("right");
    Tap("saveBtn");
    ASSERT_TRUE(CacheDataMgr::HasKey(kFireLayout));
    const std::string saved = CacheDataMgr::GetString(kFireLayout);

    const Vector2 moved = UIRect::Of(VisibleObject("PopSetting_BattleDIY/shootBtn")).AnchoredPosition();
    // The expected text is built from the button's live position, so the test doesn't depend on
    // the arrow's step. A button at (5, 0) gives "5,0,0#1#1".
    EXPECT_EQ(saved, Format("{0},{1},0#1#1", moved.x, moved.y));
    EXPECT_NE(moved, Vector2(0, 0));

    // Leaving after a change asks; "no" shows the default and leaves the saved layout alone.
    Tap("left");
    Tap("backBtn");
    WaitFor("PopSelect", 2);
    Tap("PopSelect/noBtn");
    Loop::Advance(0.5f);
    EXPECT_FALSE(IsVisible("PopSetting_BattleDIY"));
    // The cached text was read before the step to the left, so equality shows that neither the
    // step nor the "no" wrote to the cache.
    EXPECT_EQ(CacheDataMgr::GetString(kFireLayout), saved);
}

}  // namespace
