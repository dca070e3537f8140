/*
 * Checks that a badge inside a hell way row follows that row's own record. A small widget tree is
 * built from text, one PlayerHellWayData goes into the player table, and the visibility of the red
 * images is read before and after its flags change.
 */
#include <gtest/gtest.h>

#include "engine/assets/template.h"
#include "engine/core/loop.h"
#include "framework/data/table.h"
#include "framework/ui/panels/ui_root.h"
#include "framework/ui/red_dot/red_dot_tree.h"
#include "game/data/data_system.h"
#include "game/data/player/player_level_data.h"
#include "game/support/game_data.h"
#include "game/support/game_ui.h"
#include "support/player.h"

namespace Game {
namespace {

using Testing::IsVisible;

/// A level row of the hell way with its two badges, and a badge that stands on no row.
constexpr char kRows[] = R"(<Widget>
    <Widget name="row" script="HellWayRewardPrefab" chapter="2" index="0">
      <Widget name="free" script="RedDotItem" className="RedDotHellWay1"><Image id="redImage" size="20"/></Widget>
      <Widget name="paid" script="RedDotItem" className="RedDotHellWay2"><Image id="redImage" size="20"/></Widget>
    </Widget>
    <Widget name="loose" script="RedDotItem" className="RedDotHellWay1"><Image id="redImage" size="20"/></Widget>
  </Widget>)";

TEST(HellWayRowBadges, ARowLightsItsUnclaimedRewardsAndABadgeWithoutARowStaysDark) {
    Testing::GameData data;
    data.Start();
    Testing::GameUi ui;
    const auto step = New<PlayerHellWayData>();
    // Chapter 2, level 1 is the record of the row above with chapter 2 and index 0: the index
    // counts from 0, the level from 1.
    step->chapter = 2;
    step->level = 1;
    DataSystem::GetPlayerTable<PlayerHellWayData>()->Insert(step);

    Template::FromText(kRows)->Instantiate(UIRoot::MNormalTrans());
    Loop::Step();
    EXPECT_TRUE(IsVisible("row/free/redImage"));
    EXPECT_FALSE(IsVisible("row/paid/redImage")) << "the advanced track is locked";
    EXPECT_FALSE(IsVisible("loose/redImage"));

    // The two flags swap the badges: the free reward is taken, and the advanced one is now open
    // but unclaimed. Each badge class is then updated under its own key.
    step->isUnlock = true;
    step->isGetReward1 = true;
    RedDotTree::UpdateRedDot("RedDotHellWay1");
    RedDotTree::UpdateRedDot("RedDotHellWay2");
    EXPECT_FALSE(IsVisible("row/free/redImage"));
    EXPECT_TRUE(IsVisible("row/paid/redImage"));
}

}  // namespace
}  // namespace Game
