/*
 * Calls the rank stage's loaders directly inside a started game and checks which models are shown,
 * which wait in the cache and when callbacks run. The fixture starts a game and waits for
 * "levelText" before a test body runs. Loads finish only as the engine loop advances, so the tests
 * step it by hand between a load and its checks. Callbacks are bound to the stage and write into
 * locals of the test.
 */
#include "ui/showcase/ui3d_show_system_rank.h"

#include <gmock/gmock.h>

#include <vector>

#include "engine/core/loop.h"
#include "framework/core/services/async_process.h"
#include "game/data/enums/role_enums.h"
#include "game/startup/game_entry.h"
#include "game/support/started_game.h"
#include "support/player.h"

namespace Game {
namespace {

constexpr int kRecruit = 101;
constexpr int kRanger = 102;

// A null model counts as not shown, so a false result alone does not prove that a model exists.
bool Shown(const Ref<UI3DPlayer>& model) {
    return model && model->Owner().IsActiveInScene();
}

class RankStage : public testing::Test {
protected:
    RankStage() {
        game_.SkipTutorial();
        game_.Start();
        GameEntry::StartGame();
        Testing::WaitFor("levelText");
    }

    static UI3DShowSystem_Rank& Stage() { return UI3DShowSystem_Rank::Instance(); }

    Testing::StartedGame game_;
};

TEST_F(RankStage, ALoadOvertakenByAnotherIsCachedHiddenAndNeverCalledBack) {
    UI3DShowSystem_Rank& stage = Stage();
    int firstCalls = 0;
    int secondCalls = 0;
    stage.LoadRoleMode(kRecruit, Bind(&stage, [&firstCalls] { ++firstCalls; }), stage.rankTans);
    // The first load has asked for its asset when the second overtakes it.
    Engine::Loop::Step();
    stage.LoadRoleMode(kRanger, Bind(&stage, [&secondCalls] { ++secondCalls; }), stage.rankTans);
    Engine::Loop::Advance(1);
    EXPECT_EQ(firstCalls, 0);
    EXPECT_EQ(secondCalls, 1);
    ASSERT_TRUE(stage.cur3DPlayer);
    EXPECT_EQ(stage.cur3DPlayer, stage.roleModeDic.at(kRanger));
    // The first asset still arrives: its model waits in the cache, out of sight.
    ASSERT_TRUE(stage.roleModeDic.contains(kRecruit));
    EXPECT_FALSE(Shown(stage.roleModeDic.at(kRecruit)));
}

TEST_F(RankStage, AStepWithNothingToMakeCallsBackSoThatTheChainGoesOn) {
    UI3DShowSystem_Rank& stage = Stage();
    int calls = 0;
    const auto count = Bind(&stage, [&calls] { ++calls; });
    stage.LoadRoleMode(kRanger, count, stage.rankTans);
    Engine::Loop::Advance(1);
    stage.LoadWeapon(999, count);     // no item row
    stage.LoadMeleeWeapon(0, count);  // no skin
    stage.LoadRankCircle(RoleRank::Soldier, count);
    stage.LoadPet(nullptr, count);
    Engine::Loop::Advance(0.5f);
    // One call comes from the role load and one from each of the four steps with nothing to make:
    // 1 + 4 = 5.
    EXPECT_EQ(calls, 5);
}

TEST_F(RankStage, ANewlyMadeRoleLeavesTheStageHiddenForItsCallerAndACachedOneDoesNot) {
    UI3DShowSystem_Rank& stage = Stage();
    std::vector<bool> stageShownAtCallBack;
    // Samples the stage's active flag inside the callback, the moment at which a caller takes
    // over, and adds one entry per load.
    const auto note =
        Bind(&stage, [&stage, &stageShownAtCallBack] { stageShownAtCallBack.push_back(stage.ui3dMode->IsActive()); });
    stage.LoadRoleMode(kRanger, note, stage.rankTans);
    Engine::Loop::Advance(1);
    stage.LoadRoleMode(kRecruit, note, stage.rankTans);
    Engine::Loop::Advance(1);
    stage.LoadRoleMode(kRanger, note, stage.rankTans);
    Engine::Loop::Advance(1);
    // The first two loads make new models and note false; the third finds kRanger in the cache and
    // notes true.
    EXPECT_THAT(stageShownAtCallBack, testing::ElementsAre(false, false, true));
}

TEST_F(RankStage, TheRevealHidesTheRoleUntilItEnds) {
    UI3DShowSystem_Rank& stage = Stage();
    stage.LoadRoleMode(kRanger, nullptr, stage.rankTans);
    Engine::Loop::Advance(1);
    // The new role has left the stage hidden. Without this call the check after ShowEffect could
    // pass for that reason alone.
    stage.ModeShowOrHide(true);
    ASSERT_TRUE(stage.cur3DPlayer);
    stage.ShowEffect();
    EXPECT_FALSE(Shown(stage.cur3DPlayer));
    Engine::Loop::Advance(stage.effectTime + 0.2f);
    EXPECT_TRUE(Shown(stage.cur3DPlayer));
    // Another start of the lobby's systems, as after a battle, keeps the models.
    stage.Init(New<AsyncProcess>());
    EXPECT_TRUE(stage.roleModeDic.contains(kRanger));
}

}  // namespace
}  // namespace Game
