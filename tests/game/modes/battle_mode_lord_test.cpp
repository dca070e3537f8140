#include "game/modes/battle_mode_lord.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/format.h"
#include "engine/core/loop.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "framework/core/config/game_config.h"
#include "framework/data/table_handler.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/level/level_info.h"
#include "game/data/config/level_data.h"
#include "game/data/player/player_cache_data.h"
#include "game/data/player/player_level_data.h"
#include "game/modes/bare_monster.h"
#include "game/modes/battle_mode_system.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/modules/frame_monster_run_data.h"
#include "game/progression/level_system.h"
#include "game/progression/progression_world.h"
#include "game/services/activity_manager.h"
#include "game/startup/frame_drivers.h"
#include "game/support/game_data.h"
#include "game/support/saved_at_each_payment.h"
#include "support/test_http_server.h"

namespace Game {
namespace {

constexpr int kGate = 110106;
constexpr char kClaim[] = "/api/v1/activity/receiveReward";
constexpr int kBoss = 150101;        // a boss without a second stage
constexpr int kFirstStage = 150102;  // its boss in node 0, then `kSecondStage`
constexpr int kSecondStage = 150103;

class BossHealth final : public FrameMonsterRunData {
public:
    using FrameMonsterRunData::FrameMonsterRunData;
    float OnHurt(Ptr<DamageInfo>) override { return curHp; }
    void OnExecuted() override {}
    void Reset() override {}
    void AddHpByValue(float) override {}
    void AddHpByPercent(float) override {}
    bool IsStiff() override { return false; }
    bool IsAlive() const override { return curHp > 0; }
};

class DailyBossTest : public Testing::ProgressionWorld {
protected:
    static constexpr float kMaxHp = 1000;

    DailyBossTest() {
        data.AddRows<LevelData>(R"(ID,chapter,mode,followLevel,isFollowLevel
            110106,1,BattleMode_Main,0,false
            150101,1,BattleMode_DailyBoss,0,false
            150102,2,BattleMode_DailyBoss,150103,false
            150103,2,BattleMode_DailyBoss,0,true)");
        Start();
        data.Start<BattleModeSystem>();
        mode = BattleModeSystem::Instance()
                   .SetBattleMode(BattleMode::BattleMode_DailyBoss, HardMode::Easy)
                   .As<BattleMode_DailyBoss>();
        mode->levelInfo = New<LevelInfo>();

        boss = New<BareMonster>();
        boss->MonsterInfo = New<FrameMonsterInfo>();
        boss->MonsterInfo->isBoss = true;
        boss->RunData = New<BossHealth>(boss);
        boss->RunData->monsterData = New<MonsterData>();
        boss->RunData->monsterData->maxHp = kMaxHp;
        boss->RunData->maxHp = kMaxHp;
    }

    void PassGate() {
        LevelSystem::Instance().UnLockLevel(kGate, 1);
        const Ptr<PlayerLevelData> gate = LevelSystem::Instance().GetPlayerLevelData(kGate);
        gate->isPass = true;
        DataSystem::GetPlayerTable<PlayerLevelData>()->Update(gate);
    }

    /// The day's row, as the first attempt of a day leaves it.
    Ptr<PlayerCacheData> Day(int level, std::string share = "1", std::string points = "0", std::string stage = "1") {
        const auto row = New<PlayerCacheData>();
        row->type = PlayerCacheType::DailyBoss;
        row->key = "1";
        row->value1 = std::to_string(level);
        row->value2 = "True";
        row->value3 = std::move(share);
        row->value4 = std::move(points);
        row->value5 = std::move(stage);
        PlayerCacheData::Insert(row);
        return row;
    }

    /// One attempt at the day's level: the boss is born, wounded to `hp`, and the battle ends.
    void Fight(int level, float hp) {
        mode->levelData =
            DataSystem::GetConfigTable<LevelData>()->Where([level](const LevelData& row) { return row.ID == level; });
        mode->OnRestart();
        mode->OnMonsterAddState(*boss, MonsterState::Born, {});
        boss->RunData->curHp = hp;
        mode->OnMonsterAddState(*boss, hp > 0 ? MonsterState::Hurt : MonsterState::Death, {});
        mode->OnGameEnd(hp > 0 ? BattleResult::Defeat : BattleResult::Win);
    }

    Ptr<BattleMode_DailyBoss> mode;
    Ptr<BareMonster> boss;
};

TEST_F(DailyBossTest, TheDayIsScoredByWholePercentUntilAKillClosesIt) {
    PassGate();
    const Ptr<PlayerCacheData> row = Day(kBoss);
    const int score = player.rankListScore();

    Fight(kBoss, 630);
    EXPECT_FLOAT_EQ(mode->percent, 0.63f);
    EXPECT_EQ(row->value3, "0.63");
    EXPECT_EQ(row->value4, "37");
    EXPECT_EQ(row->value2, "True");

    // The next attempt's boss is born as wounded as the day left it; 0.63 is 63 whole percent in 32 bits.
    mode->OnMonsterAddState(*boss, MonsterState::Born, {});
    EXPECT_FLOAT_EQ(boss->RunData->curHp, 630);
    Fight(kBoss, 0);
    EXPECT_EQ(row->value4, "100");
    EXPECT_EQ(row->value3, "0");
    EXPECT_EQ(row->value2, "False");
    EXPECT_EQ(player.rankListScore(), score + 100);
    EXPECT_FALSE(mode->StartBattle({}));
}

TEST_F(DailyBossTest, TheLastPointsOfADayAreCappedAtAHundred) {
    const Ptr<PlayerCacheData> row = Day(kBoss, "0.5", "90");
    Fight(kBoss, 250);  // 25 percent more
    EXPECT_EQ(row->value4, "100");
    EXPECT_EQ(row->value2, "False");
}

TEST_F(DailyBossTest, AFirstStageGivesAPointForTwoPercentAndStopsAtFifty) {
    const Ptr<PlayerCacheData> row = Day(kFirstStage);
    Fight(kFirstStage, 690);  // 31 percent
    EXPECT_EQ(row->value4, "15");

    row->value3 = "1";
    row->value4 = "45";
    Fight(kFirstStage, 760);  // 24 percent would give 12
    EXPECT_EQ(row->value4, "50");
    EXPECT_EQ(row->value2, "True");
}

TEST_F(DailyBossTest, AFirstStageFromAFreshDayYieldsFiftyAtMostAndKeepsTheDayOpen) {
    const Ptr<PlayerCacheData> row = Day(kFirstStage);
    const int score = player.rankListScore();
    // Attempt by attempt: the boss's health left, and the day's points after it.
    const struct {
        float hp;
        const char* points;
    } attempts[] = {{800, "10"}, {500, "25"}, {0, "50"}};
    for (const auto& attempt : attempts) {
        Fight(kFirstStage, attempt.hp);
        EXPECT_EQ(row->value4, attempt.points) << attempt.hp;
    }
    EXPECT_EQ(row->value2, "True") << "the second stage is still to come";
    EXPECT_EQ(player.rankListScore(), score + 50);

    // A whole boss felled in one attempt gives fifty as well, not a hundred.
    DataSystem::GetPlayerTable<PlayerCacheData>()->Delete(row);
    const Ptr<PlayerCacheData> fresh = Day(kFirstStage);
    Fight(kFirstStage, 0);
    EXPECT_EQ(fresh->value4, "50");
    EXPECT_EQ(fresh->value2, "True");
}

TEST_F(DailyBossTest, ClearingTheFirstStagesOpeningNodeMovesTheDayToTheSecondStage) {
    const Ptr<PlayerCacheData> row = Day(kFirstStage, "0.8", "10");
    const int score = player.rankListScore();
    Fight(kFirstStage, 400);
    ASSERT_EQ(row->value4, "30");
    const auto opening = New<NodeInfo>();
    const auto next = New<NodeInfo>();
    next->nodeID = 1;
    next->isLastNode = true;
    mode->levelInfo->nodeDatas = {opening, next};
    mode->OnNodeExit(opening);

    EXPECT_EQ(row->value1, std::to_string(kSecondStage));
    EXPECT_EQ(row->value3, "1");
    EXPECT_EQ(row->value4, "50");
    EXPECT_EQ(row->value5, "2");
    EXPECT_EQ(player.rankListScore(), score + 40);
    EXPECT_FLOAT_EQ(mode->percent, 1);
    EXPECT_EQ(mode->GetLevelData({})->ID, kSecondStage);
}

TEST_F(DailyBossTest, ABattleEndingBeforeItsBossIsBornScoresNothing) {
    const Ptr<PlayerCacheData> row = Day(kBoss);
    Fight(kBoss, 300);
    ASSERT_EQ(row->value4, "70");

    // A new day, and a death at the first node: no boss was born, so the day's full health is all there is.
    player.ResetDailyBossData();
    mode->OnRestart();
    mode->OnGameEnd(BattleResult::Defeat);
    EXPECT_EQ(row->value4, "0");
    EXPECT_EQ(row->value3, "1");
}

TEST_F(DailyBossTest, StartsAreRefusedBeforeTheGateAndWithoutAnyLevel) {
    Day(kBoss);
    EXPECT_FALSE(mode->StartBattle({}));  // the gate level is not passed

    PassGate();
    DataSystem::GetPlayerTable<PlayerCacheData>()->Delete(BattleMode_DailyBoss::DayRow());
    player.playerData()->maxChapter = 3;  // no boss of that chapter
    EXPECT_FALSE(mode->StartBattle({}));
    EXPECT_FALSE(BattleMode_DailyBoss::DayRow());
}

constexpr char kList[] = "/api/v1/activity/list";
constexpr std::int64_t kPeriod = 1'767'225'600;      // a round's start, in seconds since 1970
constexpr std::int64_t kNextPeriod = 1'767'830'400;  // the round after it

class LordTest : public Testing::ProgressionWorld {
protected:
    LordTest() {
        Testing::GameData::UseServer(server.Url());
        data.AddRows<LevelData>("ID,chapter,mode,rewardLord1,rewardLord2\n140201,2,BattleMode_Lord,101,102");
        Start();
    }

    void Start() {
        ProgressionWorld::Start();
        data.Start<BattleModeSystem>();
        GameUpdater::Instance();
        player.playerData()->maxChapter = 2;
        mode = BattleModeSystem::Instance()
                   .SetBattleMode(BattleMode::BattleMode_Lord, HardMode::Easy)
                   .As<BattleMode_Lord>();
        mode->levelData = mode->GetLevelData({DataSystem::GetConfigTable<LevelData>()->Where(
            [](const LevelData& row) { return row.mode == BattleMode::BattleMode_Lord; })});
    }

    void Restart() {
        data.Stop();
        Start();
    }

    /// The list names the running round of `period`, in which the server has kept the chapters given, and, when it is
    /// given, the round before as `lastRound` names it.
    void ServeList(std::int64_t period, const char* reward1 = "[]", const char* reward2 = "[]",
                   const std::string& lastRound = "") {
        const std::string before = lastRound.empty() ? "" : R"(, "lastRound": )" + lastRound;
        server.Serve(kList, {.body = Format(R"({{"code": 200, "msg": "", "data": {{"list": [{{"activityId": 1,
            "status": 1, "clockDown": 3600, "startTime": {0}, "endTime": {1}, "season": 1,
            "args": {{"reward1": {2}, "reward2": {3}{4}}}}}]}}}})",
                                            period, period + 518'400, reward1, reward2, before)});
    }

    /// A round before the running one, of `period`, in which the server kept the chapters given.
    static std::string RoundBefore(std::int64_t period, const char* reward1, const char* reward2) {
        return Format(R"({{"startTime": {0}, "reward1": {1}, "reward2": {2}}})", period, reward1, reward2);
    }

    /// Reads the list, as the lobby and the lord page do when they open.
    static void ReadList() {
        std::optional<bool> read;
        ActivityManager::Instance().TryRequestActivity(Unowned([&read](bool ok) { read = ok; }));
        ASSERT_TRUE(Loop::StepUntil([&read] { return read.has_value(); }));
        ASSERT_TRUE(*read);
    }

    /// Reads the list of a period in which the server has kept nothing yet, as the lord page does before a battle, and
    /// gives the gold then.
    std::int64_t OpenThePeriod() {
        ServeList(kPeriod);
        ReadList();
        return Gold();
    }

    void Answer(bool reward1, bool reward2) {
        const Json data = Json::Object({{"reward1", reward1}, {"reward2", reward2}});
        server.Serve(kClaim, {.body = Json::Object({{"code", 200}, {"msg", ""}, {"data", data}}).Dump()});
    }

    /// A win whose answer has come, and the pop-ups that it gave.
    std::size_t Win() {
        mode->ResetPopReward();
        BattleMediation::isKillBossInNSeconds = true;
        mode->OnGameEnd(BattleResult::Win);
        EXPECT_TRUE(Loop::StepUntil([&] { return mode->popReward.has_value(); }));
        Loop::Step();
        return mode->popReward ? mode->popReward->size() : 0;
    }

    /// The save's files as a kill leaves them now: what the writer has run, and nothing of what is still queued.
    std::map<std::string, std::optional<std::string>> SaveAsAKillLeavesIt() const {
        TableHandler::Drain();
        std::map<std::string, std::optional<std::string>> files;
        for (const char* suffix : {"", "-wal"}) {
            const std::string file = data.SaveFile() + suffix;
            files[file] = Files::Exists(file) ? std::optional(Files::Read(file)) : std::nullopt;
        }
        return files;
    }

    /// Starts the game again on the files that a kill left.
    void StartAfterAKill(const std::map<std::string, std::optional<std::string>>& files) {
        data.Stop();
        Files::Remove(data.SaveFile() + "-shm");
        for (const auto& [file, bytes] : files) {
            bytes ? Files::Write(file, *bytes) : Files::Remove(file);
        }
        Start();
    }

    std::vector<TestHttpServer::Request> Claims() const {
        std::vector<TestHttpServer::Request> sent;
        for (const TestHttpServer::Request& request : server.Requests()) {
            if (request.path == kClaim) sent.push_back(request);
        }
        return sent;
    }

    /// Both rewards of the chapter: 1 and 10 gold.
    static constexpr int kBothRewards = 11;

    TestHttpServer server;
    Ptr<BattleMode_Lord> mode;
};

TEST_F(LordTest, AWinAsksForTheChaptersRewardsAndKeepsTheirPopUpsForTheLordPage) {
    ASSERT_TRUE(mode->levelData);
    ServeList(kPeriod);
    ReadList();
    Answer(true, true);
    const auto gold = Gold();

    mode->OnGameEnd(BattleResult::Defeat);
    Loop::Step();
    EXPECT_TRUE(Claims().empty());

    EXPECT_EQ(Win(), 2u);
    ASSERT_EQ(Claims().size(), 1u);
    EXPECT_EQ(Json::Parse(Claims().front().body).Dump(), R"({"activityId":1,"isReward2":true,"rewardLevel":2})");
    EXPECT_EQ(mode->popReward->at(0).name, "PopGetItems");
    EXPECT_EQ(Gold(), gold + kBothRewards);

    mode->ResetPopReward();
    EXPECT_FALSE(mode->popReward.has_value());
}

TEST_F(LordTest, AFailedOrGarbledRewardAnswerGrantsNothing) {
    ASSERT_TRUE(mode->levelData);
    const TestHttpServer::Reply answers[] = {
        {.status = 500},
        {.body = "{\"code\": 200, \"data\": {\"reward1\""},
        {.body = R"({"code": 500, "msg": "closed", "data": {"reward1": true, "reward2": true}})"},
    };
    const auto gold = Gold();
    for (const TestHttpServer::Reply& answer : answers) {
        server.Serve(kClaim, answer);
        EXPECT_EQ(Win(), 0u) << answer.body;
        EXPECT_EQ(Gold(), gold) << answer.body;
    }
}

TEST_F(LordTest, WhatTheServerKeptOfAnAnswerThatNeverCameIsPaidOnceByTheNextList) {
    const std::string granted = R"({"code": 200, "msg": "", "data": {"reward1": true, "reward2": true}})";
    // The server granted both, and its answer was cut, dropped with the connection, or lost to a gateway's failure.
    const TestHttpServer::Reply lostAnswers[] = {
        {.body = granted.substr(0, granted.size() / 2)},
        {.body = granted, .dropAfter = 20},
        {.status = 502},
    };
    std::int64_t period = kPeriod;
    for (const TestHttpServer::Reply& answer : lostAnswers) {
        SCOPED_TRACE(answer.body + " " + std::to_string(answer.status));
        ServeList(period);
        ReadList();
        const auto gold = Gold();
        server.Serve(kClaim, answer);
        EXPECT_EQ(Win(), 0u);
        EXPECT_EQ(Gold(), gold);

        ServeList(period, "[2]", "[2]");
        ReadList();
        EXPECT_EQ(Gold(), gold + kBothRewards);
        ReadList();
        EXPECT_EQ(Gold(), gold + kBothRewards) << "a second list pays nothing more";

        // A second win in the period, and an answer that grants both once more.
        Answer(false, false);
        EXPECT_EQ(Win(), 0u);
        Answer(true, true);
        EXPECT_EQ(Win(), 0u);
        Restart();
        ReadList();
        EXPECT_EQ(Gold(), gold + kBothRewards);
        period = period + (kNextPeriod - kPeriod);
    }
}

TEST_F(LordTest, AnAnswerPaidInMemoryButKilledBeforeItsWriteIsPaidOnceAfterTheStart) {
    const auto gold = OpenThePeriod();
    Answer(true, true);
    // The kill comes before the answer's write reaches the file, which is then as it was when the answer came.
    const auto beforeTheAnswer = SaveAsAKillLeavesIt();
    EXPECT_EQ(Win(), 2u);
    EXPECT_EQ(Gold(), gold + kBothRewards);
    StartAfterAKill(beforeTheAnswer);
    EXPECT_EQ(Gold(), gold);
    ServeList(kPeriod, "[2]", "[2]");
    ReadList();
    EXPECT_EQ(Gold(), gold + kBothRewards);
    Restart();
    ReadList();
    EXPECT_EQ(Gold(), gold + kBothRewards);
}

TEST_F(LordTest, AnAnswersTwoRewardsAndTheirRecordReachTheFileInOneWrite) {
    const auto gold = OpenThePeriod();
    const std::string savedGold = "SELECT demonGold FROM PlayerData";
    const std::string record = "SELECT length(value1) + length(value2) FROM PlayerCacheData WHERE type = 13";
    const std::vector<long> before = {Testing::SavedNumber(savedGold), Testing::SavedNumber(record)};
    Answer(true, true);
    {
        const Testing::SavedAtEachPayment file({savedGold, record});
        EXPECT_EQ(Win(), 2u);
        EXPECT_THAT(file.moments, testing::Not(testing::IsEmpty()));
        EXPECT_THAT(file.moments, testing::Each(before)) << "what a kill at either reward leaves";
    }
    EXPECT_EQ(Gold(), gold + kBothRewards);
    EXPECT_THAT((std::vector{Testing::SavedNumber(savedGold), Testing::SavedNumber(record)}),
                testing::ElementsAre(before[0] + kBothRewards, before[1] + 2));
}

TEST_F(LordTest, ACloudCopyRestoredOnANewDevicePaysWhatItLacksOnceAndNothingThatItHolds) {
    const auto gold = OpenThePeriod();
    const std::string withoutTheRewards = DataSystem::Instance().PlayerDB2Json();
    Answer(true, true);
    EXPECT_EQ(Win(), 2u);
    const std::string withTheRewards = DataSystem::Instance().PlayerDB2Json();
    ServeList(kPeriod, "[2]", "[2]");

    const struct {
        const std::string& cloudCopy;
        std::int64_t goldAfterTheList;
    } restores[] = {{withTheRewards, gold + kBothRewards}, {withoutTheRewards, gold + kBothRewards}};
    for (const auto& restore : restores) {
        DataSystem::Instance().Json2DB(restore.cloudCopy, GameConfig::Config().PlayerDataSql);
        Restart();
        ReadList();
        EXPECT_EQ(Gold(), restore.goldAfterTheList);
        ReadList();
        EXPECT_EQ(Gold(), restore.goldAfterTheList);
    }
}

TEST_F(LordTest, AFirstListTakesWhatTheServerKeptAsPaidAndANewPeriodPaysAnew) {
    const auto gold = Gold();
    // A save of the build before, whose answers paid what the server kept.
    ServeList(kPeriod, "[2]", "[]");
    ReadList();
    EXPECT_EQ(Gold(), gold);
    Answer(false, true);
    EXPECT_EQ(Win(), 1u);
    EXPECT_EQ(Gold(), gold + 10);

    ServeList(kNextPeriod);
    ReadList();
    Answer(true, true);
    EXPECT_EQ(Win(), 2u);
    EXPECT_EQ(Gold(), gold + 10 + kBothRewards);

    // A list of the period before, which a later one has overtaken, and the next period's own.
    ServeList(kPeriod, "[1, 2]", "[2]");
    ReadList();
    ServeList(kNextPeriod, "[2]", "[2]");
    ReadList();
    EXPECT_EQ(Gold(), gold + 10 + kBothRewards);
}

TEST_F(LordTest, AnAnswerWhileThePeriodIsUnknownIsPaidByTheListThatNamesIt) {
    // No list has been read: the first one that names the period pays what the answer granted, and no more.
    Answer(true, false);
    ServeList(kPeriod, "[2]", "[]");
    const auto gold = Gold();
    EXPECT_EQ(Win(), 0u);
    ASSERT_TRUE(Loop::StepUntil([&] { return Gold() != gold; }));
    EXPECT_EQ(Gold(), gold + 1);
    ReadList();
    EXPECT_EQ(Gold(), gold + 1);
}

TEST_F(LordTest, AListThatNamesNoPeriodLeavesTheAnswersAloneToPayAndKeepsNoRecord) {
    for (const char* start : {"", R"("startTime": "soon",)", R"("startTime": -5,)"}) {
        server.Serve(kList, {.body = Format(R"({{"code": 200, "data": {{"list": [{{"activityId": 1, "status": 1,
            "clockDown": 3600, {0} "args": {{"reward1": [2], "reward2": []}}}}]}}}})",
                                            start)});
        ReadList();
        const auto gold = Gold();
        Answer(true, false);
        EXPECT_EQ(Win(), 1u) << start;
        EXPECT_EQ(Gold(), gold + 1) << start;
        EXPECT_FALSE(PlayerCacheData::GetItem(
            [](const PlayerCacheData& row) { return row.type == PlayerCacheType::LordChallengeRewards; }));
    }
}

TEST_F(LordTest, ARewardCutAtTheRoundsEndIsPaidOnceByAStartInTheNextRound) {
    const std::string granted = R"({"code": 200, "msg": "", "data": {"reward1": true, "reward2": true}})";
    const std::string savedGold = "SELECT demonGold FROM PlayerData";
    const std::string recordsPeriod = "SELECT key FROM PlayerCacheData WHERE type = 13";
    // What the server kept in the new round before the start: nothing, or the same chapter's first reward, which is
    // owed again there.
    const struct {
        const char* keptInTheNewRound;
        int paidOfIt;
    } newRounds[] = {{"[]", 0}, {"[2]", 1}};
    std::int64_t period = kPeriod;
    for (const auto& newRound : newRounds) {
        SCOPED_TRACE(newRound.keptInTheNewRound);
        const std::int64_t next = period + (kNextPeriod - kPeriod);
        ServeList(period);
        ReadList();
        const auto gold = Gold();
        // The server granted both at the round's end, and its answer was cut.
        server.Serve(kClaim, {.body = granted.substr(0, granted.size() / 2)});
        EXPECT_EQ(Win(), 0u);
        EXPECT_EQ(Gold(), gold);

        // The next start comes in the next round.
        Restart();
        ServeList(next, newRound.keptInTheNewRound, "[]", RoundBefore(period, "[2]", "[2]"));
        const std::vector<long> before = {Testing::SavedNumber(savedGold), Testing::SavedNumber(recordsPeriod)};
        {
            const Testing::SavedAtEachPayment file({savedGold, recordsPeriod});
            ReadList();
            EXPECT_THAT(file.moments, testing::Each(before)) << "what a kill at any of the rewards leaves";
        }
        const auto paid = gold + kBothRewards + newRound.paidOfIt;
        EXPECT_EQ(Gold(), paid);
        EXPECT_THAT((std::vector{Testing::SavedNumber(savedGold), Testing::SavedNumber(recordsPeriod)}),
                    testing::ElementsAre(paid, next));

        Restart();
        ReadList();
        EXPECT_EQ(Gold(), paid) << "a second start pays nothing";
        period = next + (kNextPeriod - kPeriod);
    }
}

TEST_F(LordTest, ARoundBeforeNamedWronglyPaysNothingOfItWhileTheRunningRoundIsRead) {
    std::string thousandChapters = "[2";
    for (int chapter = 1; chapter < 1'000; ++chapter)
        thousandChapters += ", 2";
    thousandChapters += "]";
    // Each names both rewards of chapter 2 in the round before, which starts at {0}; the running round pays its first.
    const struct {
        std::string lastRound;
        int paid;
    } rounds[] = {
        {R"({{"startTime": {0}, "reward1": [2], "reward2": [2]}})", kBothRewards + 1},
        {R"("the round before")", 1},
        {R"({{"reward1": [2], "reward2": [2]}})", 1},
        {R"({{"startTime": "{0}", "reward1": [2], "reward2": [2]}})", 1},
        {R"({{"startTime": {0}.0, "reward1": [2], "reward2": [2]}})", 1},
        {R"({{"startTime": {0}, "reward1": [2, 0], "reward2": [2]}})", 1},
        {R"({{"startTime": {0}, "reward1": [2, 1000], "reward2": [2]}})", 1},
        {R"({{"startTime": {0}, "reward1": [2, 2.5], "reward2": [2]}})", 1},
        {R"({{"startTime": {0}, "reward1": [2, "2"], "reward2": [2]}})", 1},
        {R"({{"startTime": {0}, "reward1": [2], "reward2": 2}})", 1},
        {R"({{"startTime": {0}, "reward1": [2]}})", 1},
        {R"({{"startTime": {0}, "reward1": )" + thousandChapters + R"(, "reward2": [2]}})", 1},
    };
    std::int64_t period = kPeriod;
    for (const auto& round : rounds) {
        const std::int64_t next = period + (kNextPeriod - kPeriod);
        const std::string lastRound = Format(round.lastRound, period);
        SCOPED_TRACE(lastRound.substr(0, 80));
        ServeList(period);
        ReadList();
        const auto gold = Gold();
        ServeList(next, "[2]", "[]", lastRound);
        ReadList();
        EXPECT_EQ(Gold(), gold + round.paid);
        period = next + (kNextPeriod - kPeriod);
    }
}

TEST_F(LordTest, ADamagedRecordTakesWhatTheServerKeptAsPaid) {
    ServeList(kPeriod);
    ReadList();
    const Ptr<PlayerCacheData> record = PlayerCacheData::GetItem(
        [](const PlayerCacheData& row) { return row.type == PlayerCacheType::LordChallengeRewards; });
    ASSERT_TRUE(record);
    record->value1 = "[0, \"two\"]";
    PlayerCacheData::Update(record);
    const auto gold = Gold();

    ServeList(kPeriod, "[2]", "[2]");
    ReadList();
    EXPECT_EQ(Gold(), gold);
    Answer(true, true);
    EXPECT_EQ(Win(), 0u) << "the record is whole again, and holds both";
}

}  // namespace
}  // namespace Game
