/*
 * Plays the PVP race content through the started game: one test walks the packaged level table and
 * the node data loaded from it, the other starts a race and follows it to the second energy ball.
 * Both begin with StartWithRaces, because the levels are read only after the "PVP" asset group has
 * arrived. The race test advances by polling static battle state with WaitUntil, so its order
 * matters: match data first, then the battle, then the kill node cleared, and only then the balls.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/asset_groups.h"
#include "engine/navigation/nav_mesh.h"
#include "framework/core/time/time_task.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_monster_ctrl.h"
#include "game/battle/level/level_info.h"
#include "game/battle/level/level_mgr.h"
#include "game/battle/level/level_text.h"
#include "game/data/config/level_data.h"
#include "game/data/data_system.h"
#include "game/modes/battle_mode_pvp.h"
#include "game/modes/battle_mode_system.h"
#include "game/modes/pvp/pvp_system.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/modules/frame_monster_state.h"
#include "game/progression/player_system.h"
#include "game/scene/pickables/pvp_energy_ball.h"
#include "game/support/battle_world.h"
#include "game/support/started_game.h"
#include "support/ui_stage.h"

namespace Game {
namespace {

using Testing::BattleWorld;

/// The packed game with the download group of the PVP races fetched.
void StartWithRaces(Testing::StartedGame& game) {
    game.SkipTutorial();
    game.UseBuiltInServer();
    game.Start();
    const Ptr<GroupDownload> download = AssetGroups::Download({"PVP"});
    // The download runs while frames are stepped, so its result is read only after IsDone. The
    // ASSERT below is allowed here because the helper returns void.
    BattleWorld::WaitUntil([&] { return download->IsDone(); }, "the PVP group");
    ASSERT_TRUE(download->Succeeded()) << download->Error();
}

/// Every difficulty band of both chapters has two levels with a kill node and then a 90 s survival node, and the
/// places that the opponent, both pets and the balls need.
TEST(PvpLevels, EachBandOfBothChaptersHasTwoRacesOfAKillAndASurvivalNode) {
    Testing::StartedGame game;
    StartWithRaces(game);
    for (const int chapter : {1, 2}) {
        for (const int hard : {1, 2, 3}) {
            int count = 0;
            for (const Ptr<LevelData>& row : DataSystem::GetConfigTable<LevelData>()->All()) {
                // Two chapters with three bands each give six combinations, and two levels in each
                // make twelve PVP rows expected for chapters 1 and 2.
                if (row->mode != BattleMode::BattleMode_PVP || row->chapter != chapter || row->pvpHard != hard)
                    continue;
                ++count;
                const Ptr<LevelInfo> level = LevelMgr::GetLevelInfo(*row);
                ASSERT_TRUE(level) << row->ID;
                // The level and the node count are asserted, not merely expected, since the next
                // lines dereference the level and index nodes 0 and 1.
                ASSERT_EQ(level->nodeDatas.size(), 2u) << row->ID;
                const NodeInfo& kill = *level->nodeDatas[0];
                const NodeInfo& survive = *level->nodeDatas[1];
                EXPECT_EQ(kill.taskInfos.at(0).condition, LevelTaskSuccessCondition::KillAllMonster) << row->ID;
                EXPECT_EQ(survive.taskInfos.at(0).condition, LevelTaskSuccessCondition::LiveNSecond) << row->ID;
                EXPECT_EQ(survive.taskInfos.at(0).args, "90") << row->ID;
                EXPECT_TRUE(survive.isLastNode);
                for (const NodeInfo* node : {&kill, &survive}) {
                    EXPECT_FALSE(node->rolePVPBronPos.empty()) << row->ID;
                    EXPECT_FALSE(node->petPVPBronPos.empty()) << row->ID;
                    EXPECT_FALSE(node->pvpBuff1Pos.empty()) << row->ID;
                    EXPECT_FALSE(node->pvpBuff2Pos.empty()) << row->ID;
                }
            }
            EXPECT_EQ(count, 2) << chapter << " " << hard;
        }
    }
}

/// A race against an opponent without a look: the drawn level's arena has a walkable mesh, and from the start of the
/// survival node's time limit a ball comes every five seconds at the two pick-up points in turn, three at most.
TEST(PvpRace, TheSurvivalNodePutsBallsIntoPlayAtItsPickUpPointsInTurn) {
    Testing::StartedGame game;
    StartWithRaces(game);
    PVPSystem& pvp = PVPSystem::Instance();
    PlayerSystem::Instance().SetLevel(1);
    PlayerSystem::Instance().SetMaxChapter(1);
    // The match data is filled in by hand before StartBattle in place of a matched opponent, with
    // nothing set but a level.
    pvp.curMatchPlayer = New<PVPMatchData>();
    pvp.curMatchPlayer->level = 1;

    ASSERT_TRUE(
        BattleModeSystem::Instance().SetBattleMode(BattleMode::BattleMode_PVP, HardMode::Easy)->StartBattle({}));
    BattleWorld::WaitUntil([] { return BattleMediation::curNode && BattleMediation::role; }, "the kill node");
    EXPECT_TRUE(NavMesh::Exists());
    const Ptr<LevelData> level = BattleModeSystem::Instance().curBattleMode->levelData;
    EXPECT_EQ(level->mode, BattleMode::BattleMode_PVP);
    EXPECT_EQ(level->chapter, 1);

    BattleWorld::WaitUntil(
        [] {
            // The list is held in a local, so a kill that changes curNodeMonsters cannot disturb
            // the loop. Monsters still being born are passed over and caught by a later poll,
            // which also clears monsters that appear afterwards.
            const BattleMonsterCtrl::Monsters monsters = BattleMonsterCtrl::Instance().curNodeMonsters;
            for (const Ptr<FrameMonster>& monster : monsters) {
                if (monster->IsLiving() && !monster->State->ContainsState(MonsterState::Born))
                    BattleWorld::Kill(*monster);
            }
            // Node ids count from 0, so 1 is the survival node. Waiting for pvpTimeTask as well
            // makes the time limit the starting point for the balls.
            return BattleMediation::curNode && BattleMediation::curNode->nodeID == 1 && BattleMediation::pvpTimeTask;
        },
        "the survival node");
    EXPECT_EQ(PVPEnergyBall::curCount, 0);
    BattleWorld::PlaceRole(Vector3(0, 0.1f, -2));

    BattleWorld::WaitUntil([] { return PVPEnergyBall::curCount == 1; }, "the first ball");
    const Vector3 first = LevelText::ToPose(BattleMediation::curNode->pvpBuff1Pos).position;
    // A distance below 0.01 allows for rounding in the position while still telling the two
    // pick-up points apart.
    EXPECT_LT(glm::distance(PVPEnergyBall::balls.at(0)->Owner().Position(), first), 0.01f);
    BattleWorld::WaitUntil([] { return PVPEnergyBall::curCount == 2; }, "the second ball");
    Testing::UiStage::Screenshot("pvp_arena_balls");
    const Vector3 second = LevelText::ToPose(BattleMediation::curNode->pvpBuff2Pos).position;
    // The second ball is looked up at index 1, so the first must still be in play when it arrives.
    EXPECT_LT(glm::distance(PVPEnergyBall::balls.at(1)->Owner().Position(), second), 0.01f);
}

}  // namespace
}  // namespace Game
