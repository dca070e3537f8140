/*
 * Checks two mode-specific parts of the battle wave view: the PvP score strip and the tower score
 * board. Both fixtures begin a quiet battle, run one step, switch the mode and send the mode-start
 * event, and then take their widget from the static wave view. The strip is fed by writing totals
 * into the value controller and letting time pass, whereas the board is fed by raising the tower
 * mode's own signals. Expected texts depend on the order of calls, since gains and streak counts
 * are measured from what was shown before.
 */
#include "ui/battle/battle_wave_pvp.h"

#include <gmock/gmock.h>

#include "engine/canvas/canvas_element.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_rect.h"
#include "engine/core/loop.h"
#include "framework/core/events/event_center.h"
#include "framework/core/time/time_task.h"
#include "game/battle/battle_growth.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_value_ctrl.h"
#include "game/data/event_id.h"
#include "game/modes/battle_mode_system.h"
#include "game/modes/battle_mode_tower.h"
#include "game/support/battle_world.h"
#include "support/ui_stage.h"
#include "ui/battle/battle_wave.h"

namespace Game::UI {
namespace {

class PvpStripTest : public testing::Test {
protected:
    // The mode is set before the start event is sent, and the strip is fetched last, from the view
    // the battle has put in place.
    PvpStripTest() {
        world.SetNodes(Testing::BattleWorld::kQuietNode);
        world.Begin();
        Loop::Step();
        BattleModeSystem::Instance().SetBattleMode(BattleMode::BattleMode_PVP, HardMode::Easy);
        EventCenter::SendEvent(EventType::Battle, EventID::OnBattleModeStart, BattleMode::BattleMode_PVP);
        strip = BattleWave::staticWave->battleWave_PvP;
    }

    // Takes totals, not gains, and then waits just over half a second so that the strip has
    // noticed them before the caller reads it.
    static void Scores(float player, float opponent) {
        BattleValueCtrl::Instance().pvpPlayerScore = player;
        BattleValueCtrl::Instance().pvpAIScore = opponent;
        Loop::Advance(0.51f);
    }
    // Compares the card with the anchor of the first place; a distance under one unit absorbs what
    // rounding the tween leaves.
    bool IsFirst(const Ref<UIRect>& card) const {
        return glm::distance(card->AnchoredPosition(), strip->obj1->AnchoredPosition()) < 1;
    }
    static bool Shows(const Ref<SceneObject>& object) { return object && object->IsActiveInScene(); }

    Testing::BattleWorld world;
    Ref<BattleWave_PvP> strip;
};

TEST_F(PvpStripTest, TheCardsSwapWhenTheOpponentTakesTheLeadAndATieGoesToThePlayer) {
    ASSERT_TRUE(strip);
    EXPECT_TRUE(strip->Owner().IsActiveInScene());
    Scores(30, 30);
    EXPECT_TRUE(IsFirst(strip->playerObj));
    Scores(50, 40);
    // Gains are the difference from the previous totals of 30 each: 50 - 30 = 20 and 40 - 30 = 10.
    EXPECT_EQ(strip->addText1->GetText(), "+20");
    EXPECT_EQ(strip->addText2->GetText(), "+10");
    EXPECT_TRUE(IsFirst(strip->playerObj));

    // The opponent goes from 40 to 55, hence +15, and passes the player's 50. Texts and the swap
    // flag change at once, while the cards need about a second more to trade places.
    Scores(50, 55);
    EXPECT_EQ(strip->addText2->GetText(), "+15");
    EXPECT_EQ(strip->scoreText2->GetText(), "55");
    EXPECT_TRUE(strip->isInTweening);
    EXPECT_EQ(strip->aiObjTrans, 1);
    // Partway through the swap the rising card is enlarged; by the end its scale must be back at
    // 1.
    Loop::Advance(0.3f);
    EXPECT_GT(strip->aiObj->Owner().LocalScale().x, 1.1f);
    Testing::UiStage::Screenshot("pvp_strip_swap");
    Loop::Advance(0.8f);
    EXPECT_TRUE(IsFirst(strip->aiObj));
    EXPECT_FALSE(strip->isInTweening);
    EXPECT_FLOAT_EQ(strip->aiObj->Owner().LocalScale().x, 1);
}

// Each side's gain stays two seconds after that side's last gain, whatever the polls of the other side bring.
TEST_F(PvpStripTest, EachSidesGainClearsTwoSecondsAfterItsOwnLastGain) {
    Scores(12, 0);
    EXPECT_EQ(strip->addText1->GetText(), "+12");
    Loop::Advance(1);
    Scores(12, 7);
    // Time is now about 2.6 s. The player's gain appeared by 0.51 s, so its two seconds are over,
    // but the opponent's came after 1.51 s and still has time left. The next 1.5 s carries the
    // clock past that one as well.
    Loop::Advance(0.6f);
    EXPECT_EQ(strip->addText1->GetText(), "");
    EXPECT_EQ(strip->addText2->GetText(), "+7");
    Loop::Advance(1.5f);
    EXPECT_EQ(strip->addText2->GetText(), "");
    EXPECT_EQ(strip->scoreText1->GetText(), "12");
}

TEST_F(PvpStripTest, TheLastTenSecondsWarnAndTheEndClearsTheWarning) {
    // Twelve ticks of one second each. The clock is stored and started before the strip is told to
    // show it, because the strip is given no timer as an argument.
    const Ptr<TimeTask> clock = TimeTask::Allocate(1, 12);
    BattleMediation::pvpTimeTask = clock;
    clock->Start();
    strip->ShowPVPTimeDown();

    // The extra 0.01 s puts each check just after a tick: one tick leaves 11 and no warning, the
    // second leaves 10 and both icons come on. The later waits of 3 and 8 s bring the total to
    // 13.01 s, past the twelfth tick.
    Loop::Advance(1.01f);
    EXPECT_EQ(strip->timeTt->GetText(), "00:11");
    EXPECT_EQ(BattleWave_PvP::timeLong, 11);
    EXPECT_FALSE(Shows(strip->endIcon));
    Loop::Advance(1);
    EXPECT_EQ(strip->timeTt->GetText(), "00:10");
    EXPECT_TRUE(Shows(strip->endIcon));
    EXPECT_TRUE(Shows(strip->endIcon2));
    Loop::Advance(3);
    Testing::UiStage::Screenshot("pvp_strip_last_seconds");
    Loop::Advance(8);
    EXPECT_FALSE(Shows(strip->endIcon));
    EXPECT_FALSE(Shows(strip->endIcon2));
}

class TowerBoardTest : public testing::Test {
protected:
    // The growth count is set before the start event, so that the board already shows 7 when the
    // mode opens rather than after a later change.
    TowerBoardTest() {
        world.SetNodes(Testing::BattleWorld::kQuietNode);
        world.Begin();
        Loop::Step();
        tower = BattleModeSystem::Instance()
                    .SetBattleMode(BattleMode::BattleMode_Tower, HardMode::Easy)
                    .As<BattleMode_Tower>();
        tower->curGrowthCount = 7;
        EventCenter::SendEvent(EventType::Battle, EventID::OnBattleModeStart, BattleMode::BattleMode_Tower);
        board = BattleWave::staticWave->tower;
    }

    // Returns the index of the first tier at full alpha, or -1 when none is. A group still fading
    // doesn't count, so a tier must be switched to fully and at once for the checks that follow a
    // raise directly.
    int Shown() const {
        const std::vector<Ref<FadeGroup>> tiers = {board->cg0, board->cg1, board->cg2, board->cg3, board->cg4};
        for (size_t i = 0; i < tiers.size(); ++i) {
            if (tiers[i]->alpha == 1) return static_cast<int>(i);
        }
        return -1;
    }

    Testing::BattleWorld world;
    Ptr<BattleMode_Tower> tower;
    Ref<BattleWave_Tower> board;
};

TEST_F(TowerBoardTest, AStreakClimbsTheTiersAndCountsUpFromZeroOnlyAtItsFirstKill) {
    ASSERT_TRUE(board);
    EXPECT_EQ(BattleWave_Tower::curCount, 7);
    EXPECT_EQ(board->grothCount->GetText(), "Growth points held: 7");
    // This signal carries the points just gained and the board adds them up: 100 + 20 = 120.
    tower->onScoreChanged.Raise(100);
    tower->onScoreChanged.Raise(20);
    EXPECT_EQ(board->scoreCount->GetText(), "120");

    // The second value appears beside the kill's name, the third as the multiplier and the fourth
    // as the total the counter runs to.
    tower->onTempScoreChanged.Raise(DeadMode::Head, 100, 1.0f, 100, 1);
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(board->damageTypeText->GetText(), "Headshot +100");
    Loop::Advance(1.1f);
    // The counter texts aren't indexed by tier: tier 0 writes to entry 4, and tier 1 below writes
    // to entry 0.
    EXPECT_EQ(board->curCountTexts.at(4)->GetText(), "100");

    tower->onTempScoreChanged.Raise(DeadMode::Normal, 20, 1.5f, 150, 2);
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(board->befoTypeText->GetText(), "Headshot +100");
    EXPECT_EQ(board->damageTypeText->GetText(), "Kill +20");
    EXPECT_EQ(board->multiples.at(0)->GetText(), "1.5");
    // Half a second into the count the number must lie strictly between 100 and 150, which shows
    // that the second kill continues from the old total instead of starting again at zero.
    Loop::Advance(0.5f);
    const int midway = std::stoi(board->curCountTexts.at(0)->GetText());
    EXPECT_GT(midway, 100);
    EXPECT_LT(midway, 150);
    Testing::UiStage::Screenshot("tower_board");
    Loop::Advance(0.6f);
    EXPECT_EQ(board->curCountTexts.at(0)->GetText(), "150");

    tower->onTempScoreChanged.Raise(DeadMode::Normal, 20, 2.0f, 200, 5);
    EXPECT_EQ(Shown(), 2);
}

}  // namespace
}  // namespace Game::UI
