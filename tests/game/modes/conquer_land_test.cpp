/*
 * Plays conquer and land battles on the game's own level tables and checks draws, vigor costs,
 * refusals and unlocks. Conquer is asked for a chapter and a difficulty, while land takes no
 * arguments and uses the player's highest chapter. A full battle goes from StartBattle to the
 * first node, waits for its monsters, is ended by hand and is left once the end phase has been
 * seen.
 */
#include <gmock/gmock.h>

#include <set>

#include "engine/core/loop.h"
#include "framework/core/log/game_log.h"
#include "game/battle/battle_flow.h"
#include "game/battle/controllers/battle_monster_ctrl.h"
#include "game/data/config/level_data.h"
#include "game/modes/battle_mode_system.h"
#include "game/progression/level_system.h"
#include "game/progression/player_system.h"
#include "game/progression/vigor_system.h"
#include "game/support/battle_world.h"
#include "game/support/recording_toast.h"
#include "support/expected_errors.h"

namespace Game {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// A draw is random, so the tests compare it with the whole set of levels that fit.
const std::set<int> kChapterOneEasy{120101, 120102};
const std::set<int> kChapterTwoEasy{120201, 120202};

/// The packed game with its conquer and land levels, past its tutorial, so that battles cost vigor.
class ConquerLandTest : public testing::Test {
protected:
    // The world member is built before this body runs, so the game is already up when vigor is
    // switched on. A fixed 20 lets the tests read costs as plain differences.
    ConquerLandTest() {
        VigorSystem::Instance().isNeedCostVigor = true;
        SetVigor(20);
    }

    static Ptr<BattleModeBase> Mode(BattleMode mode, HardMode hard = HardMode::Easy) {
        return BattleModeSystem::Instance().SetBattleMode(mode, hard);
    }
    // The difficulty is passed twice, to select the mode and as a draw argument. A missing level
    // becomes 0, which is in none of the expected sets.
    static int Draw(int chapter, HardMode hard) {
        const Ptr<LevelData> level = Mode(BattleMode::BattleMode_Conquer, hard)->GetLevelData({chapter, hard});
        return level ? level->ID : 0;
    }
    /// Ending a battle while its first monsters are still loading leaves them nothing to be born into.
    static void WaitForBornMonsters() {
        Testing::BattleWorld::WaitUntil([] { return BattleMonsterCtrl::Instance().curNodeMonsters.size() >= 2; },
                                        "monsters");
        Loop::Advance(2);
    }
    static int Vigor() { return VigorSystem::Instance().playerVigorData->curVigor; }
    static void SetVigor(int vigor) { VigorSystem::Instance().playerVigorData->curVigor = vigor; }

    Testing::BattleWorld world;
};

TEST_F(ConquerLandTest, AConquerWinSpendsVigorAndPassesALevelOfTheChapterAndDifficultyAskedFor) {
    const Ptr<BattleModeBase> conquer = Mode(BattleMode::BattleMode_Conquer);
    ASSERT_TRUE(conquer->StartBattle({1, HardMode::Easy}));
    const int played = conquer->levelData->ID;
    EXPECT_TRUE(kChapterOneEasy.contains(played)) << played;
    // A conquer start costs 5 of the 20.
    EXPECT_EQ(Vigor(), 15);

    world.WaitForPhase("OnNodeEnter 0");
    WaitForBornMonsters();
    BattleFlow::Instance().GameEnd(BattleResult::Win);
    world.WaitForPhase("OnGameEnd Win");
    // The pass is read only after the end phase has been seen, since GameEnd itself does not
    // promise that the result is already stored.
    EXPECT_TRUE(LevelSystem::Instance().IsPassLevel(played));
    world.Leave();

    // The chapter has just two easy levels, so this draw has to give the other one.
    EXPECT_NE(Draw(1, HardMode::Easy), played) << "the level just played does not come twice in a row";
}

TEST_F(ConquerLandTest, TheDrawFollowsAChangeOfChapterAndNeverRunsDry) {
    const int first = Draw(1, HardMode::Easy);
    EXPECT_TRUE(kChapterOneEasy.contains(first));
    // The highest chapter changed while one chapter-1 level was still in the pool.
    EXPECT_TRUE(kChapterTwoEasy.contains(Draw(2, HardMode::Easy)));
    // Two draws in a row show that the leftover level of chapter 1 is gone from the pool, not
    // merely passed over once.
    EXPECT_TRUE(kChapterTwoEasy.contains(Draw(2, HardMode::Easy)));
    std::set<int> hard;
    // Six draws empty the pool of two several times. A draw that found it empty would put a 0 into
    // the set.
    for (int i = 0; i < 6; ++i)
        hard.insert(Draw(2, HardMode::Hard));
    EXPECT_EQ(hard, (std::set<int>{120205, 120206})) << "two levels alternate without a gap";

    // Logging has to be on for the error to reach the collector. The call leaves out the
    // difficulty, so it gets null and one logged error although chapter 1 has levels.
    GameLog::SetEnable(true);
    Testing::ExpectedErrors errors;
    EXPECT_FALSE(Mode(BattleMode::BattleMode_Conquer)->GetLevelData({1}));
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("征服模式随机关卡为null")));
}

TEST_F(ConquerLandTest, RefusedStartsTellWhyAndSpendNothing) {
    const Testing::RecordingToast toasts;
    // No conquer level in a chapter that has none.
    EXPECT_FALSE(Mode(BattleMode::BattleMode_Conquer)->StartBattle({3, HardMode::Easy}));
    // A hard conquer level asks for a ticket, and the difficulty is no acceptance of its lack.
    EXPECT_FALSE(Mode(BattleMode::BattleMode_Conquer, HardMode::Hard)->StartBattle({1, HardMode::Hard}));
    EXPECT_EQ(Vigor(), 20);

    // Land tests its vigor but spends none.
    SetVigor(4);
    EXPECT_FALSE(Mode(BattleMode::BattleMode_Land)->StartBattle({}));
    // Three starts were refused but only two texts appear: the chapter without levels shows none,
    // then come the ticket and the vigor.
    EXPECT_EQ(toasts.Texts(), (std::vector<std::string>{"hellticket03", "exw119"}));
    // Has to be checked before the start that succeeds, which does enter a battle.
    EXPECT_FALSE(world.HasSeen("OnEnter"));

    SetVigor(5);
    const Ptr<BattleModeBase> land = Mode(BattleMode::BattleMode_Land);
    ASSERT_TRUE(land->StartBattle({}));
    EXPECT_THAT(land->levelData->ID, testing::AnyOf(120111, 120112));
    EXPECT_EQ(Vigor(), 5);
    world.WaitForPhase("OnNodeEnter 0");
    WaitForBornMonsters();
    BattleFlow::Instance().GameEnd(BattleResult::Win);
    world.WaitForPhase("OnGameEnd Win");
    EXPECT_TRUE(LevelSystem::Instance().IsPassLevel(land->levelData->ID));
    world.Leave();

    // The levels of the highest chapter.
    PlayerSystem::Instance().playerData()->maxChapter = 2;
    EXPECT_THAT(land->GetLevelData({})->ID, testing::AnyOf(120211, 120212));
}

TEST_F(ConquerLandTest, StoryLevelsOpenTheConquerAndLordInChapterOneAndTheTowerInChapterTwo) {
    const BattleModeSystem& modes = BattleModeSystem::Instance();
    EXPECT_FALSE(modes.IsUnlockBattleMode(1, BattleMode::BattleMode_Conquer));
    LevelSystem::Instance().TryUnLockNewMode(110105);
    LevelSystem::Instance().TryUnLockNewMode(110200);
    EXPECT_TRUE(modes.IsUnlockBattleMode(1, BattleMode::BattleMode_Conquer));
    EXPECT_TRUE(modes.IsUnlockBattleMode(1, BattleMode::BattleMode_Lord));
    EXPECT_TRUE(modes.IsUnlockBattleMode(2, BattleMode::BattleMode_Tower));
    // An unlock holds for its own chapter: the tower opened in chapter 2 stays shut in chapter 1.
    EXPECT_FALSE(modes.IsUnlockBattleMode(1, BattleMode::BattleMode_Tower));
}

}  // namespace
}  // namespace Game
