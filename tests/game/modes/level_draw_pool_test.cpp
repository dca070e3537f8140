/*
 * Draws levels from a small table through LevelDrawPool and checks that no level repeats until the
 * pool is used up, and when the pool fills anew. The fixture loads the rows, and its Draw turns a
 * difficulty into the two things the pool takes, a key and a row filter. The key matters as much
 * as the filter: a draw under another key drops what was left.
 */
#include "game/modes/level_draw_pool.h"

#include <gtest/gtest.h>

#include <set>

#include "game/data/config/level_data.h"
#include "game/support/game_data.h"

namespace Game {
namespace {

bool IsConquer(const LevelData& level, HardMode hard) {
    return level.mode == BattleMode::BattleMode_Conquer && level.hardMode == hard && level.chapter == 1;
}

class LevelDrawPoolTest : public testing::Test {
protected:
    LevelDrawPoolTest() {
        // Row 110101 differs from the Easy conquer rows only in its mode, so it would turn up in a
        // draw if the filter ignored the mode. The single Hard row makes a pool that one draw
        // empties.
        data.AddRows<LevelData>(R"(ID,mode,chapter,hardMode
            501,BattleMode_Conquer,1,Easy
            502,BattleMode_Conquer,1,Easy
            503,BattleMode_Conquer,1,Easy
            504,BattleMode_Conquer,1,Easy
            511,BattleMode_Conquer,1,Hard
            521,BattleMode_Tower,2,Easy
            110101,BattleMode_Main,1,Easy)");
        data.Start<>();
    }

    int Draw(LevelDrawPool& pool, HardMode hard) {
        const Ptr<LevelData> level =
            pool.Draw(EnumName(hard), [hard](const LevelData& row) { return IsConquer(row, hard); });
        return level ? level->ID : 0;
    }

    Testing::GameData data;
};

TEST_F(LevelDrawPoolTest, EachLevelComesOnceBeforeAnyComesAgainAndNeverTwiceInARow) {
    LevelDrawPool pool;
    for (int round = 0; round < 20; ++round) {
        std::set<int> drawn;
        for (int i = 0; i < 4; ++i)
            drawn.insert(Draw(pool, HardMode::Easy));
        EXPECT_EQ(drawn, (std::set<int>{501, 502, 503, 504}));
        const int last = pool.lastId();
        EXPECT_NE(Draw(pool, HardMode::Easy), last) << "the fresh pool must not begin with the level just played";
        // With the draw above, these use up the second filling, so the next round starts on a
        // fresh one.
        for (int i = 0; i < 3; ++i)
            Draw(pool, HardMode::Easy);
    }
}

TEST_F(LevelDrawPoolTest, AChangeOfWhatItIsDrawnForStartsAFullPool) {
    LevelDrawPool pool;
    Draw(pool, HardMode::Easy);
    EXPECT_EQ(pool.Count(), 3);
    EXPECT_EQ(Draw(pool, HardMode::Hard), 511);
    Draw(pool, HardMode::Easy);
    // Four Easy rows less the one just drawn. Had the three left before the Hard draw been kept,
    // two would remain.
    EXPECT_EQ(pool.Count(), 3);
}

TEST_F(LevelDrawPoolTest, NothingToDrawGivesNoLevelRatherThanTheLastOneAgain) {
    LevelDrawPool conquer;
    EXPECT_EQ(Draw(conquer, HardMode::Hard), 511);
    EXPECT_EQ(Draw(conquer, HardMode::Hard), 0) << "its only level was the one played last";
    EXPECT_EQ(Draw(conquer, HardMode::Normal), 0) << "no level of the difficulty";

    LevelDrawPool tower(true);
    const auto isTower = [](const LevelData& row) { return row.mode == BattleMode::BattleMode_Tower; };
    EXPECT_EQ(tower.Draw("2", isTower)->ID, 521);
    ASSERT_TRUE(tower.Draw("2", isTower)) << "a pool that forgets the last level plays its only one again";
    EXPECT_EQ(tower.lastId(), 521);
}

TEST_F(LevelDrawPoolTest, AForgottenPoolDrawsAsANewOne) {
    LevelDrawPool pool;
    Draw(pool, HardMode::Easy);
    pool.Forget();
    Draw(pool, HardMode::Easy);
    EXPECT_EQ(pool.Count(), 3) << "the levels left before are gone: the pool fills anew";

    EXPECT_EQ(Draw(pool, HardMode::Hard), 511);
    pool.Forget();
    EXPECT_EQ(Draw(pool, HardMode::Hard), 511) << "the level played last may come first";
}

}  // namespace
}  // namespace Game
