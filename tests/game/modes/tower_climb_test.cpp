/*
 * Plays the tower mode through a battle of three floors to check the growth points, the record
 * floor kept for later, and a climb resumed from it. The fixture writes the floors, turns the test
 * level into a tower of chapter 1 and then sets the battle mode. The second value given to
 * StartBattle selects a fresh climb or a resume. A fresh climb writes the chapter's player record,
 * and a resume reads the same record.
 */
#include <gtest/gtest.h>

#include "engine/core/loop.h"
#include "framework/ui/panels/pop_panel.h"
#include "game/data/config/level_data.h"
#include "game/data/player/player_level_data.h"
#include "game/modes/battle_mode_system.h"
#include "game/modes/battle_mode_tower.h"
#include "game/progression/chapter_system.h"
#include "game/progression/level_system.h"
#include "game/support/battle_world.h"
#include "support/ui_stage.h"

namespace Game {
namespace {

/// A real battle of three short floors, played as the tower of the first chapter.
class TowerClimb : public testing::Test {
protected:
    TowerClimb() {
        // The first two floors are won after a second alive. The third asks for 600 seconds, so
        // the battle stays on it while the tests look at its state.
        world.SetNodes(R"([
            {"taskInfos": [{"condition": "LiveNSecond", "args": "1"}], "growthCount": 10, "isPopGrowthPanel": false},
            {"taskInfos": [{"condition": "LiveNSecond", "args": "1"}], "growthCount": 10, "isPopGrowthPanel": false,
             "isRecord": true},
            {"taskInfos": [{"condition": "LiveNSecond", "args": "600"}], "growthCount": 10,
             "isPopGrowthPanel": false}])");
        const Ptr<LevelData> level = LevelSystem::Instance().GetLevelData(Testing::BattleWorld::kLevel);
        level->mode = BattleMode::BattleMode_Tower;
        level->chapter = 1;
        level->costVit = 0;
        tower = BattleModeSystem::Instance()
                    .SetBattleMode(BattleMode::BattleMode_Tower, HardMode::Easy)
                    .As<BattleMode_Tower>();
    }

    Testing::BattleWorld world;
    Ptr<BattleMode_Tower> tower;
};

TEST_F(TowerClimb, FloorsGiveGrowthPointsAndTheRecordFloorIsKeptForTheNextClimb) {
    ASSERT_TRUE(tower->StartBattle({1, false}));
    world.WaitForPhase("OnNodeEnter 2");
    // Two floors won at 10 points each make 20. The floor marked isRecord has index 1, and the
    // record keeps 2, the index of the floor after it.
    EXPECT_EQ(tower->curGrowthCount, 20);
    const Ptr<PlayerChapterData> record = ChapterSystem::Instance().GetPlayerChapterDataById(1);
    EXPECT_EQ(record->curRecordNodeInTower, 2);
    EXPECT_EQ(record->maxWinLayer, 2);
    EXPECT_TRUE(BattleMode_Tower::IsPopSkipWindow(*tower->levelData));
}

TEST_F(TowerClimb, AResumeBeginsAtTheRecordFloorWithItsPointsAndHoldsTheWavesWhileItsOfferIsUp) {
    const Ptr<PlayerChapterData> record = ChapterSystem::Instance().GetPlayerChapterDataById(1);
    // The record is written by hand, as though an earlier climb had passed two floors.
    record->curRecordNodeInTower = 2;
    record->curRecordNodeCountInTower = 1;
    ASSERT_TRUE(tower->StartBattle({1, true}));
    world.WaitForPhase("OnNodeEnter 2");
    EXPECT_FALSE(world.HasSeen("OnNodeEnter 0"));
    EXPECT_EQ(tower->curGrowthCount, 100);
    // Every constant growth buff, and three picks for each of the two floors skipped.
    EXPECT_EQ(tower->curBuffs.size(), tower->battleGrowth->constBuffDatas.size() + 6);
    ASSERT_TRUE(tower->popPanel);
    EXPECT_TRUE(tower->popPanel->isOpen());

    // No delay of its own on the first floor: the wait is five seconds for each floor skipped.
    Loop::Advance(1);
    Testing::UiStage::Screenshot("tower_resume_offer");
    // Two floors skipped at five seconds each make a countdown of 10 seconds. It still runs after
    // 1 + 8 = 9 seconds and has ended by 10.5, when the offer closes by itself.
    Loop::Advance(8);
    EXPECT_TRUE(tower->isCutingDown);
    Loop::Advance(1.5f);
    EXPECT_FALSE(tower->isCutingDown);
    EXPECT_FALSE(tower->popPanel->isOpen());
}

}  // namespace
}  // namespace Game
