/*
 * Plays short battles through to the PVP result screen and checks what it shows after a win, after
 * a defeat and with a speaking battle-end animation worn. A test writes the player's cups, rank
 * and gains first, then calls EndIn, which runs the battle, turns its level into a PVP one, brings
 * about the wanted result and hands back the result component. The state lives in singletons such
 * as PVPSystem, so it has to be set before the screen opens.
 */
#include "ui/battle/end/battle_end_pvp.h"

#include <gmock/gmock.h>

#include <functional>
#include <string_view>

#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/loop.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/resources/audio/sound.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/battle/battle_flow.h"
#include "game/battle/battle_value_data.h"
#include "game/battle/controllers/battle_value_ctrl.h"
#include "game/data/config/common_data.h"
#include "game/data/config/level_data.h"
#include "game/data/config/skin_data.h"
#include "game/data/data_system.h"
#include "game/data/player/player_data.h"
#include "game/data/player/player_pvp_data.h"
#include "game/modes/pvp/pvp_season_reward.h"
#include "game/modes/pvp/pvp_system.h"
#include "game/progression/player_system.h"
#include "game/startup/common_system.h"
#include "game/support/battle_world.h"
#include "support/player.h"
#include "support/ui_stage.h"
#include "ui/battle/battle_end_panel.h"

namespace Game::UI {
namespace {

// The one task is to stay alive with the argument 1, so a battle left alone is won; EndIn counts
// on this and ends the battle by hand just for a defeat.
constexpr std::string_view kQuickNode = R"([{"taskInfos": [{"condition": "LiveNSecond", "args": "1"}]}])";

/// A battle taken for a PVP race, whose result the test sets before the screen opens.
class PvpResultTest : public testing::Test {
protected:
    /// `whileFighting` runs once the battle has begun.
    Ref<BattleEnd_PvP> EndIn(BattleResult result, const std::function<void()>& whileFighting = nullptr) {
        world.SetNodes(kQuickNode);
        world.Begin();
        if (whileFighting) whileFighting();
        // The mode is changed on the level data of the battle already running, and before the
        // battle ends, because the end is what opens the result screen for that mode.
        BattleValueCtrl::Instance().data->levelData->mode = BattleMode::BattleMode_PVP;
        if (result == BattleResult::Defeat) BattleFlow::Instance().GameEnd(BattleResult::Defeat);
        world.WaitForPhase(result == BattleResult::Win ? "OnGameEnd Win" : "OnGameEnd Defeat");
        // The panel's view is fetched after its done button has appeared; asked for earlier, the
        // panel might not be open yet.
        Testing::WaitFor("BattleEnd/battleEnd_PvP/doneBtn", 15);
        const auto panel = UIMgr::GetUIView<BattleEndPanelView>(UIName::BattleEnd);
        return panel->Widgets().battleEnd_PvP->GetComponent<BattleEnd_PvP>();
    }

    static PVPSystem& pvp() { return PVPSystem::Instance(); }
    static void Record(int maxCup, PVPRank rank) {
        pvp().pvpPlayerData->maxCup = maxCup;
        pvp().pvpPlayerData->rank = rank;
    }
    // Rewards are kept per rank, each with its own list of tiers, while the screen counts along
    // one road. Ranks with 3 and 2 tiers make a road of 5, whose last index is 4.
    static int TierCount() {
        int n = 0;
        for (const auto& [rank, tiers] : pvp().rankRewards)
            n += static_cast<int>(tiers.size());
        return n;
    }

    Testing::BattleWorld world;
};

// With 0 cups won the text still carries a minus sign, even on a win, while the battle count and
// the road points carry a plus. A best of 0 cups puts the index at 0.
TEST_F(PvpResultTest, AWinWithoutCupsShowsMinusZeroTheRoadPointsAndTheRoadFromItsStart) {
    pvp().cupAdd = 0;
    pvp().winGetBattleCount = 5;
    Record(0, PVPRank::R1);
    const Ref<BattleEnd_PvP> result = EndIn(BattleResult::Win);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->Owner().IsActiveInScene());
    EXPECT_EQ(result->addCupText->GetText(), "-0");
    EXPECT_EQ(result->addCountText->GetText(), "+5");
    EXPECT_EQ(result->addExpText->GetText(), Format("+{0}", CommonSystem::Instance().commonData->pvpRoadCount));
    EXPECT_TRUE(result->successIcon->IsActiveInScene());
    EXPECT_FALSE(result->defeatIcon->IsActiveInScene());
    EXPECT_EQ(result->index, 0);
    ASSERT_EQ(result->showInfos.size(), 4u);
    EXPECT_EQ(result->sliderText.at(0)->GetText(), std::to_string(result->showInfos[0]->minCup));
    // The fill is read after 1.2 s, so that a bar that grew after the opening would be caught.
    Loop::Advance(1.2f);
    EXPECT_FLOAT_EQ(result->sliderIcon->fillAmount, 0);
    Testing::UiStage::Screenshot("pvp_result_win");
}

TEST_F(PvpResultTest, ADefeatAtTheEndOfTheRoadShowsTheLastFourTiersAndTheLastEnlarged) {
    pvp().cupAdd = -15;
    pvp().loseGetBattleCount = 3;
    Record(99999, PVPRank::R15);
    const Ref<BattleEnd_PvP> result = EndIn(BattleResult::Defeat);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->addCupText->GetText(), "-15");
    EXPECT_EQ(result->addCountText->GetText(), "+3");
    EXPECT_EQ(result->addExpText->GetText(), "+0");
    EXPECT_TRUE(result->defeatIcon->IsActiveInScene());
    for (const Ref<SceneObject>& shown : result->winList)
        EXPECT_FALSE(shown->IsActiveInScene());

    const int n = TierCount();
    // The screen shows four tiers. With five or more on the road the last four differ from the
    // first four, so the checks below can tell the end of the road from its start.
    ASSERT_GE(n, 5);
    EXPECT_EQ(result->index, n - 1);
    EXPECT_EQ(result->showInfos.back(), result->allInfos.back());
    EXPECT_FLOAT_EQ(result->bigObj.at(2)->LocalScale().x, 1.25f);
    EXPECT_TRUE(result->sliderImage.at(3)->IsActiveInScene());
    // Cups far past the last tier fill no more than the last piece of the road.
    Loop::Advance(1.2f);
    EXPECT_NEAR(result->sliderIcon->fillAmount, 0.69f, 0.001f);
    Testing::UiStage::Screenshot("pvp_result_defeat");
}

TEST_F(PvpResultTest, AWinSpeaksTheVoiceOfTheWornBattleEndAnimationHalfASecondLater) {
    constexpr int kSpeakingAnimation = 411;
    const Ref<BattleEnd_PvP> result = EndIn(BattleResult::Win, [] {
        // The row and the worn animation must carry the same ID, as that is what joins them. Both
        // are put in place during the fight, before the result screen looks for the voice.
        const auto row = New<SkinData>();
        row->ID = kSpeakingAnimation;
        row->type = SkinType::BattleEndAnimation;
        row->skin = "Salute";
        DataSystem::GetConfigTable<SkinData>()->AddRow(row);
        PlayerSystem::Instance().playerData()->curAnimation = kSpeakingAnimation;
    });
    ASSERT_TRUE(result);
    // Counts afresh at each call the sounds of this name that are out of their pool: 0 when the
    // screen opens, 1 once 0.6 s have passed the half-second delay.
    const auto voices = [] { return PoolableUtil::GetPoolList<Sound>("us_juqiang").size(); };
    EXPECT_EQ(voices(), 0u);
    Loop::Advance(0.6f);
    EXPECT_EQ(voices(), 1u) << "the voice goes by the end animation, not by the role's skin";
}

}  // namespace
}  // namespace Game::UI
