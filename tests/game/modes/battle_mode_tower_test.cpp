/*
 * Drives the tower mode on a hand-built level of twelve floors, without a loaded battle. Kills are
 * reported through OnMonsterAddState, the end of a streak through onSerialKill, and floors by
 * calling their enter and exit handlers; time passes only through Loop::Advance. Most cases call
 * OnRestart first, since it prepares the run that the later calls act on. The last test checks the
 * buff offer by itself, with its own table.
 */
#include "game/modes/battle_mode_tower.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/loop.h"
#include "game/battle/battle_growth.h"
#include "game/battle/battle_value_data.h"
#include "game/battle/controllers/battle_value_ctrl.h"
#include "game/battle/level/level_info.h"
#include "game/battle/level/monster_info.h"
#include "game/data/config/entry_data.h"
#include "game/data/config/level_data.h"
#include "game/data/config/monster_data.h"
#include "game/data/data_system.h"
#include "game/data/player/player_level_data.h"
#include "game/modes/bare_monster.h"
#include "game/modes/battle_mode_system.h"
#include "game/monsters/modules/frame_monster_run_data.h"
#include "game/progression/chapter_system.h"
#include "game/progression/level_system.h"
#include "game/role/buffs/buff_system.h"
#include "game/startup/common_system.h"
#include "game/startup/frame_drivers.h"
#include "game/support/game_data.h"
#include "support/expected_errors.h"

namespace Game {
namespace {

// Gives the mode a place to read a monster's score and growth points from. The behaviour is
// stubbed out, and IsAlive is false because the monster is reported as dead.
class ScoredRunData final : public FrameMonsterRunData {
public:
    using FrameMonsterRunData::FrameMonsterRunData;

    float OnHurt(Ptr<DamageInfo>) override { return 0; }
    void OnExecuted() override {}
    void Reset() override {}
    void AddHpByValue(float) override {}
    void AddHpByPercent(float) override {}
    bool IsStiff() override { return false; }
    bool IsAlive() const override { return false; }
};

// Each floor is worth 10 growth points, which the record test adds up. The growth panel is off, so
// entering or leaving a floor does not ask for one.
Ptr<NodeInfo> Floor(int id, std::string enterDelay = "") {
    const auto node = New<NodeInfo>();
    node->nodeID = id;
    node->curNodeEnterDelay = std::move(enterDelay);
    node->nextNodeEnterDelay = "8";
    node->isPopGrowthPanel = false;
    node->growthCount = 10;
    const auto wave = New<MonsterWaveInfo>();
    wave->monsters.push_back(New<MonsterInfo>());
    node->monsterWaveDatas.push_back(wave);
    return node;
}

class TowerModeTest : public testing::Test {
protected:
    TowerModeTest() {
        // Four rewards over twelve layers: the record tests depend on both numbers.
        data.AddRows<CommonData>("ID,maxLayer,recordLayerRewardCount\n1,12,100_200_300_400");
        // 3001 to 3003 are constant, 3004 and 3005 random, and 3006 is no growth buff, so an offer
        // must leave it out. The last column holds the costs that the test of chosen buffs
        // subtracts.
        data.AddRows<BuffData>(R"(ID,field,isBattleGrowth,isRandom,costGrowthCount
            3001,Buff_RevertMaxHp,true,false,3
            3002,Buff_RevertAllBullet,true,false,2
            3003,Buff_PropertyChange,true,false,4
            3004,Buff_PropertyChange,true,true,4
            3005,Buff_PropertyChange,true,true,6
            3006,Buff_PropertyChange,false,false,1)");
        data.AddRows<LevelData>("ID,mode,chapter\n130101,BattleMode_Tower,1");
        data.Start<CommonSystem, BuffSystem, LevelSystem, BattleModeSystem>();
        GameUpdater::Instance();
        tower = BattleModeSystem::Instance()
                    .SetBattleMode(BattleMode::BattleMode_Tower, HardMode::Easy)
                    .As<BattleMode_Tower>();
        // The level is put in by hand instead of through StartBattle. Its chapter has to be 1,
        // because Record() reads the progress of chapter 1.
        tower->levelData = New<LevelData>();
        tower->levelData->mode = BattleMode::BattleMode_Tower;
        tower->levelData->chapter = 1;
        tower->levelInfo = New<LevelInfo>();
        for (int id = 0; id < 12; ++id)
            tower->levelInfo->nodeDatas.push_back(Floor(id, id == 0 ? "5" : ""));
        tower->levelInfo->nodeDatas.back()->isLastNode = true;
        tower->battleGrowth = std::make_unique<BattleGrowth>();

        // Kill() writes the streak length into this data, so it must exist before the first kill.
        BattleValueCtrl::Instance().data = New<BattleValueData>(130101);
        tower->onScoreChanged.Add(Bind(listener_, [this](int score) { credited.push_back(score); }));
    }

    ~TowerModeTest() override {
        // The modes outlive the test.
        tower->onScoreChanged.Clear();
        tower->onTempScoreChanged.Clear();
    }

    /// A kill with the streak that the value controller counted, the kill included.
    void Kill(float score, DeadMode way, int streak) {
        // The monster carries just the data that a kill is scored by. Each one is worth 2 growth
        // points, whatever its score.
        const auto monster = New<BareMonster>();
        monster->MonsterInfo = New<FrameMonsterInfo>();
        const auto run = New<ScoredRunData>(monster.Get());
        run->monsterData = New<MonsterData>();
        run->monsterData->score = score;
        run->monsterData->growthCount = 2;
        monster->RunData = run;
        // Set before the state is reported, because the mode takes the streak's factor from this
        // count while it handles the death.
        BattleValueCtrl::Instance().data->serialKillCount = streak;
        tower->OnMonsterAddState(*monster, MonsterState::Death, {way});
    }

    Ptr<PlayerChapterData> Record() const { return ChapterSystem::Instance().GetPlayerChapterDataById(1); }

    Testing::GameData data;
    Ptr<BattleMode_Tower> tower;
    std::vector<int> credited;
    Ptr<Object> listener_ = New<Object>();
};

TEST_F(TowerModeTest, KillsScoreByTheirWayAndTheStreakCreditsThemWithItsFactorWhenItEnds) {
    tower->OnRestart();
    std::vector<std::string> told;
    tower->onTempScoreChanged.Add(Bind(listener_, [&](DeadMode way, int score, float factor, int sum, int streak) {
        // The factor prints as 2.500000; the first three characters keep it readable as 2.5.
        told.push_back(std::to_string(score) + " " + std::to_string(factor).substr(0, 3) + " " + std::to_string(sum) +
                       " " + std::to_string(streak));
    }));

    Kill(40, DeadMode::Head, 6);
    EXPECT_EQ(tower->skfac, 2.5f);
    Kill(3, DeadMode::Trap, 7);
    Kill(7, DeadMode::Bangalore, 8);
    // The head kill turns 40 points into 100, the trap kill turns 3 into 1, and the Bangalore kill
    // keeps its 7. The running sum of 108 is still without the streak's factor.
    EXPECT_EQ(told, (std::vector<std::string>{"100 2.5 100 6", "1 2.5 101 7", "7 2.5 108 8"}));

    // True means that the streak goes on, so nothing may be credited yet. False ends it: 108 times
    // 2.5 gives 270, and factor and sum go back to 1 and 0.
    BattleValueCtrl::Instance().onSerialKill.Raise(true);
    EXPECT_TRUE(credited.empty());
    BattleValueCtrl::Instance().onSerialKill.Raise(false);
    EXPECT_EQ(credited, (std::vector<int>{270}));
    EXPECT_EQ(tower->skfac, 1.0f);
    EXPECT_EQ(tower->tempScore, 0);

    // A single kill is a streak of one, credited at factor 1.
    Kill(5, DeadMode::Normal, 1);
    BattleValueCtrl::Instance().onSerialKill.Raise(false);
    EXPECT_EQ(credited.back(), 5);
}

TEST_F(TowerModeTest, ARestartFromTheResultScreenStillCreditsStreaks) {
    tower->OnRestart();
    // Ending the game and restarting must leave exactly one subscription to the streak event. With
    // none the 40 would be missing, and with two there would be a further entry.
    tower->OnGameEnd(BattleResult::Defeat);
    tower->OnRestart();

    Kill(40, DeadMode::Normal, 1);
    BattleValueCtrl::Instance().onSerialKill.Raise(false);
    // The end tells 0; the kill after the restart is heard once.
    EXPECT_EQ(credited, (std::vector<int>{0, 40}));
}

TEST_F(TowerModeTest, KillsOnAFloorThatGivesGrowthAddTheMonstersPoints) {
    tower->OnRestart();
    // The flag decides whether a kill gives points: the first adds 2, the second, with the flag
    // off, adds nothing.
    tower->isGetGrowthCount = true;
    Kill(1, DeadMode::Normal, 1);
    tower->isGetGrowthCount = false;
    Kill(1, DeadMode::Normal, 2);
    EXPECT_EQ(tower->curGrowthCount, 2);
}

TEST_F(TowerModeTest, AResumedStartFloorHoldsItsWavesForTheWholeOfferTime) {
    // These fields describe a resume at floor index 3 with 100 saved points. They are set before
    // OnRestart, which turns them into the pending offer that tempSkip marks.
    tower->setCurNodeCount(3);
    tower->restartNode = 3;
    tower->isSkip = true;
    tower->startGrowthCount = 100;
    tower->OnRestart();
    tower->startNode = tower->curNodeCount();
    // The floor's own delay is shorter than the offer's: it must not end the wait.
    tower->levelInfo->nodeDatas[3]->curNodeEnterDelay = "5";

    {
        // No screens here: the offer's pop-up has no template to open.
        Testing::ExpectedErrors noPopUp;
        tower->OnNodeEnter(tower->levelInfo->nodeDatas[3]);
    }
    EXPECT_EQ(tower->curGrowthCount, 100);
    // Three constant buffs plus nine random draws. Only two random buffs exist, so the draws have
    // to allow repeats.
    EXPECT_EQ(tower->curBuffs.size(), 3u + 9u);
    // Entering the floor uses up the pending offer, so that it is not made again on the next
    // floor.
    EXPECT_FALSE(tower->tempSkip);

    // The wait lasts 20 seconds: at 19.9 it still holds, at 20.1 it is over. The floor's own 5
    // seconds would have ended it long before.
    Loop::Advance(19.9f);
    EXPECT_TRUE(tower->isCutingDown);
    Loop::Advance(0.2f);
    EXPECT_FALSE(tower->isCutingDown);

    // A restart repeats the offer.
    tower->OnRestart();
    EXPECT_TRUE(tower->tempSkip);
}

TEST_F(TowerModeTest, RecordFloorsKeepTheFloorAndItsSectionAndAResumeBeginsThere) {
    tower->OnRestart();
    tower->isGetGrowthCount = true;
    for (int id = 0; id < 3; ++id) {
        // Only the third floor is a record floor, so leaving the first two must not move the
        // record.
        tower->levelInfo->nodeDatas[static_cast<size_t>(id)]->isRecord = id == 2;
        tower->AllNodeCount = 12;
        tower->OnNodeExit(tower->levelInfo->nodeDatas[static_cast<size_t>(id)]);
    }
    // Floors are counted from 1, so index 2 is stored as 3. Twelve floors over four rewards make
    // sections of three, and floor 3 closes section 1.
    EXPECT_EQ(Record()->curRecordNodeInTower, 3);
    EXPECT_EQ(Record()->curRecordNodeCountInTower, 1);
    EXPECT_EQ(Record()->maxWinLayer, 3);
    EXPECT_TRUE(BattleMode_Tower::IsPopSkipWindow(*tower->levelData));

    // Growth points of the floors cleared: 10 each.
    EXPECT_EQ(tower->curGrowthCount, 30);
    EXPECT_EQ(BattleMode_Tower::RecordReward(1), 100);
}

TEST_F(TowerModeTest, RecordsOfALevelShorterThanTheRewardListAndPastItStayInBounds) {
    // Cutting the list also drops the floor that was marked as last, so the mark is set again on
    // the new end.
    tower->levelInfo->nodeDatas.resize(2);
    tower->levelInfo->nodeDatas[1]->isRecord = true;
    tower->levelInfo->nodeDatas[1]->isLastNode = true;
    tower->OnRestart();
    tower->AllNodeCount = 2;
    tower->OnNodeExit(tower->levelInfo->nodeDatas[1]);

    EXPECT_EQ(Record()->curRecordNodeInTower, 2);
    // Two floors cannot be split over four rewards, as whole division would give sections of zero
    // floors. Each floor counts as a section of its own here.
    EXPECT_EQ(Record()->curRecordNodeCountInTower, 2);
    EXPECT_EQ(Record()->passCount, 1);
    EXPECT_TRUE(tower->isLast);
    // Sections count from 1. Past the end of the list the last reward, 400, is repeated, and
    // section 0 gives nothing.
    EXPECT_EQ(BattleMode_Tower::RecordReward(9), 400);
    EXPECT_EQ(BattleMode_Tower::RecordReward(0), 0);
}

TEST_F(TowerModeTest, ChosenBuffsLowerThePointsByTheirCosts) {
    tower->curGrowthCount = 20;
    const auto row = [](int id) { return BuffSystem::Instance().GetBuffDataById(id); };
    // The rows travel as one vector inside the argument list, not as three arguments.
    tower->OnUseBuff({std::vector<Ptr<BuffData>>{row(3002), row(3004), row(3001)}});
    EXPECT_EQ(tower->curGrowthCount, 20 - 2 - 4 - 3);
}

TEST_F(TowerModeTest, NoTowerLevelOfTheChapterOrTooFewArgumentsStartsNothing) {
    // The first call lacks an argument; the second has enough, but the table holds a tower level
    // for chapter 1 only.
    EXPECT_FALSE(tower->StartBattle({1}));
    EXPECT_FALSE(tower->StartBattle({2, false}));
    // The fixture had set a level, so a refused start must also clear it and not leave the old one
    // behind.
    EXPECT_FALSE(tower->levelData);
}

TEST(BattleGrowthTest, OffersEveryConstantBuffFirstAndDrawsTheRandomOnes) {
    Testing::GameData data;
    data.AddRows<BuffData>(R"(ID,isBattleGrowth,isRandom
        1,true,false
        2,true,true
        3,true,false
        4,false,true
        5,true,true)");
    data.Start<>();
    const BattleGrowth growth;
    const auto ids = [](const std::vector<Ptr<BuffData>>& rows) {
        std::vector<int> result;
        result.reserve(rows.size());
        for (const Ptr<BuffData>& row : rows)
            result.push_back(row->ID);
        return result;
    };

    // Three unique random buffs are asked for but only 2 and 5 qualify, as 4 is no growth buff.
    // The offer therefore has two constant and two random entries, and does not loop in search of
    // a third.
    const std::vector<int> unique = ids(growth.RandomBuffs(3, true));
    ASSERT_EQ(unique.size(), 4u);
    EXPECT_EQ(unique[0], 1);
    EXPECT_EQ(unique[1], 3);
    EXPECT_NE(unique[2], unique[3]);

    const std::vector<int> repeated = ids(growth.RandomBuffs(6, false));
    // With repeats allowed the full six draws come after the two constant buffs.
    EXPECT_EQ(repeated.size(), 8u);
    for (size_t i = 2; i < repeated.size(); ++i)
        EXPECT_TRUE(repeated[i] == 2 || repeated[i] == 5);
}

}  // namespace
}  // namespace Game
