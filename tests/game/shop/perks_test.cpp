#include <gmock/gmock.h>

#include "device/sdk_system.h"
#include "engine/core/clock.h"
#include "engine/core/loop.h"
#include "engine/io/preferences.h"
#include "framework/core/services/framework_mgr.h"
#include "framework/core/time/daily_system.h"
#include "framework/core/time/time_task.h"
#include "framework/core/time/time_util.h"
#include "framework/resources/file_path_util.h"
#include "game/data/config/reward_data.h"
#include "game/data/config/shop_data.h"
#include "game/data/config/skin_data.h"
#include "game/data/data_system.h"
#include "game/data/player/player_shop_data.h"
#include "game/data/player/player_skin_data.h"
#include "game/items/rewards/reward.h"
#include "game/progression/unlock_function_system.h"
#include "game/progression/vigor_system.h"
#include "game/services/statistics_system.h"
#include "game/shop/iap_system.h"
#include "game/shop/month_card_system.h"
#include "game/shop/vip_system.h"
#include "game/support/player_world.h"
#include "game/support/saved_at_each_line.h"
#include "game/support/scripted_device.h"
#include "support/player.h"

namespace Game {
namespace {

using testing::AnyOf;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kGoldCard = 11;   // 30 days, 100 gold a day, 50 more souls on activation, lends skin 102, head 2
constexpr int kYearCard = 12;   // 365 days, 300 gold a day
constexpr int kTrialCard = 13;  // one free day
constexpr int kLentSkin = 102;
constexpr int kHead = 2;

/// The VIP levels and month cards on their own small tables, bought through the sandbox store.
class PerksTest : public Testing::PlayerWorld {
protected:
    PerksTest() {
        data.AddRows<IapData>(R"(ID,type,sku,name,usPrice,args,isFree,vipCount,itemRank,freeTrialSkin
            11,Iap_MonthCard,gold.card,Gold,4.99,0_30_101_50_1_0.1_0.1_2,false,15,1,102
            12,Iap_MonthCard,year.card,Year,49.99,2_365_102_0_3_0.3_0.2_0,false,0,2,
            13,Iap_MonthCard,trial.card,Trial,0,3_1_103_0_0_0_0_0,true,0,3,)");
        data.AddRows<RewardData>(R"(ID,reward
            101,"{""gold"":100}"
            102,"{""gold"":300}"
            103,"{""gold"":5}"
            201,"{""soul"":1}"
            202,"{""soul"":2}"
            203,"{""soul"":3}"
            301,"{""gold"":7}")");
        // Level 0 is left out: a fixture row with the ID 0 would be given the next free one.
        data.AddRows<VipData>(R"(ID,level,needCount,goldAddPercent,conquerCountAddPercent,everyDayRewardID,vipUpRewardID
            1,1,10,0.15,0.15,301,201
            2,2,20,0.15,0.14,301,202
            3,3,30,0.5,0.5,301,203)");
        data.AddRows<SkinData>("ID,type\n102,Role");
        data.AddRows<HeadPictureData>("ID,type\n2,HeadPicture");
        FrameworkMgr::AddUpdate(TimeTask::Update);
        Start();
    }

    void Start() {
        PlayerWorld::Start();
        // The merchant's function, which month-card rewards wait for, opens at the first level.
        FilePathUtil::SafeWriteAllText(FilePathUtil::PersistentDataPath4Res() + "UnlockFunctionConfig.json",
                                       R"([{"functionName":0,"unlockType":0,"args":"110101"}])");
        Testing::GameData::Init(UnlockFunctionSystem::Instance());
        UnlockFunctionSystem::Instance().TryUnlockFunction(UnlockType::PassLevel, "110101");
        Testing::GameData::Init(StatisticsSystem::Instance());
        Testing::GameData::Init(store);
        store.OnLobbySystemsStarted();
        Testing::GameData::Init(vip);
        Testing::GameData::Init(cards);
        // The dailies check once a second.
        Loop::Advance(1.1f);
        DailySystem::Instance().Update();
    }

    /// A new run of the game on the same save, at that time of both clocks.
    void RestartAt(DateTime now) {
        Clock::SetUtcNow(now);
        TimeUtil::SetNetTime(now);
        device = Testing::ScriptedDevice::Start();
        data.Stop();
        Start();
    }

    /// As the system kills the game once the save's file holds every write: the preferences are left as they were
    /// last saved, here never.
    void RestartAfterAKillAt(DateTime now) {
        Preferences::Reload();
        RestartAt(now);
    }

    /// What the save's file holds of `queries` at each line logged while a run after a kill starts at `now`, so that a
    /// kill at any of them can be judged.
    std::vector<std::vector<long>> SavedAtEachLineOfAStartAfterAKillAt(DateTime now, std::vector<std::string> queries) {
        Clock::SetUtcNow(now);
        TimeUtil::SetNetTime(now);
        data.Stop();
        Preferences::Reload();
        const Testing::SavedAtEachLine file(std::move(queries));
        Start();
        return file.moments;
    }

    IapBuyResult Buy(int id) {
        IapBuyResult answer = IapBuyResult::JsonError;
        store.GetIapById(id)->Buy(Unowned([&answer](IapBuyResult result, Ptr<Iap>) { answer = result; }));
        Loop::Advance(0.1f);
        if (!store.GetIapById(id)->iapData->isFree && answer == IapBuyResult::JsonError) {
            Testing::Tap("buyBtn");
            Loop::Advance(0.1f);
        }
        return answer;
    }

    std::int64_t GoldOfDailyRewards() {
        std::int64_t before = Gold();
        for (const Ptr<Reward>& reward : cards.TryPopMonthCardRewardPop()) {
            reward->GetReward();
        }
        return Gold() - before;
    }

    bool Lends(int skinId) const {
        return DataSystem::GetPlayerTable<PlayerSkinData>()->Where(
                   [skinId](const PlayerSkinData& row) { return row.skinId == skinId && row.isFreeTrial; }) != nullptr;
    }

    void SetVip(int vipId) {
        const Ptr<PlayerVipData> row = vip.playerVipData();
        row->vipId = vipId;
        DataSystem::GetPlayerTable<PlayerVipData>()->Update(row);
    }

    Ptr<Testing::ScriptedDevice> device = Testing::ScriptedDevice::Start();
    IapSystem& store = IapSystem::Instance();
    VipSystem& vip = VipSystem::Instance();
    MonthCardSystem& cards = MonthCardSystem::Instance();
};

TEST_F(PerksTest, VipBonusesRoundGoldUpAndConquerDropsHalfUp) {
    struct Case {
        int vipId;
        int gold;
        int conquer;
    };
    // 0.15 × 10 is 1.5 in floats: gold rounds it up to 2, conquer drops round half up to 2; 0.14 × 10 gives 1.
    for (const Case& expected : {Case{0, 0, 0}, Case{1, 2, 2}, Case{2, 2, 1}, Case{3, 5, 5}}) {
        SCOPED_TRACE(expected.vipId);
        SetVip(expected.vipId);
        EXPECT_EQ(vip.GetVipDemonGold(10), expected.gold);
        EXPECT_EQ(vip.GetVipConquerCount(10), expected.conquer);
    }
    SetVip(99);
    EXPECT_EQ(vip.GetVipDemonGold(10), 0);
}

TEST_F(PerksTest, PointsRiseThroughEveryLevelTheyReachAndGrantEachLevelOnce) {
    std::vector<int> raised;
    std::vector<int> rewardIds;
    vip.onVipChanged.Add(Unowned([&](int level, const std::vector<Ptr<Reward>>& rewards) {
        raised.push_back(level);
        for (const Ptr<Reward>& reward : rewards)
            rewardIds.push_back(reward->rewardId);
    }));
    vip.TryLevelUp(0);
    EXPECT_THAT(raised, IsEmpty());

    vip.TryLevelUp(35);
    EXPECT_THAT(raised, ElementsAre(3));
    EXPECT_THAT(rewardIds, ElementsAre(201, 202, 203));
    EXPECT_EQ(Soul(), 6);
    EXPECT_EQ(vip.curVipLevel(), 3);
    EXPECT_EQ(vip.GetVipDataByPlayerVipId()->ID, 3);
    EXPECT_EQ(vip.GetNextLevelCount(2), 30);
    EXPECT_EQ(vip.GetNextLevelCount(3), 5000);

    // At the top level points still add up, and nothing more is granted.
    vip.TryLevelUp(100);
    EXPECT_THAT(raised, ElementsAre(3));
    EXPECT_EQ(vip.curVipCount(), 135);

    // The first level made the daily reward due at once; it is given once.
    ASSERT_TRUE(vip.TryGetEveryDayReward());
    EXPECT_FALSE(vip.TryGetEveryDayReward());
    EXPECT_EQ(Gold(), 7);

    RestartAt(Testing::GameData::kStartTime);
    EXPECT_EQ(vip.curVipLevel(), 3);
    EXPECT_EQ(vip.curVipCount(), 135);
    EXPECT_FALSE(vip.canGetEveryDayReward());
}

TEST_F(PerksTest, ABoughtCardGrantsItsPerksOnceAndItsRewardEachDay) {
    VigorSystem::Instance().TryCostVigor(5);
    EXPECT_EQ(Buy(kGoldCard), IapBuyResult::Success);
    EXPECT_TRUE(cards.IsActiveMonthCard(MonthCardType::Gold));
    EXPECT_EQ(cards.GetLeftDays(MonthCardType::Gold), 30);
    EXPECT_EQ(Gold(), 100);
    // 50 from the card and 1 from VIP level 1, which its points reach.
    EXPECT_EQ(Soul(), 51);
    EXPECT_EQ(vip.curVipCount(), 15);
    EXPECT_TRUE(Lends(kLentSkin));
    EXPECT_TRUE(player.IsUnlockHeadPicture(kHead));
    const Ptr<PlayerVigorData> vigor = VigorSystem::Instance().playerVigorData;
    EXPECT_EQ(vigor->curVigor, vigor->maxVigor);
    // The day of purchase owes no reward.
    EXPECT_EQ(GoldOfDailyRewards(), 0);

    // An active card is not sold again: the store is not asked and nothing is charged or granted.
    device->TakeCalls();
    EXPECT_EQ(Buy(kGoldCard), IapBuyResult::MaxCount);
    EXPECT_THAT(device->TakeCalls("Purchase"), IsEmpty());
    EXPECT_EQ(Gold(), 100);
    EXPECT_EQ(store.GetPlayerIapDataByID(kGoldCard)->count, 1);

    RestartAt(Testing::GameData::kStartTime.AddHours(2));
    EXPECT_EQ(cards.GetLeftDays(MonthCardType::Gold), 30);
    EXPECT_EQ(GoldOfDailyRewards(), 0);

    // A day later the reward is due once, however often the game starts.
    RestartAt(Testing::GameData::kStartTime.AddDays(1));
    EXPECT_EQ(cards.GetLeftDays(MonthCardType::Gold), 29);
    EXPECT_EQ(GoldOfDailyRewards(), 100);
    EXPECT_EQ(GoldOfDailyRewards(), 0);
    RestartAt(Testing::GameData::kStartTime.AddDays(1).AddHours(1));
    EXPECT_EQ(GoldOfDailyRewards(), 0);
}

TEST_F(PerksTest, AnEndedCardIsTakenAwayWithItsSkinsUnlessItsLastRewardIsCollectedFirst) {
    Buy(kGoldCard);
    Buy(kYearCard);
    // The gold card's end passes while the game is closed; the year card still runs.
    RestartAt(Testing::GameData::kStartTime.AddDays(31));
    EXPECT_FALSE(cards.IsActiveMonthCard(MonthCardType::Gold));
    EXPECT_FALSE(Lends(kLentSkin));
    EXPECT_TRUE(cards.IsActiveMonthCard(MonthCardType::YearCard));
    EXPECT_EQ(GoldOfDailyRewards(), 300);

    // Collecting first ends the card without taking its skins back.
    cards.UpdateLeftDays();
    const Ptr<PlayerMonthCardData> year = DataSystem::GetPlayerTable<PlayerMonthCardData>()->First();
    year->targetTime = TimeUtil::NetNow().AddHours(-1);
    year->isGetReward = false;
    EXPECT_EQ(GoldOfDailyRewards(), 300);
    EXPECT_FALSE(cards.IsActiveMonthCard(MonthCardType::YearCard));
    EXPECT_EQ(cards.GetLeftDays(MonthCardType::YearCard), 0);
}

TEST_F(PerksTest, TheFreeTrialEndsByItsOwnTimerAndOwesNoDailyReward) {
    EXPECT_EQ(Buy(kTrialCard), IapBuyResult::Success);
    EXPECT_TRUE(cards.isFreeTrial);
    EXPECT_EQ(cards.freeTrialTargetTime, TimeUtil::NetNow().AddDays(1));
    EXPECT_FALSE(store.GetPlayerIapDataByID(kTrialCard));
    EXPECT_EQ(GoldOfDailyRewards(), 0);

    RestartAt(Testing::GameData::kStartTime.AddHours(23));
    EXPECT_TRUE(cards.isFreeTrial);
    TimeUtil::SetNetTime(Testing::GameData::kStartTime.AddDays(1).AddSeconds(1));
    Loop::Advance(1.5f);
    EXPECT_FALSE(cards.isFreeTrial);
    EXPECT_FALSE(cards.IsActiveMonthCard(MonthCardType::GoldFreeTrial));
}

TEST_F(PerksTest, ACardsDayIsPaidOnceThroughAKillAfterItsPaymentOrInTheFrameOfItsRefresh) {
    Buy(kGoldCard);
    const DateTime nextDay = Testing::GameData::kStartTime.AddDays(1);
    RestartAt(nextDay);
    EXPECT_EQ(GoldOfDailyRewards(), 100);
    RestartAfterAKillAt(nextDay.AddHours(1));
    EXPECT_EQ(GoldOfDailyRewards(), 0) << "paid again after a kill";
    EXPECT_EQ(cards.GetLeftDays(MonthCardType::Gold), 29);

    // Killed at any line of the refresh's frame, the save holds the day and the card's reset, or neither.
    const std::string refreshed =
        "SELECT coalesce((SELECT lastDayOfYear FROM PlayerDailyData WHERE key = 'MonthCardSystem'), -1)";
    const std::string owed = "SELECT NOT isGetReward FROM PlayerMonthCardData";
    const DateTime thirdDay = nextDay.AddDays(1);
    const std::vector<long> before = {nextDay.DayOfYear(), 0};
    const std::vector<long> after = {thirdDay.DayOfYear(), 1};
    EXPECT_THAT(SavedAtEachLineOfAStartAfterAKillAt(thirdDay, {refreshed, owed}), Each(AnyOf(before, after)))
        << "what a kill in the refresh leaves";
    EXPECT_THAT((std::vector{Testing::SavedNumber(refreshed), Testing::SavedNumber(owed)}), after);
    RestartAfterAKillAt(thirdDay.AddHours(1));
    EXPECT_EQ(GoldOfDailyRewards(), 100);
    RestartAfterAKillAt(thirdDay.AddHours(2));
    EXPECT_EQ(GoldOfDailyRewards(), 0);
}

TEST_F(PerksTest, ACardsDayThatTheBuildBeforeRecordedInThePreferencesIsNeitherPaidAgainNorLost) {
    Buy(kGoldCard);
    const DateTime nextDay = Testing::GameData::kStartTime.AddDays(1);
    RestartAt(nextDay);
    EXPECT_EQ(GoldOfDailyRewards(), 100);

    // The build before kept the day in the preferences alone.
    data.Stop();
    data.OpenSave().Execute("DELETE FROM PlayerDailyData");
    Preferences::Save();
    RestartAfterAKillAt(nextDay.AddHours(1));
    EXPECT_EQ(GoldOfDailyRewards(), 0);

    data.Stop();
    data.OpenSave().Execute("DELETE FROM PlayerDailyData");
    RestartAfterAKillAt(nextDay.AddDays(1));
    EXPECT_EQ(GoldOfDailyRewards(), 100);
}

TEST_F(PerksTest, TheVipDailyRewardIsPaidOnceThroughAKill) {
    vip.TryLevelUp(15);
    ASSERT_TRUE(vip.TryGetEveryDayReward());
    const DateTime nextDay = Testing::GameData::kStartTime.AddDays(1);
    RestartAt(nextDay);
    ASSERT_TRUE(vip.TryGetEveryDayReward());
    RestartAfterAKillAt(nextDay.AddHours(1));
    EXPECT_FALSE(vip.canGetEveryDayReward()) << "due again after a kill";
    EXPECT_EQ(Gold(), 14);

    const std::string refreshed =
        "SELECT coalesce((SELECT lastDayOfYear FROM PlayerDailyData WHERE key = 'VipSystem'), -1)";
    const std::string due = "SELECT canGetEveryDayReward FROM PlayerVipData";
    const DateTime thirdDay = nextDay.AddDays(1);
    EXPECT_THAT(SavedAtEachLineOfAStartAfterAKillAt(thirdDay, {refreshed, due}),
                Each(AnyOf(std::vector<long>{nextDay.DayOfYear(), 0}, std::vector<long>{thirdDay.DayOfYear(), 1})))
        << "what a kill in the refresh leaves";
    EXPECT_EQ(Testing::SavedNumber(refreshed), thirdDay.DayOfYear());
    ASSERT_TRUE(vip.TryGetEveryDayReward());
    RestartAfterAKillAt(thirdDay.AddHours(1));
    EXPECT_FALSE(vip.TryGetEveryDayReward());
    EXPECT_EQ(Gold(), 21);
}

}  // namespace
}  // namespace Game
