/*
 * Checks that ResetGameState() empties the level pools that the battle modes keep between draws. A
 * first session draws one conquer and one tower level, leaving one of each behind; a second
 * session whose tables have no such levels must then draw nothing.
 */
#include "game/startup/process_state.h"

#include <gtest/gtest.h>

#include "game/data/config/level_data.h"
#include "game/modes/battle_mode_system.h"
#include "game/support/game_data.h"

namespace Game {
namespace {

using enum BattleMode;

Ptr<LevelData> DrawConquer() {
    return BattleModeSystem::Instance().GetBattleMode(BattleMode_Conquer)->GetLevelData({1, HardMode::Easy});
}

Ptr<LevelData> DrawTower() {
    return BattleModeSystem::Instance().GetBattleMode(BattleMode_Tower)->GetLevelData({1, false});
}

TEST(ResetGameStateTest, TheNextSessionDrawsItsConquerAndTowerLevelsFromItsOwnTables) {
    {
        Testing::GameData data;
        data.AddRows<LevelData>(R"(ID,mode,chapter,hardMode
            120101,BattleMode_Conquer,1,Easy
            120102,BattleMode_Conquer,1,Easy
            130101,BattleMode_Tower,1,Easy
            130102,BattleMode_Tower,1,Easy)");
        data.Start<BattleModeSystem>();
        // Each pool keeps the other level for its next draw.
        ASSERT_TRUE(DrawConquer());
        ASSERT_TRUE(DrawTower());
    }
    ResetGameState();

    // No rows are added this time, so a level drawn here could come just from a pool left by the
    // first session.
    Testing::GameData data;
    data.Start<BattleModeSystem>();
    EXPECT_FALSE(DrawConquer()) << "the new session has no conquer level of the chapter";
    EXPECT_FALSE(DrawTower()) << "the new session has no tower level of the chapter";
}

}  // namespace
}  // namespace Game
