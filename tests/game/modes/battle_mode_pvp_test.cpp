/*
 * Checks how the PVP mode picks its level and its monsters' targets. The first fixture starts a
 * game, adds level rows of its own and draws from the mode, whose pool depends on the player's
 * level and highest chapter; it also feeds results in by hand. The second loads a battle with one
 * monster, builds an opponent beside the player's role and moves both around it, so that the
 * target depends on distances and on the damage table alone.
 */
#include "game/modes/battle_mode_pvp.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "engine/scene/scene_object.h"
#include "game/battle/battle_mediation.h"
#include "game/data/config/level_data.h"
#include "game/data/data_system.h"
#include "game/data/player/player_pvp_data.h"
#include "game/modes/battle_mode_system.h"
#include "game/modes/pvp/pvp_role.h"
#include "game/modes/pvp/pvp_system.h"
#include "game/monsters/frame_monster.h"
#include "game/progression/player_system.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/support/battle_world.h"
#include "game/support/started_game.h"

namespace Game {
namespace {

// Both constants are tied to PVPSystem: the tests assert that player level 1 gives difficulty 1
// and level 11 gives difficulty 2 before they rely on it.
constexpr int kHardOfLevelOne = 1;
constexpr int kFirstLevelOfHardTwo = 11;

// The row goes straight into the live config table, so it has to be added before the draw that
// fills the pool; a pool already filled does not take it in.
void AddPvpLevel(int id, int chapter, int hard) {
    const auto row = New<LevelData>();
    row->ID = id;
    row->mode = BattleMode::BattleMode_PVP;
    row->chapter = chapter;
    row->pvpHard = hard;
    DataSystem::GetConfigTable<LevelData>()->AddRow(row);
}

class PvpModeTest : public testing::Test {
protected:
    // The mode is fetched last, after the player's level and highest chapter are set, because
    // draws are filtered by both. The tests' rows sit in chapters 6 to 8, around the 7 set here.
    PvpModeTest() {
        game_.SkipTutorial();
        game_.Start();
        PVPSystem::Instance().Init(New<AsyncProcess>());
        PlayerSystem::Instance().SetLevel(1);
        PlayerSystem::Instance().SetMaxChapter(7);
        mode =
            BattleModeSystem::Instance().SetBattleMode(BattleMode::BattleMode_PVP, HardMode::Easy).As<BattleMode_PVP>();
    }

    // Folds a null level into 0, so a failed draw shows up as a foreign id in a set instead of
    // crashing the test.
    int Draw() {
        const Ptr<LevelData> level = mode->GetLevelData({});
        return level ? level->ID : 0;
    }

    Testing::StartedGame game_;
    Ptr<BattleMode_PVP> mode;
};

TEST_F(PvpModeTest, DrawsEveryLevelOfTheDifficultyAndChapterBeforeAnyComesAgain) {
    ASSERT_EQ(PVPSystem::Instance().GetHardByLevel(), kHardOfLevelOne);
    AddPvpLevel(970001, 7, kHardOfLevelOne);
    AddPvpLevel(970002, 7, kHardOfLevelOne);
    AddPvpLevel(970003, 7, kHardOfLevelOne);
    AddPvpLevel(970011, 7, kHardOfLevelOne + 1);
    AddPvpLevel(970021, 6, kHardOfLevelOne);

    // A set drops duplicates, so one repeated level among the three draws would leave two ids and
    // fail the comparison. The rows of the other difficulty and of chapter 6 must not show up
    // either.
    const std::set<int> firstRound = {Draw(), Draw(), Draw()};
    EXPECT_EQ(firstRound, (std::set<int>{970001, 970002, 970003}));
    // Read before the next draw, which refills the empty pool and replaces the last id. The new
    // round may not open with the level that closed the old one.
    const int third = mode->randomList.lastId();
    EXPECT_NE(Draw(), third);
    EXPECT_EQ(mode->hard, kHardOfLevelOne);
    EXPECT_EQ(BattleMode_PVP::lastHard, kHardOfLevelOne);
}

TEST_F(PvpModeTest, ANewChapterAloneKeepsTheRestOfThePoolAndADifficultyChangeRefillsIt) {
    AddPvpLevel(970001, 7, kHardOfLevelOne);
    AddPvpLevel(970002, 7, kHardOfLevelOne);
    AddPvpLevel(970003, 7, kHardOfLevelOne);
    AddPvpLevel(970101, 8, kHardOfLevelOne);
    AddPvpLevel(970102, 8, kHardOfLevelOne);
    AddPvpLevel(970111, 8, kHardOfLevelOne + 1);
    const std::set<int> chapterSeven = {970001, 970002, 970003};

    // This first draw fills the pool with the three chapter 7 levels, so two are still waiting
    // when the chapter rises to 8.
    std::set<int> drawn = {Draw()};
    PlayerSystem::Instance().SetMaxChapter(8);
    drawn.insert(Draw());
    drawn.insert(Draw());
    EXPECT_EQ(drawn, chapterSeven) << "the pool of the difficulty is used up first";
    EXPECT_TRUE(std::set<int>({970101, 970102}).contains(Draw())) << "the refill takes the new chapter";

    // The next band of player levels has the next difficulty, whose pool starts full.
    PlayerSystem::Instance().SetLevel(kFirstLevelOfHardTwo);
    ASSERT_EQ(PVPSystem::Instance().GetHardByLevel(), kHardOfLevelOne + 1);
    // One chapter 8 level of the old difficulty is still in the pool here. It has to be dropped,
    // and 970111 is the single row that fits chapter 8 and difficulty 2.
    EXPECT_EQ(Draw(), 970111);
}

TEST_F(PvpModeTest, NoLevelOfTheDifficultyFailsTheStart) {
    // The difficulty fits but the chapter is 6 while the player's highest is 7, so nothing
    // matches.
    AddPvpLevel(970031, 6, kHardOfLevelOne);
    EXPECT_EQ(Draw(), 0);
    EXPECT_FALSE(mode->StartBattle({}));
}

TEST_F(PvpModeTest, StreaksFollowTheResultsAndTheOfferWaitsForAnEnd) {
    EXPECT_EQ(mode->TryPopGiftPack(), nullptr);
    mode->OnEnter(nullptr);
    mode->OnGameEnd(BattleResult::Win);
    mode->OnGameEnd(BattleResult::Win);
    EXPECT_EQ(mode->winCount, 2);
    mode->OnGameEnd(BattleResult::Defeat);
    // A defeat sets the wins from 2 back to 0 and starts the losing streak at 1. Entering again
    // clears only the end flag; the streak has to survive it.
    EXPECT_EQ(mode->winCount, 0);
    EXPECT_EQ(mode->loseCount, 1);
    EXPECT_TRUE(mode->isGameEnd);
    EXPECT_EQ(mode->battleResult, BattleResult::Defeat);
    mode->OnEnter(nullptr);
    EXPECT_FALSE(mode->isGameEnd);
    EXPECT_EQ(mode->loseCount, 1);
}

/// A brute of the packed rows 10 units ahead of the role's start, facing it, and an opponent's body.
constexpr std::string_view kOneBrute = R"([{
    "taskInfos": [{"condition": "LiveNSecond", "args": "60"}],
    "monsterWaveDatas": [{"wave": 0, "monsterWaveEndObj": [{"endConditon": "MWED_RemainNMonster", "args": "0"}],
        "monsters": [{"UID": 1, "model": "ZombieArmed", "dataId": 301, "pos": "0_0_10", "angle": "0_180_0"}]}]}])";

class PvpSeekTest : public testing::Test {
protected:
    PvpSeekTest() {
        world.SetNodes(kOneBrute);
        world.Begin();
        brute = Testing::BattleWorld::WaitForMonsters(1).front();
        // Target choice looks at the recorded damage first, so each test has to start from an
        // empty table.
        brute->damages.clear();
        opponent = New<PVPRole>();
        const Ref<SceneObject> body = SceneObject::Create("AIPlayer");
        opponent->pvpRoleView = body->AddComponent<PVPRoleView>();
        // The pointer is static and would outlive the fixture; the destructor sets it back to null
        // so that later tests meet no stale opponent.
        BattleMediation::pvpRole = opponent;
        mode = New<BattleMode_PVP>();
    }
    ~PvpSeekTest() override { BattleMediation::pvpRole = nullptr; }

    void Place(Vector3 role, Vector3 other) {
        Testing::BattleWorld::PlaceRole(role);
        opponent->pvpRoleView->Owner().SetPosition(other);
    }
    Ref<IDamagable> Role() const { return BattleMediation::role->ViewCtrl; }
    Ref<IDamagable> Opponent() const { return opponent->pvpRoleView; }

    Testing::BattleWorld world;
    Ptr<FrameMonster> brute;
    Ptr<PVPRole> opponent;
    Ptr<BattleMode_PVP> mode;
};

TEST_F(PvpSeekTest, AnUnhurtMonsterChasesTheNearerRacerWhenItSeesNeither) {
    // With the brute near z 10, a racer at z 2 is about 8 away and one at z 22 about 12. At 6000
    // on either side both are too far, and the result is null.
    Place({0, 0.1f, 22}, {0, 0.1f, 2});
    EXPECT_EQ(mode->MonsterSeekTarget(*brute), Opponent());
    Place({0, 0.1f, 3}, {0, 0.1f, 22});
    EXPECT_EQ(mode->MonsterSeekTarget(*brute), Role());
    Place({0, 0.1f, 6000}, {0, 0.1f, -6000});
    EXPECT_EQ(mode->MonsterSeekTarget(*brute), nullptr);
}

TEST_F(PvpSeekTest, AHurtMonsterChasesThePlayerUnlessTheOpponentsWeaponsDealtTheMost) {
    const Ptr<PVPRoleWeapon> opponentsRifle = New<PVPRoleWeapon>();
    // The brute serves as its own damage maker here: it is not a PVPRoleWeapon, so its damage
    // counts for the player.
    const Ref<IDamageMaker> playersShots = brute.Get();
    Place({0, 0.1f, 3}, {0, 0.1f, 22});
    brute->damages[opponentsRifle] = 200;
    EXPECT_EQ(mode->MonsterSeekTarget(*brute), Opponent()) << "only the opponent hurt it, though the player is nearer";

    brute->damages[playersShots] = 300;
    // Now 300 stands against 200 while the places are swapped, so distance alone would give the
    // opponent. Damage has to outrank it.
    Place({0, 0.1f, 22}, {0, 0.1f, 3});
    EXPECT_EQ(mode->MonsterSeekTarget(*brute), Role()) << "the player dealt the most, though the opponent is nearer";
}

}  // namespace
}  // namespace Game
