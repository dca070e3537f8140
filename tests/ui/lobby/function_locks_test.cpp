/*
 * Checks that the home screen's functions stay behind their locks until their rules are met and,
 * where there is one, their unlock animation has played. One test compares each item on the screen
 * with the configured rule. The other follows the tiles from shut to open: it taps the locks,
 * passes story levels, returns home to bring up the unlock pop-up, and reads the tiles at set
 * moments of it.
 */
#include <gmock/gmock.h>

#include <string>

#include "engine/core/loop.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/enums/screen_names.h"
#include "game/progression/unlock_function_item.h"
#include "game/progression/unlock_function_system.h"
#include "game/support/passed_levels.h"
#include "support/player.h"
#include "support/ui_stage.h"
#include "ui/lobby/main_panel.h"
#include "ui/lobby/returning_player.h"

// The home screen's functions, shut behind their locks until their rules unlock them.

namespace Game::UI {
namespace {

using Testing::IsVisible;
using Testing::Tap;
using Testing::WaitFor;

struct GuardedTile {
    std::string button;
    FunctionName function;
};

// Each entry needs two objects on the home screen, the button and its lock, whose name is the
// button's with "Lock" added: "shopBtn" pairs with "shopBtnLock".
const GuardedTile kTiles[] = {
    {"shopBtn", FunctionName::Shop},       {"signInBtn", FunctionName::Sign},
    {"DevilBtn", FunctionName::DealShop},  {"devilGuideBtn", FunctionName::DevilGuide},
    {"taskBtn", FunctionName::Task},       {"petBtn", FunctionName::Pet},
    {"hellWayBtn", FunctionName::HellWay}, {"talentBtn", FunctionName::DivineSkill},
    {"rankBtn", FunctionName::Rank},
};

/// Seconds for which the unlock pop-up shows each function.
constexpr float kAnimationSeconds = 2;

class FunctionLocks : public Testing::ReturningPlayer {
protected:
    static std::string Shown(const GuardedTile& tile) { return "Main/" + tile.button; }
    static std::string Lock(const GuardedTile& tile) { return "Main/" + tile.button + "Lock"; }

    /// The home screen opens again, and with it the unlock pop-up.
    static void ReturnHome() {
        // Leaving for the player screen and coming back is what opens the home screen again;
        // passing levels alone does not bring up the pop-up.
        Tap("Main/playerBtn");
        WaitFor("Player");
        Tap("TopMenu/backBtn");
        WaitFor("Main/startBtn");
        Loop::Advance(0.2f);
    }
};

TEST_F(FunctionLocks, EveryItemOfTheHomeScreenRepeatsItsFunctionsRule) {
    const Ref<MainPanelView> main = UIMgr::GetUIView<MainPanelView>(UIName::Main);
    // Inactive objects are included because a shut function's button is hidden and would otherwise
    // be missed.
    const auto items = main->gameObject->GetComponentsInChildren<UnlockFunctionItem>(Search::IncludeInactive);
    ASSERT_EQ(items.size(), 19u) << "ten buttons and nine locks";
    for (const Ref<UnlockFunctionItem>& item : items) {
        SCOPED_TRACE(item->Owner().Name());
        const UnlockFunctionConfig* rule =
            UnlockFunctionSystem::Instance().GetUnlockFunctionConfigData(item->functionName);
        // Stops the test when there is no rule, as the next lines dereference it.
        ASSERT_TRUE(rule);
        EXPECT_EQ(item->unlockType, rule->unlockType);
        EXPECT_EQ(item->args, rule->args);
    }
}

TEST_F(FunctionLocks, AShutTileIsALockThatOpensNothingUntilItsAnimationHasPlayed) {
    for (const GuardedTile& tile : kTiles) {
        SCOPED_TRACE(tile.button);
        EXPECT_FALSE(IsVisible(Shown(tile)));
        Tap(Lock(tile));
        Loop::Advance(1);
        EXPECT_TRUE(IsVisible("Main/startBtn")) << "the tap left the home screen";
    }
    EXPECT_FALSE(IsVisible("Main/petBtn2"));
    Testing::UiStage::Screenshot("home-functions-shut");

    Testing::PassMainLevels(110107);
    EXPECT_TRUE(IsVisible("Main/signInBtn")) << "sign-in has no animation, so it opens with its level";
    EXPECT_FALSE(IsVisible("Main/shopBtn")) << "the mall opens with its animation";
    ReturnHome();
    ASSERT_TRUE(IsVisible("PopItemUnlock"));
    // The functions are announced in the order of their indexes, the mall second, the merchant third.
    Loop::Advance(kAnimationSeconds * 1.5f);
    // At 2 seconds each, the second function has the pop-up from 2 s to 4 s, so 3 s falls in its
    // middle. Its tile is still shut, as it opens only once its turn is over.
    EXPECT_TRUE(IsVisible("PopItemUnlock/Shop"));
    EXPECT_FALSE(IsVisible("Main/shopBtn"));
    // Now about 5 s in, during the third turn: the mall has opened and the merchant, still being
    // shown, has not.
    Loop::Advance(kAnimationSeconds);
    EXPECT_TRUE(IsVisible("Main/shopBtn"));
    EXPECT_FALSE(IsVisible("Main/shopBtnLock"));
    EXPECT_FALSE(IsVisible("Main/DevilBtn"));

    // Allows up to 24 seconds, twelve turns, for the remaining functions to be announced.
    Testing::WaitGone("PopItemUnlock", kAnimationSeconds * 12);
    for (const GuardedTile& tile : kTiles) {
        SCOPED_TRACE(tile.button);
        EXPECT_TRUE(IsVisible(Shown(tile)));
        EXPECT_FALSE(IsVisible(Lock(tile)));
    }
    Testing::UiStage::Screenshot("home-functions-open");
    Tap("Main/DevilBtn");
    WaitFor("Deal/shop");
}

}  // namespace
}  // namespace Game::UI
