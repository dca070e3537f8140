/*
 * Checks the cup road panel: which page of tiers opens, how its cells are reused, where the scroll
 * bar starts and ends, and how wide a tier's bar is drawn. The page follows the best cups in the
 * player's PVP record, which the tests write directly before they open the panel or fill a cell.
 * The scroll positions come from a static function and are tested without a started game. The bar
 * widths are checked on a single cell that is filled again and again.
 */
#include "ui/pvp/pvp_cup_road_panel.h"

#include <gmock/gmock.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/canvas/controls/button.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_rect.h"
#include "engine/core/loop.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/enums/screen_names.h"
#include "game/modes/pvp/pvp_system.h"
#include "game/startup/game_entry.h"
#include "game/support/started_game.h"
#include "support/player.h"
#include "support/ui_stage.h"

namespace Game::UI {
namespace {

using Testing::IsVisible;
using Testing::TextsOf;
using Testing::WaitFor;

/// A returning player on the home screen, with a PVP record and the packaged ranks.
class CupRoad : public testing::Test {
protected:
    CupRoad() {
        game_.SkipTutorial();
        game_.Start();
        GameEntry::StartGame();
        WaitFor("levelText");
    }

    // A reference into the live record, so an assignment through it changes what the panel reads.
    // It needs the PVP data that starting the game brings.
    static PlayerP2PData& record() { return *PVPSystem::Instance().pvpPlayerData; }

    static Ref<PvpCupRoadPanelView> Open() {
        UIMgr::OpenUI(UIName::PvpCupRoad, true);
        WaitFor("PvpCupRoad");
        Engine::Loop::Advance(0.6f);
        return UIMgr::GetUI(UIName::PvpCupRoad)->View().As<PvpCupRoadPanelView>();
    }

    /// A tier of its own rank row, so that nothing has been taken in it.
    static Ptr<PVPSeasonRewardInfo> Tier(int id, int minCup, PVPRank rank = PVPRank::R1, bool special = false) {
        const auto row = New<PVPRankData>();
        row->ID = id;
        row->rank = rank;
        // Builds the tier's text with the minimum cups first and the special mark last: Tier(1,
        // 100) gives "100_0_7401_0".
        return New<PVPSeasonRewardInfo>(row, std::to_string(minCup) + "_0_7401_" + (special ? "1" : "0"));
    }

    Testing::StartedGame game_;
};

TEST_F(CupRoad, TheBestCupsChooseThePageAndTheSwitchReusesTheCells) {
    // One cup below the limit between the pages. 1999 opens the page up to R8, while 2000, further
    // down, opens the one from R9.
    record().maxCup = 1999;
    const Ref<PvpCupRoadPanelView> view = Open();
    Testing::UiStage::Screenshot("PvpCupRoad");
    for (const Ptr<PVPSeasonRewardInfo>& tier : view->rankRewards)
        EXPECT_LE(tier->data->rank, PVPRank::R8);
    const std::size_t firstPage = view->rankRewards.size();
    EXPECT_FALSE(IsVisible("seasonText"));
    EXPECT_THAT(TextsOf("seasonCountText"), testing::ElementsAre("Season 0"));

    Testing::Tap("rightBtn");
    Engine::Loop::Advance(0.6f);
    for (const Ptr<PVPSeasonRewardInfo>& tier : view->rankRewards)
        EXPECT_GE(tier->data->rank, PVPRank::R9);
    const std::size_t secondPage = view->rankRewards.size();
    // Cells are made up to the size of the longer page and then kept, so switching there and back
    // leaves the count unchanged.
    EXPECT_EQ(view->rewardPrefabs.size(), std::max(firstPage, secondPage));
    Testing::Tap("leftBtn");
    Engine::Loop::Advance(0.6f);
    EXPECT_EQ(view->rewardPrefabs.size(), std::max(firstPage, secondPage));
    std::size_t shown = 0;
    // With the cells kept, those beyond the shorter page must be switched off. Counting the active
    // ones shows that no tier of the other page is left over.
    for (const Ref<PVPInfoReardPrefab>& cell : view->rewardPrefabs)
        shown += cell->Owner().IsActive() ? 1 : 0;
    EXPECT_EQ(shown, firstPage);
    UIMgr::TryBackUI();
    Engine::Loop::Advance(0.6f);

    // Written while the panel is closed, because the page is chosen at the opening.
    record().maxCup = 2000;
    Open();
    EXPECT_GE(view->rankRewards.front()->data->rank, PVPRank::R9);
    EXPECT_TRUE(IsVisible("seasonText"));
    Testing::UiStage::Screenshot("PvpCupRoad-second");
}

TEST(CupRoadScroll, TheBarStartsBeforeTheTierAndMovesToShowIt) {
    // Each row holds the tier m, the number of tiers n, the start and the target. The start is (m
    // - 1) / (n - 1), so 12 of 20 gives 11/19, and it stays at 0 for m = 0. The target is 0 near
    // the beginning and 1 near the end.
    const std::vector<std::tuple<int, int, float, float>> cases = {
        {12, 20, 11.0f / 19, 7.0f / 14},
        {16, 20, 15.0f / 19, 1},
        {4, 20, 3.0f / 19, 0},
        {0, 20, 0, 0},
        {0, 1, 0, 0},  // a single tier: nothing to divide by
    };
    for (const auto& [m, n, start, target] : cases) {
        const auto [from, to] = PvpCupRoadPanelView::ScrollTargets(m, n);
        EXPECT_FLOAT_EQ(from, start) << m << " of " << n;
        EXPECT_FLOAT_EQ(to, target) << m << " of " << n;
    }
}

// The bar of a tier towards the next: half when reached, 25 cups past the minimum fill the other half, and never past
// its full width.
TEST_F(CupRoad, TheTierBarFollowsTheCups) {
    const Ref<PVPInfoReardPrefab> cell = PVPInfoReardPrefab::Allocate();
    PVPSeasonRewardItem& item = *cell->smallItem;
    const float w = item.maxLength;
    // Sets the current and the best cups to the same value and fills the same item again, so each
    // width also shows that nothing of the previous call remains.
    const auto widthAt = [&](int cups, const Ptr<PVPSeasonRewardInfo>& tier, const Ptr<PVPSeasonRewardInfo>& next,
                             bool first = false) {
        record().cup = cups;
        record().maxCup = cups;
        item.Init(tier, next, first, 1, nullptr);
        return item.jinDuRect->Width();
    };
    // The first tier fills its lower half from zero: 50 of 100 cups is half of that half, 0.25 of
    // the width.
    EXPECT_FLOAT_EQ(widthAt(50, Tier(1, 100), Tier(2, 150), true), 0.25f * w);
    EXPECT_TRUE(item.curCountBg->IsActive());
    // 10 cups past the minimum are 10/25 of the upper half: 0.5 + 0.4 * 0.5 = 0.7.
    EXPECT_FLOAT_EQ(widthAt(110, Tier(2, 100), Tier(3, 150)), 0.7f * w);
    EXPECT_FLOAT_EQ(item.median, 125);
    // The median of 100 and 151 is cut to a whole number, 125 and not 125.5.
    widthAt(110, Tier(2, 100), Tier(3, 151));
    EXPECT_FLOAT_EQ(item.median, 125);
    // Past the median the fill no longer counts from the minimum: 140 cups with a median of 125,
    // and 300 with one of 250, both give half.
    EXPECT_FLOAT_EQ(widthAt(140, Tier(2, 100), Tier(3, 150)), 0.5f * w);
    EXPECT_FLOAT_EQ(widthAt(300, Tier(2, 100), Tier(3, 400)), 0.5f * w);
    EXPECT_FLOAT_EQ(widthAt(360, Tier(2, 100), Tier(3, 400)), w);
    EXPECT_FLOAT_EQ(widthAt(240, Tier(2, 100), Tier(3, 400)), w);  // 140 past the minimum: clamped
    EXPECT_FLOAT_EQ(widthAt(160, Tier(2, 100), Tier(3, 150)), w);  // the next is reached
    EXPECT_TRUE(item.btn->Owner().IsActive());

    record().maxCup = 0;
    // The special mark sends the tier to the big item and hides the small one. The missing next
    // tier is accepted, as for the last of the road.
    cell->Init(Tier(4, 2000, PVPRank::R9, true), nullptr, false, 0, nullptr);
    EXPECT_TRUE(cell->bigItem->Owner().IsActive());
    EXPECT_FALSE(cell->smallItem->Owner().IsActive());
    EXPECT_EQ(cell->bigItem->typeText->GetText(), "Second tier");
    EXPECT_TRUE(cell->bigItem->minTextBg->IsActive());
}

}  // namespace
}  // namespace Game::UI
