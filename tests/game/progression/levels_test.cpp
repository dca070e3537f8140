/*
 * Checks what levels pay and what the save keeps of them: star goals, first and repeat rewards,
 * star totals, open conquer stages and the conquer chest. The fixture loads a small configuration
 * and unlocks one level; the tests then send battle events or call LevelSystem directly, and
 * several restart to look at stored state instead of memory. Goal objects must be created before
 * the events they count are sent, and DoRealDone then settles them.
 */
#include "engine/core/clock.h"
#include "framework/core/events/event_center.h"
#include "framework/core/log/game_log.h"
#include "game/battle/battle_listeners.h"
#include "game/battle/battle_value_data.h"
#include "game/data/config/monster_data.h"
#include "game/data/config/shop_data.h"
#include "game/data/event_id.h"
#include "game/data/player/player_cache_data.h"
#include "game/items/rewards/reward.h"
#include "game/monsters/frame_monster.h"
#include "game/progression/chapter_system.h"
#include "game/progression/level_system.h"
#include "game/progression/levels/conquer_chest.h"
#include "game/progression/levels/star_task.h"
#include "game/progression/progression_world.h"
#include "game/support/game_data.h"
#include "game/support/saved_at_each_payment.h"

namespace Game {
namespace {

constexpr BattleMode kMain = BattleMode::BattleMode_Main;
constexpr int kLevel = 110102;

class Levels : public Testing::ProgressionWorld {
protected:
    Levels() {
        // The rows must be there before Start. Star rewards 101 and 102 bring 11 gold together and
        // 103 brings 100, which the payment sums below count on.
        data.AddRows<LevelData>("ID,chapter,index,starTask,reward1,reward2\n110102,1,2,11_12_13,101,102");
        data.AddRows<StarTaskData>(R"(ID,type,args,reward
            11,StarTask_SerialKill,3,101
            12,StarTask_ArmorBreak,1,102
            13,StarTask_DontTimeOut,90,103
            21,StarTask_KillNMonster,2_B,101
            22,StarTask_KillMonsterByKillWay,Head_2,101
            23,StarTask_RoleHurt,1,101)");
        // In args2 a # parts the level bands and an @ the rewards of a band, each an id with its
        // weight. 501 has weight 0, so levels 1 to 10 can only draw 502.
        data.AddRows<DealChestData>(R"(ID,type,args1,args2
            1,Conquer,0_never,Soldier_1_10|9_1
            2,Conquer,3_gilded,Soldier_1_10|501_0@502_5#Soldier_11_20|503_1)");
        Start();
        levels.UnLockLevel(kLevel, 1);
    }

    void StoreStars(const std::string& stars) {
        levels.GetPlayerLevelData(kLevel)->star = stars;
        // The changed row must also be handed to its table, or a restart would not bring the stars
        // back.
        DataSystem::GetPlayerTable<PlayerLevelData>()->Update(levels.GetPlayerLevelData(kLevel));
    }

    static Ptr<StarTask> Started(int id) {
        const Ptr<StarTask> task = StarTask::CreateStarTask(id, kLevel);
        task->Init();
        return task;
    }

    LevelSystem& levels = LevelSystem::Instance();
};

TEST_F(Levels, AGoalsRewardAndTheStarThatMarksItReachTheFileTogether) {
    const auto tasks = levels.GetUnCompleteStarTaskByLevelId(kLevel);
    EventCenter::SendEvent(EventType::Battle, EventID::SerialKillStart, 3);
    EventCenter::SendEvent(EventType::Battle, EventID::OnArmorBreak);
    const std::string gold = "SELECT demonGold FROM PlayerData";
    const std::string stars = "SELECT coalesce(sum(length(star)), 0) FROM PlayerLevelData";
    int payments = 0;
    for (const Ptr<StarTask>& task : tasks) {
        SCOPED_TRACE(task->data->ID);
        // Read anew for each task, because the one before changed both numbers. The length of the
        // star text grows with each star: 11 has two characters, 11_12 has five.
        const std::vector<long> before = {Testing::SavedNumber(gold), Testing::SavedNumber(stars)};
        const Testing::SavedAtEachPayment file({gold, stars});
        task->DoRealDone();
        task->Dispose();
        EXPECT_THAT(file.moments, testing::Each(before)) << "what a kill in the goal's payment leaves";
        payments += static_cast<int>(file.moments.size());
    }
    // Each also accepts an empty list, so this makes sure that payments were watched at all.
    EXPECT_GT(payments, 0);
}

TEST_F(Levels, AWinWithTwoGoalsStoresThemAndPaysOnceAndAReplayStartsOnlyTheThird) {
    const auto gold = Gold();
    const auto tasks = levels.GetUnCompleteStarTaskByLevelId(kLevel);
    ASSERT_EQ(tasks.size(), 3u);
    EventCenter::SendEvent(EventType::Battle, EventID::SerialKillStart, 3);
    EventCenter::SendEvent(EventType::Battle, EventID::OnArmorBreak);
    // 100 seconds exceed the 90 that task 13 allows, so it fails while 11 and 12 succeed.
    Clock::SetUtcNow(Testing::GameData::kStartTime.AddSeconds(100));
    for (const Ptr<StarTask>& task : tasks) {
        EXPECT_EQ(task->DoRealDone(), task->data->ID != 13);
        task->Dispose();
    }

    Restart();
    EXPECT_EQ(Gold(), gold + 11);
    EXPECT_EQ(levels.GetPlayerLevelData(kLevel)->star, "11_12");
    EXPECT_TRUE(levels.GetLevelInfoInBattle(kMain, 1, kLevel)->starTask[1]->isDone());
    // Only task 13 is left. It measures from its own start, not from the first battle, so it
    // succeeds at once and adds its 100 to the 11.
    const auto replay = levels.GetUnCompleteStarTaskByLevelId(kLevel);
    ASSERT_EQ(replay.size(), 1u);
    EXPECT_TRUE(replay[0]->DoRealDone());
    EXPECT_EQ(Gold(), gold + 111);
}

TEST_F(Levels, PassingIsStoredAndSwitchesToTheRepeatReward) {
    EXPECT_FALSE(levels.UnLockLevel(kLevel, 1));
    EXPECT_EQ(levels.unLockLevel->reward->rewardId, 101);
    levels.PassLevel(kMain, kLevel, 1);
    // This level was never unlocked, so the call must leave no pass behind, and kLevel remains the
    // last level after the restart.
    levels.PassLevel(kMain, 110107, 1);
    levels.PassLevel(BattleMode::BattleMode_Conquer, 120101, 1);
    levels.PassLevel(BattleMode::BattleMode_Conquer, 120101, 1);

    Restart();
    const Ptr<LevelInfoInBattle> last = levels.GetLastLevel().second;
    EXPECT_EQ(last->levelData->ID, kLevel);
    EXPECT_TRUE(last->isPass);
    EXPECT_EQ(last->reward->rewardId, 102);
    EXPECT_FALSE(levels.IsPassLevel(110107)) << "a locked level cannot be passed";
    EXPECT_EQ(levels.GetPlayerLevelData(120101)->playTimes, 1);
}

TEST_F(Levels, ALevelThatNamesNoRewardOffersAndPaysNoneWithoutAnError) {
    // As the lord's and the PVP levels, whose modes pay their own rewards.
    data.AddRows<LevelData>("ID,mode,chapter,index,reward1,reward2\n140101,BattleMode_Lord,1,1,0,0");
    // The row was added after the fixture had started, so LevelSystem needs another start to know
    // the level.
    Restart();
    levels.UnLockLevel(140101, 1);
    // With logging on, a failed lookup of reward 0 would be reported.
    GameLog::SetEnable(true);

    EXPECT_FALSE(New<BattleValueData>(140101)->levelReward);
    EXPECT_FALSE(levels.GetLevelInfoInBattle(BattleMode::BattleMode_Lord, 1, 140101)->reward);
    // An ordinary level still offers its reward, so the nulls above come from the 0 in the row.
    EXPECT_EQ(New<BattleValueData>(kLevel)->levelReward->rewardId, 101);
}

TEST_F(Levels, StarsOfChangedTasksKeepTheirNumber) {
    // Unknown ids are replaced by the level's own tasks without changing the count: 11_99 holds
    // two stars and becomes 11_12. Valid ids keep their order, and four stars are more than the
    // three tasks can stand for, so that text stays as it is.
    const std::pair<const char*, const char*> cases[] = {{"12", "12"},          {"7", "11"},
                                                         {"13_11", "13_11"},    {"11_99", "11_12"},
                                                         {"1_2_3", "11_12_13"}, {"1_2_3_4", "1_2_3_4"}};
    for (const auto& [stored, repaired] : cases) {
        StoreStars(stored);
        levels.CheckLevelStarData();
        EXPECT_EQ(levels.GetPlayerLevelData(kLevel)->star, repaired) << stored;
    }
}

TEST_F(Levels, StarTotalsAreFilledInAtTheStart) {
    // No goal is completed here, so both totals must come from counting the two ids in the stored
    // text.
    StoreStars("11_13");
    Restart();
    ChapterSystem::Instance().InitFinally(New<AsyncProcess>());
    EXPECT_EQ(player.starCount(), 2);
    EXPECT_EQ(ChapterSystem::Instance().GetCurStar(1), 2);
}

TEST_F(Levels, TheCountOfOpenConquerStagesOnlyGrows) {
    // The place in this list is the stage number. 110107 stands second, so value1 goes from 1 to
    // 2, with value2 at 0; unlocking the first level afterwards must not bring it back to 1.
    ChapterSystem::Instance().GetChapterDataById(1)->needOpenLevelId = "110102_110107";
    const auto conquest = New<PlayerCacheData>();
    conquest->key = "BattleMode_Conquer";
    conquest->value1 = conquest->value6 = "1";
    PlayerCacheData::Insert(conquest);

    levels.UnLockLevel(110107, 1);
    EXPECT_EQ(conquest->value1 + conquest->value2, "20");
    levels.UnlockCounquerLevel(*levels.GetLevelData(kLevel));
    EXPECT_EQ(conquest->value1, "2");
}

TEST_F(Levels, AConquerChestDrawsFromTheBandOfThePlayersLevel) {
    const Ptr<ConquerChestInfo> chest = levels.GetConquerChestReward();
    EXPECT_EQ(chest->icon, "gilded");
    // 10 ends the first band and 11 begins the second. 21 lies beyond both, and the answer is then
    // 0.
    for (const auto& [level, reward] : {std::pair{10, 502}, {11, 503}, {21, 0}}) {
        player.SetLevel(level);
        EXPECT_EQ(chest->GetRewardID(), reward) << level;
    }
}

}  // namespace
}  // namespace Game
