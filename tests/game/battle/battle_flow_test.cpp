/*
 * Plays whole battles through BattleFlow and checks the order of their phases, what a win pays and
 * what reaches the save file. A test gives the world its nodes as JSON, begins, waits for a phase
 * by its name, and then reads the player's systems in memory or the file through SavedRows. The
 * reward comes in two parts: the gold at the win's end, and the items as a stored debt that is
 * settled when the battle is left or restarted, or by OwedLevelReward::PayLeftOver. So the nodes
 * have to be set before Begin, and a win's items are in the bag only after one of those three
 * steps.
 */
#include <gmock/gmock.h>

#include "engine/core/loop.h"
#include "engine/core/object.h"
#include "engine/io/sql.h"
#include "engine/render/lighting.h"
#include "engine/scene/scene.h"
#include "framework/core/config/game_config.h"
#include "framework/core/events/event_center.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/data/db_mgr.h"
#include "framework/ui/guide/player_guide_data.h"
#include "game/battle/battle_flow.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/level_object_ctrls.h"
#include "game/battle/owed_level_reward.h"
#include "game/data/config/common_data.h"
#include "game/data/config/level_data.h"
#include "game/data/config/reward_data.h"
#include "game/data/data_system.h"
#include "game/data/event_id.h"
#include "game/data/player/player_battle_data.h"
#include "game/data/player/player_level_data.h"
#include "game/data/player/player_shop_data.h"
#include "game/items/backpack/backpack_system.h"
#include "game/modes/battle_mode_system.h"
#include "game/progression/level_system.h"
#include "game/progression/player_system.h"
#include "game/progression/vigor_system.h"
#include "game/role/battle_role.h"
#include "game/scene/pickables/battle_supply_object.h"
#include "game/scene/triggers/fog_zone.h"
#include "game/startup/common_system.h"
#include "game/support/battle_world.h"
#include "support/expected_errors.h"
#include "support/test_assets.h"

namespace Game {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Each node is passed by staying alive for one second. The entry delay of the second leaves a gap
// after "OnNodeExit 0", in which a test can pause the battle.
constexpr std::string_view kThreeQuickNodes = R"([
    {"taskInfos": [{"condition": "LiveNSecond", "args": "1"}]},
    {"taskInfos": [{"condition": "LiveNSecond", "args": "1"}], "curNodeEnterDelay": "1"},
    {"taskInfos": [{"condition": "LiveNSecond", "args": "1"}]}
])";

/// The first clear of the first level pays 100 gold and two of this material, a replay 50 and one.
/// A box of three rifle magazines lying ahead, in a node that lasts.
constexpr std::string_view kNodeWithASupply = R"([{"taskInfos": [{"condition": "LiveNSecond", "args": "600"}],
    "battleSupplyDatas": [{"id": 11, "count": 3, "pos": "0_0_5", "angle": "0_0_0"}]}])";
// The counts tell the wins apart: the bag holds 2 after a first clear, 3 after one replay and 4
// after two.
constexpr int kRewardMaterial = 1001;
// The debt of a first clear is stored under this id, and the fixture writes the reward's row under
// the same number. Change both together.
constexpr int kFirstClearReward = 6100;
// A win of the world's level has to create this level's player data, not yet passed.
constexpr int kNextLevel = 110101;
/// A level of the table whose row is given an id that no level file has.
constexpr int kSpareLevel = 110107;
constexpr int kLevelWithoutFile = 110199;

// The world is a member, so it stands before the constructor's body edits the reward table.
class BattleFlowTest : public testing::Test {
protected:
    /// Without their experience, which would also pay the player's level rewards.
    BattleFlowTest() {
        // The rows are changed in place, so they have to be set before a test wins: a reward is
        // looked up by its id when it is paid.
        const auto rewards = DataSystem::GetConfigTable<RewardData>();
        rewards->Where([](const RewardData& row) { return row.ID == 6100; })->reward =
            R"({"gold":100,"itemReward":[{"rewardList":[{"id":1001,"count":2}]}]})";
        // The replay's reward differs from the first clear's in both gold and items, so paying the
        // wrong one shows: a clear and a replay make 150 gold, not 200.
        rewards->Where([](const RewardData& row) { return row.ID == 6200; })->reward =
            R"({"gold":50,"itemReward":[{"rewardList":[{"id":1001,"count":1}]}]})";
    }

    // This and the next two read the game's memory, which can be ahead of the save file. What a
    // kill would leave is read through SavedRows instead.
    static std::int64_t Gold() { return PlayerSystem::Instance().playerData()->demonGold; }
    static int Material() { return BackPackSystem::Instance().GetItemCountById(kRewardMaterial); }
    static int Vigor() { return VigorSystem::Instance().playerVigorData->curVigor; }

    // Sets the cost flag along with the amount, as the tests of the cost need a start that really
    // spends.
    static void SetVigor(int vigor) {
        VigorSystem::Instance().isNeedCostVigor = true;
        VigorSystem::Instance().playerVigorData->curVigor = vigor;
    }

    Testing::BattleWorld world;
};

// The win is checked first before the battle is left, where the gold is already paid, and then
// after it, where the items are too.
TEST_F(BattleFlowTest, AWinPassesTheLevelOpensTheNextAndPaysOnce) {
    world.SetNodes(kThreeQuickNodes);
    const std::int64_t gold = Gold();
    world.Begin();
    world.WaitForPhase("OnGameEnd Win");
    // The exact list also holds the order within a node: entered, succeeded, exited, and only then
    // the next one's entry.
    EXPECT_THAT(world.TakePhases(),
                ElementsAre("OnEnter", "OnReady", "OnStart", "OnRestart", "OnRestartDone", "OnNodeEnter 0",
                            "OnNodeSuccess 0", "OnNodeExit 0", "OnNodeEnter 1", "OnNodeSuccess 1", "OnNodeExit 1",
                            "OnNodeEnter 2", "OnNodeSuccess 2", "OnNodeExit 2", "OnGameEnd Win"));

    EXPECT_TRUE(LevelSystem::Instance().IsPassLevel(world.kLevel));
    // Asserted before use, as a next level that was not opened has no data to look at.
    const Ptr<PlayerLevelData> next = LevelSystem::Instance().GetPlayerLevelData(kNextLevel);
    ASSERT_TRUE(next);
    EXPECT_FALSE(next->isPass);
    EXPECT_EQ(Gold(), gold + 100);

    // The play has already ended, so neither another win at once nor a defeat that comes late may
    // count. A second payment would push the gold past the 100 of the first.
    BattleFlow::Instance().GameEnd(BattleResult::Win);
    BattleFlow::Instance().GameEndDelay(0.5f, BattleResult::Defeat);
    world.Leave();
    EXPECT_FALSE(world.HasSeen("OnGameEnd Defeat"));
    EXPECT_EQ(Gold(), gold + 100) << "one end for each play";
    EXPECT_EQ(Material(), 2);
}

/// What the save file holds, once every write queued so far is in it.
struct SavedRows {
    // Goes past the tables in memory to the file itself, so a test can catch a row that the game
    // already has and the save does not.
    static SqlConnection& File() { return DBMgr::GetDB(GameConfig::Config().PlayerDataSql)->Open(); }
    // A level with no row and a level with an unpassed row both give false.
    static bool IsLevelPassed(int levelId) {
        return File()
                   .QueryValue("SELECT count(*) FROM PlayerLevelData WHERE levelId = ? AND isPass", {levelId})
                   .AsLong() > 0;
    }
    // The row's presence is enough, whatever its other columns hold.
    static bool IsGuideDone(int guideId) {
        return File().QueryValue("SELECT count(*) FROM PlayerGuideData WHERE guideId = ?", {guideId}).AsLong() > 0;
    }
    // Counts debts, not items: a first clear that owes two of the material gives 1.
    static long OwedRewards(int rewardId) {
        return File().QueryValue("SELECT count(*) FROM PlayerOwedRewardData WHERE rewardId = ?", {rewardId}).AsLong();
    }
    // An item may be spread over several rows, so the counts are added. The sum over no rows is
    // NULL, which coalesce turns into 0.
    static long Items(int itemId) {
        return File()
            .QueryValue("SELECT coalesce(sum(count), 0) FROM PlayerBackPackData WHERE itemId = ?", {itemId})
            .AsLong();
    }
    // Has no condition, so it relies on the table holding the one player.
    static long Gold() { return File().QueryValue("SELECT demonGold FROM PlayerData").AsLong(); }
};

TEST_F(BattleFlowTest, AWinReachesTheSaveInOneWriteWithWhatItsListenersStore) {
    // As the guide that waits for a win does, a listener of the end stores its own row; it also looks at the file,
    // where a crash at that moment would leave the save.
    constexpr int kGuideOfTheWin = 9201;
    // Optional, so that a listener that was never called is not mistaken for one that saw an
    // unpassed level.
    std::optional<bool> isPassedInTheFileAtTheEnd;
    const Ptr<Object> listener = New<Object>();
    // The handler writes to a local by reference, so the end has to come while this test still
    // runs, which the wait below sees to.
    EventCenter::AddListener(EventType::Battle, EventID::BattleFlowGameEnd, Bind(listener, [&](BattleResult) {
                                 isPassedInTheFileAtTheEnd = SavedRows::IsLevelPassed(world.kLevel);
                                 // Inserted in the middle of the end, so this row has to land in
                                 // the save together with the level's pass.
                                 const Ptr<PlayerGuideData> done = New<PlayerGuideData>();
                                 done->guideId = kGuideOfTheWin;
                                 DataSystem::GetPlayerTable<PlayerGuideData>()->Insert(done);
                             }));
    world.SetNodes(kThreeQuickNodes);
    world.Begin();
    world.WaitForPhase("OnGameEnd Win");

    ASSERT_TRUE(isPassedInTheFileAtTheEnd.has_value());
    EXPECT_FALSE(*isPassedInTheFileAtTheEnd) << "the level was stored as passed before the rest of the end";
    // The listener saw the level unpassed in the file, and now the pass and the guide's row are
    // both there.
    EXPECT_TRUE(SavedRows::IsLevelPassed(world.kLevel));
    EXPECT_TRUE(SavedRows::IsGuideDone(kGuideOfTheWin));
    world.Leave();
}

TEST_F(BattleFlowTest, AWinReachesTheSaveInOneWriteWithItsEarningsAndTheItemsThatItOwes) {
    world.SetNodes(kThreeQuickNodes);
    const std::int64_t gold = Gold();
    world.Begin();
    // After each frame the file holds what a kill at that moment would leave.
    world.WaitUntil(
        [&] {
            // Until the pass is in the file, debt and gold have to be untouched. Gold written
            // early fails here, and gold written late fails in the checks after the wait.
            if (SavedRows::IsLevelPassed(world.kLevel)) return true;
            EXPECT_EQ(SavedRows::OwedRewards(kFirstClearReward), 0);
            EXPECT_EQ(SavedRows::Gold(), gold);
            return false;
        },
        "the win in the file");
    EXPECT_EQ(SavedRows::OwedRewards(kFirstClearReward), 1) << "the items that the win owes";
    EXPECT_EQ(SavedRows::Gold(), gold + 100) << "the gold of the reward, which the end pays";
    EXPECT_EQ(SavedRows::Items(kRewardMaterial), 0) << "the items wait until the battle is left";
    world.Leave();
}

TEST_F(BattleFlowTest, TheItemsThatAWinOwesArePaidAsTheBattleIsLeftInTheWriteThatForgetsThem) {
    world.SetNodes(kThreeQuickNodes);
    world.Begin();
    world.WaitForPhase("OnGameEnd Win");
    // The debt has to be in the file before the exit, or the check of each frame below would take
    // a debt not yet written for one already paid.
    world.WaitUntil([] { return SavedRows::OwedRewards(kFirstClearReward) == 1; }, "the debt in the file");
    EXPECT_EQ(Material(), 0) << "the result pages come first";
    // The file, as the bag takes the items, is what a kill at that moment would leave.
    std::vector<std::pair<long, long>> itemsAndDebtsInTheFile;
    const Ptr<Object> listener = New<Object>();
    // Called while the bag is changing, when the file must still show the state before the
    // payment.
    BackPackSystem::Instance().onBackpackChanged.Add(
        Bind(listener, [&](BackpackType, BackpackChange, const Ptr<IItemInfo>&, int) {
            itemsAndDebtsInTheFile.emplace_back(SavedRows::Items(kRewardMaterial),
                                                SavedRows::OwedRewards(kFirstClearReward));
        }));

    BattleFlow::Instance().ExitBattle();
    world.WaitUntil(
        [] {
            // Each frame has to show either a debt and no items or two items and no debt. Items
            // beside a debt would be paid twice by the next start, and neither of them would mean
            // a lost reward.
            const long owed = SavedRows::OwedRewards(kFirstClearReward);
            EXPECT_EQ(SavedRows::Items(kRewardMaterial), owed == 0 ? 2 : 0) << "paid and forgotten at once";
            return owed == 0;
        },
        "the payment in the file");
    EXPECT_EQ(Material(), 2);
    // The one pair is no items and one debt. A single entry also means that the two items came
    // into the bag in one change.
    EXPECT_THAT(itemsAndDebtsInTheFile, ElementsAre(std::pair(0, 1)));
    world.Leave();

    // A start after a kill at this moment has nothing left to pay.
    OwedLevelReward::PayLeftOver();
    // The debt is gone from the save, so the count stays at 2 and does not become 4.
    EXPECT_EQ(Material(), 2);
}

TEST_F(BattleFlowTest, AStartPaysOnceWhatAGameThatEndedOnAWinsResultOwes) {
    world.SetNodes(kThreeQuickNodes);
    world.Begin();
    world.WaitForPhase("OnGameEnd Win");
    EXPECT_THAT(DataSystem::Instance().PlayerDB2Json(), HasSubstr("PlayerOwedRewardData")) << "in the cloud save too";
    // A data update may have taken away a reward that an earlier game owed.
    const auto gone = New<PlayerOwedRewardData>();
    // No reward has the id 999999, so this debt cannot be paid. It must neither stop the payment
    // of the real one nor stay in the table.
    gone->levelId = kNextLevel;
    gone->rewardId = 999'999;
    DataSystem::GetPlayerTable<PlayerOwedRewardData>()->Insert(gone);

    // The start pays from the save, whatever the game still held in memory.
    OwedLevelReward::PayLeftOver();
    EXPECT_EQ(Material(), 2);
    // Zero covers both debts, the paid one and the one whose reward is gone.
    EXPECT_EQ(DataSystem::GetPlayerTable<PlayerOwedRewardData>()->Count(), 0);
    // A second start's payment and then the exit each get a chance to pay again, and neither may.
    OwedLevelReward::PayLeftOver();
    world.Leave();
    EXPECT_EQ(Material(), 2) << "once, whichever pays first";
    EXPECT_EQ(SavedRows::OwedRewards(kFirstClearReward), 0);
}

TEST_F(BattleFlowTest, AFirstClearOfAGiftTicketLevelGivesTheItemOfTheHighestPaymentReached) {
    // Two lists in step: a total from 1 gives item 1002, a total from 3 gives item 1003. After
    // 0.99 and 1.99 the total is 2.98, which gives 1002; with 4.99 more it is 7.97, which gives
    // 1003.
    CommonSystem::Instance().commonData->giftTicketStr = "1_3|1002_1003";
    LevelSystem::Instance().GetLevelData(Testing::BattleWorld::kLevel)->isGiftTicket = true;
    world.SetNodes(R"([{"taskInfos": [{"condition": "LiveNSecond", "args": "1"}]}])");
    const auto count = [](int id) { return BackPackSystem::Instance().GetItemCountById(id); };

    // Paid in turn: nothing, then 0.99 and 1.99, then 4.99 more.
    const std::vector<std::pair<std::vector<std::string>, std::pair<int, int>>> rounds = {
        {{}, {0, 0}},
        {{"torvex.gift.advert_free", "torvex.gift.advert_paid"}, {1, 0}},
        {{"torvex.pvproad.normal"}, {1, 1}},
    };
    // Purchases and items add up over the rounds. The last expects one of each, since 1002 is left
    // from the round before and only 1003 is new.
    for (const auto& [skus, expected] : rounds) {
        for (const std::string& sku : skus) {
            const auto bought = New<PlayerIapData>();
            bought->sku = sku;
            bought->count = 1;
            DataSystem::GetPlayerTable<PlayerIapData>()->Insert(bought);
        }
        // Unset before each round, as the win of the round before has passed the level and the
        // gift comes only with a first clear.
        LevelSystem::Instance().GetPlayerLevelData(Testing::BattleWorld::kLevel)->isPass = false;
        world.Begin();
        world.WaitForPhase("OnGameEnd Win");
        world.Leave();
        EXPECT_EQ(count(1002), expected.first) << skus.size();
        EXPECT_EQ(count(1003), expected.second) << skus.size();
    }
}

TEST_F(BattleFlowTest, TooLittleVigorOrNoLevelFileRefusesTheStartAndSpendsNothing) {
    // One short of the cost of 2, so the start is refused and the 1 has to stay.
    SetVigor(1);
    LevelSystem::Instance().GetLevelData(world.kLevel)->costVit = 2;
    EXPECT_FALSE(world.StartBattle());
    EXPECT_EQ(Vigor(), 1);

    SetVigor(5);
    // Gives a row of the table an id without a file, so the level's data is found and the start
    // fails only at the file. The vigor of 5 would cover the cost, so that is not what refuses it.
    LevelSystem::Instance().GetLevelData(kSpareLevel)->ID = kLevelWithoutFile;
    Testing::ExpectedErrors errors;
    EXPECT_FALSE(BattleModeSystem::Instance()
                     .SetBattleMode(BattleMode::BattleMode_Main, HardMode::Easy)
                     ->StartBattle({kLevelWithoutFile}));
    // Exactly one error, which names the level.
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("110199")));
    // Gives a late spending or a late entry time to show before the checks.
    Loop::Advance(1);
    EXPECT_EQ(Vigor(), 5);
    EXPECT_FALSE(world.HasSeen("OnEnter"));

    EXPECT_TRUE(world.StartBattle());
    // The start that works takes 2 from 5, so the refusals before it left nothing that blocks or
    // charges again.
    EXPECT_EQ(Vigor(), 3);
}

TEST_F(BattleFlowTest, PausingReplayingAndASecondBattlePayEachWinOnce) {
    world.SetNodes(kThreeQuickNodes);
    const std::int64_t gold = Gold();
    world.Begin();
    // Taken during the first battle, to be compared with the second: a larger number there would
    // mean listeners left over from the first.
    const int listeners = BattleListenerMgr::Instance().ListenerCount();
    ASSERT_GT(listeners, 0);
    world.WaitForPhase("OnNodeExit 0");
    // Node 1 waits for its entry delay now.
    BattleFlow::Instance().Pause();
    // Three seconds, well past the entry delay of 1, so a delay that ran on through the pause
    // would have entered the node.
    Loop::Advance(3);
    EXPECT_FALSE(world.HasSeen("OnNodeEnter 1")) << "a pause holds the entry";
    BattleFlow::Instance().UnPause();
    world.WaitForPhase("OnGameEnd Win");
    EXPECT_EQ(Gold(), gold + 100);

    // Empties the record, so that the next wait is for the replay's end and not for the one
    // already seen.
    world.TakePhases();
    BattleFlow::Instance().RestartBattle();
    world.WaitForPhase("OnGameEnd Win");
    // The restart settled the first win's two items, while the replay's one is still owed until
    // the exit. Its gold is already in: 100 and 50 make 150.
    EXPECT_EQ(Material(), 2) << "the first win's items came with the restart";
    EXPECT_EQ(Gold(), gold + 150);
    world.Leave();
    EXPECT_EQ(Material(), 3);
    OwedLevelReward::PayLeftOver();
    EXPECT_EQ(Material(), 3) << "a restart and an exit leave nothing owed";

    world.Begin();
    EXPECT_EQ(BattleListenerMgr::Instance().ListenerCount(), listeners) << "each registered once again";
    world.WaitForPhase("OnGameEnd Win");
    world.Leave();
    // 100 for the first clear and 50 for each of the two replays; the items likewise make 2, 1 and
    // 1.
    EXPECT_EQ(Gold(), gold + 200);
    EXPECT_EQ(Material(), 4);
}

TEST_F(BattleFlowTest, ASurvivalThatRunsOutWhileTheRoleIsDeadEndsOnTheRevival) {
    // The second node lasts long, so the battle cannot end on its own while the first one's
    // success is awaited.
    world.SetNodes(R"([{"taskInfos": [{"condition": "LiveNSecond", "args": "2"}]},
                       {"taskInfos": [{"condition": "LiveNSecond", "args": "600"}]}])");
    world.Begin();
    // Far more damage than is needed, so the role dies well within the two seconds of the first
    // node.
    BattleMediation::role->CutHpByValue(nullptr, DamageType::Physical, "Melee", 1e7f);
    world.WaitForPhase("OnRoleDie");
    // The survival's two seconds run out here with the role dead, which must not count as a
    // success yet.
    Loop::Advance(3);
    EXPECT_FALSE(world.HasSeen("OnNodeSuccess 0"));

    BattleFlow::Instance().RoleRevive();
    world.WaitForPhase("OnNodeSuccess 0");
}

TEST_F(BattleFlowTest, TheFogThatAPlaysEndPutAwayIsBackForTheReplay) {
    // Mounted before Begin, so that the battle's scene is built with the zone in it.
    Testing::MountTemplateWith("scenes/Scenes1_00.xml",
                               R"(<BoxCollider layer="Trigger" isTrigger="true" size="4" position="0 0 60" )"
                               R"(script="SceneTriggerItem_FogEffect"/>)");
    world.SetNodes(kThreeQuickNodes);
    world.Begin();
    // The references are kept for the whole test, as the same zone is looked at again after the
    // end has made it inactive.
    const std::vector<Ref<SceneTriggerItem_FogEffect>> zones =
        Scene::FindComponents<SceneTriggerItem_FogEffect>(Search::IncludeInactive);
    ASSERT_EQ(zones.size(), 1u);
    ASSERT_TRUE(Atmosphere::Current().fog);

    world.WaitForPhase("OnGameEnd Win");
    // The end switches off the zone's object and the fog itself, and the replay has to bring back
    // both.
    EXPECT_FALSE(zones[0]->Owner().IsActive());
    EXPECT_FALSE(Atmosphere::Current().fog);

    // The first play's "OnNodeEnter 0" is in the record, and the wait for the replay's would be
    // met by it at once.
    world.TakePhases();
    BattleFlow::Instance().RestartBattle();
    world.WaitForPhase("OnNodeEnter 0");
    EXPECT_TRUE(zones[0]->Owner().IsActive());
    EXPECT_TRUE(Atmosphere::Current().fog);
}

TEST_F(BattleFlowTest, ARestartLeavesEachSupplyOfTheFirstNodeOnceAndNotTwice) {
    world.SetNodes(kNodeWithASupply);
    world.Begin();
    const auto supplies = [] { return PoolableUtil::GetPoolList<BattleSupplyObject>().size(); };
    ASSERT_EQ(supplies(), 1u);
    // Supplies are returned at a restart, where the steps keep them until the game ends: the first node's enter lays
    // them again, and each would then lie twice.
    BattleFlow::Instance().RestartBattle();
    world.WaitForPhase("OnRestartDone");
    world.WaitForPhase("OnNodeEnter 0");
    EXPECT_EQ(supplies(), 1u);
    // The controller keeps its own list beside the pool's, and the supply of the first play has to
    // leave both.
    EXPECT_EQ(BattleSupplyCtrl::Instance().pickableObjects.size(), 1u);
}

TEST_F(BattleFlowTest, AnEndThatWasDueDoesNotEndThePlayAfterARestart) {
    world.SetNodes(Testing::BattleWorld::kQuietNode);
    world.Begin();
    // Due in one second, and the restart comes before it.
    BattleFlow::Instance().GameEndDelay(1, BattleResult::Defeat);
    world.TakePhases();
    BattleFlow::Instance().RestartBattle();
    world.WaitForPhase("OnRestartDone");
    // Longer than the delay, so an end that outlived the restart would show by now.
    Loop::Advance(3);
    EXPECT_FALSE(world.HasSeen("OnGameEnd Defeat"));

    // The restart drops only the end that was pending; a new one asked for in the replay still
    // comes.
    BattleFlow::Instance().GameEndDelay(1, BattleResult::Defeat);
    world.WaitForPhase("OnGameEnd Defeat");
}

TEST_F(BattleFlowTest, AWaveWithoutMonstersIsNoObstacle) {
    // The first node has one empty wave, the second has two and a limit of five seconds. No kill
    // will ever come, so an empty wave has to count as cleared, or the first node would never end
    // and the second would fail on its time.
    world.SetNodes(R"([{"taskInfos": [{"condition": "KillAllMonster"}], "monsterWaveDatas": [{"monsters": []}]},
                       {"taskInfos": [{"condition": "KillAllMonsterInNSeconds", "args": "5"}],
                        "monsterWaveDatas": [{"monsters": []}, {"wave": 1, "monsters": []}]}])");
    world.Begin();
    world.WaitForPhase("OnGameEnd Win");
    EXPECT_FALSE(world.HasSeen("OnNodeFailed 1"));
}

TEST_F(BattleFlowTest, ManyBattlesLeaveNothingBehind) {
    world.SetNodes(kThreeQuickNodes);
    const Ptr<LevelData> level = LevelSystem::Instance().GetLevelData(world.kLevel);
    // With no rewards the bag and the debts do not grow from battle to battle, which would look
    // like something left behind.
    level->reward1 = 0;
    level->reward2 = 0;

    // One call of the function is one full round. It has to end with Leave, or the battle still
    // running would count as left over.
    Testing::BattleWorld::ExpectNothingLeftBehind(20, [&](int) {
        world.Begin();
        world.WaitForPhase("OnGameEnd Win");
        world.Leave();
    });
}

}  // namespace
}  // namespace Game
