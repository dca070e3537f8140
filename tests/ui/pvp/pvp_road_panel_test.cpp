/*
 * Checks the PVP road panel and the purchase of its paid ticket. The points in the player system
 * decide which levels are reached and which cell is current, and the ticket in the road system
 * opens the paid claims. Cells are added in batches as the scroll bar moves, so their number can
 * exceed the levels that exist. The purchase runs through a sandbox window, once cancelled and
 * once completed, and its result is read from a toast.
 */
#include "ui/pvp/pvp_road_panel.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/scroll_bar.h"
#include "engine/canvas/image.h"
#include "engine/canvas/ui_rect.h"
#include "engine/core/loop.h"
#include "engine/io/json.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/enums/screen_names.h"
#include "game/engagement/pvp_road_system.h"
#include "game/progression/player_system.h"
#include "game/services/activity_manager.h"
#include "game/startup/game_entry.h"
#include "game/support/started_game.h"
#include "support/player.h"
#include "support/ui_stage.h"

namespace Game::UI {
namespace {

using Testing::IsVisible;
using Testing::Tap;
using Testing::TextsOf;
using Testing::WaitFor;

// Looks at the object's own switch and not at its parents, so a button counts as shown even when
// its cell is hidden. A null widget counts as hidden.
bool Shown(const Ref<Component>& widget) {
    return widget && widget->Owner().IsActive();
}

/// A returning player on the home screen, in season 1 of the road.
class RoadPanel : public testing::Test {
protected:
    RoadPanel() {
        game_.SkipTutorial();
        game_.Start();
        GameEntry::StartGame();
        WaitFor("levelText");
        ActivityManager& activities = ActivityManager::Instance();
        const Json entry = Json::Object({{"activityId", 2},
                                         {"status", 1},
                                         {"clockDown", 100000},
                                         {"endTime", std::int64_t{4102444800}},
                                         {"season", 1}});
        // The season joins the activities before the road is initialised, so that the road starts
        // with it in place.
        activities.activities.push_back(ActivityBase::CreateActivity(2, 1, 100000, entry));
        road().Init(New<AsyncProcess>());
    }

    static PVPRoadSystem& road() { return PVPRoadSystem::Instance(); }

    static Ref<PVPRoadPanelView> Open() {
        UIMgr::OpenUI(UIName::PVPRoad, true);
        WaitFor("PVPRoad");
        Engine::Loop::Advance(0.5f);
        // The panel publishes its open view in staticView, so this is valid after the wait above.
        return PVPRoadPanelView::staticView;
    }

    // The wait guarantees that there is a text, which front() needs.
    static std::string ToastText() {
        WaitFor("msgText");
        return TextsOf("msgText").front();
    }

    Testing::StartedGame game_;
};

TEST_F(RoadPanel, CellsFollowThePointsAndTheLastClaimableLevelCarriesClaimAll) {
    PlayerSystem::Instance().SetPvpRoadCount(1200);
    const Ref<PVPRoadPanelView> view = Open();
    Testing::UiStage::Screenshot("PVPRoad");
    ASSERT_EQ(view->pvpRoadPrefabs.size(), 25u);
    // The index counts levels from 1: the value 2 stands for cell(1), the one whose getBtn is
    // shown below. With nothing to claim it is -1.
    EXPECT_EQ(PVPRoadPanelView::GetLastRewardIndex(), 2);
    const auto cell = [&view](int i) -> PvpRoadPrefab& { return *view->pvpRoadPrefabs.at(i); };
    // 1200 points: levels 1 and 2 reached, level 3 the current one at 1200 of 1500.
    EXPECT_FLOAT_EQ(cell(0).jinDuRect->Width(), kRoadBarWidth);
    EXPECT_TRUE(cell(2).curImage->IsActive());
    EXPECT_FALSE(cell(1).curImage->IsActive());
    EXPECT_TRUE(cell(2).rightImage->IsActive());
    // The current level is drawn as a share of its own goal: 1200 / 1500 = 0.8 of the full bar.
    EXPECT_NEAR(cell(2).jinDuRect->Width(), 1200.0f / 1500 * kRoadBarWidth, 0.01f);
    EXPECT_FALSE(Shown(cell(3).jinDuImage));
    EXPECT_TRUE(Shown(cell(0).generalBtn));
    EXPECT_FALSE(Shown(cell(2).generalBtn));
    EXPECT_FALSE(Shown(cell(0).advanceBtn));
    EXPECT_TRUE(cell(0).lockImage->IsActive());
    EXPECT_TRUE(Shown(cell(1).getBtn));
    EXPECT_FALSE(Shown(cell(0).getBtn));
    EXPECT_TRUE(IsVisible("higthBtn"));

    // The ticket bought elsewhere opens the paid claims without a reopening.
    road().UnlockHigh(false);
    EXPECT_FALSE(IsVisible("higthBtn"));
    EXPECT_TRUE(Shown(cell(0).advanceBtn));
    EXPECT_FALSE(cell(0).lockImage->IsActive());

    const std::int64_t gold = PlayerSystem::Instance().playerData()->demonGold;
    // One tap on the second cell claims for both reached levels: the gold rises by 200 + 400 =
    // 600, and nothing is left to claim.
    Tap("prefabTrans/1/getBtn");
    EXPECT_EQ(PlayerSystem::Instance().playerData()->demonGold, gold + 200 + 400);
    EXPECT_EQ(PVPRoadPanelView::GetLastRewardIndex(), -1);
    EXPECT_TRUE(cell(0).generalGetImage->IsActive());
    EXPECT_TRUE(cell(1).adGetImage->IsActive());
    EXPECT_FALSE(Shown(cell(1).getBtn));

    // A level's points make it the current one; one point more moves on to the next.
    for (const auto& [points, current] : {std::pair{500, 0}, std::pair{501, 1}}) {
        PlayerSystem::Instance().SetPvpRoadCount(points);
        view->RefreshItem();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(cell(i).curImage->IsActive(), i == current) << points << " points, cell " << i;
    }
}

TEST_F(RoadPanel, BatchesFillTheLevelsThatExistAndHideTheRest) {
    const Ref<PVPRoadPanelView> view = Open();
    // No points: no cell is current and every bar is hidden.
    EXPECT_FALSE(view->pvpRoadPrefabs[0]->curImage->IsActive());
    EXPECT_FALSE(Shown(view->pvpRoadPrefabs[0]->jinDuImage));
    // Raised by hand in place of a drag. It adds a second batch of 25 to the first, 50 cells for
    // 30 levels, so the last 20 must be hidden.
    view->Widgets().hScorllBar->onValueChanged.Raise(0.5f);
    Engine::Loop::Step();
    Engine::Loop::Step();
    ASSERT_EQ(view->pvpRoadPrefabs.size(), 50u);
    for (std::size_t i = 0; i < view->pvpRoadPrefabs.size(); ++i)
        EXPECT_EQ(view->pvpRoadPrefabs[i]->Owner().IsActive(), i < 30) << i;
    // Scrolling back to the start adds no further batch.
    view->Widgets().hScorllBar->onValueChanged.Raise(0.0f);
    Engine::Loop::Step();
    EXPECT_EQ(view->pvpRoadPrefabs.size(), 50u);
}

TEST_F(RoadPanel, ARefusedTicketSaysSoAndUnlocksNothing) {
    Open();
    Tap("higthBtn");
    WaitFor("PopPVPRoad");
    Engine::Loop::Advance(0.5f);
    Testing::UiStage::Screenshot("PopPVPRoad");
    EXPECT_THAT(TextsOf("iap1Price"), testing::ElementsAre("$4.99"));
    Tap("PopPVPRoad/iapBtn2");
    WaitFor("SandboxPurchaseWindow");
    Tap("SandboxPurchaseWindow/cancelBtn");
    EXPECT_EQ(ToastText(), "The purchase could not be completed");
    EXPECT_TRUE(IsVisible("PopPVPRoad"));
    EXPECT_FALSE(road().isUnlockHigh(1));
    // Lets the refusal's toast run out, so that the next wait for a message does not pick up the
    // old one.
    Engine::Loop::Advance(2);

    Tap("PopPVPRoad/iapBtn2");
    WaitFor("SandboxPurchaseWindow");
    Tap("SandboxPurchaseWindow/buyBtn");
    EXPECT_EQ(ToastText(), "Purchase successful");
    EXPECT_TRUE(road().isUnlockHigh(1));
    Engine::Loop::Advance(0.5f);
    EXPECT_FALSE(IsVisible("PopPVPRoad"));
    EXPECT_FALSE(IsVisible("higthBtn"));
}

}  // namespace
}  // namespace Game::UI
