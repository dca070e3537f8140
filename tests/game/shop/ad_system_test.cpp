/*
 * Drives the advert system over a table of eight placements, with a scripted device in place of
 * the real advert SDK. A view starts with a play call, the device's reports are sent in as text
 * messages, and advancing the loop brings them to the callback. Claims go through GetReward of a
 * placement, which pays the reward and counts the view. Both paths share the PlayerAdData records,
 * one for each advert point, so the tests look mainly at their count and progress text, besides
 * gold and statistics. Restarting shows which of these limits and repairs hold for saved data.
 */
#include <gmock/gmock.h>

#include <limits>

#include "device/device_link.h"
#include "engine/core/loop.h"
#include "framework/core/log/game_log.h"
#include "framework/core/time/daily_system.h"
#include "framework/core/time/time_task.h"
#include "framework/core/time/time_util.h"
#include "framework/data/table.h"
#include "game/data/config/shop_data.h"
#include "game/data/player/player_shop_data.h"
#include "game/data/player/player_statistics_data.h"
#include "game/items/rewards/reward.h"
#include "game/services/statistics_system.h"
#include "game/shop/ad_system.h"
#include "game/shop/iap_system.h"
#include "game/startup/frame_drivers.h"
#include "game/support/player_world.h"
#include "game/support/scripted_device.h"
#include "support/player.h"

namespace Game {
namespace {

using SDK::E_AdCallBackState;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kTenGold = 1;  // PlayerWorld's reward of 10 gold

class AdSystemTest : public Testing::PlayerWorld {
protected:
    AdSystemTest() {
        // A rewardID of 0 leaves a placement without a reward, and 1 is the 10 gold of kTenGold.
        // What args means depends on the type: the main row pays three times on a 2, while the
        // unlock row stops after three on a 3.
        data.AddRows<AdData>(R"(ID,adType,adSubType,adPoint,rewardID,rewardCount,args,adID
            1,AD_Main,RewardedVideo,main,1,1,2,1
            2,AD_Unlock,RewardedVideo,unlock,1,1,3,2
            3,AD_SkinSecretKey,RewardedVideo,key,0,0,4,3
            4,AD_LevelUp,RewardedVideo,level_up,0,0,,4
            5,AD_Sign,RewardedVideo,sign,0,0,,5
            6,AD_StarChestInter,InterstitialAd,star_inter,0,0,,6
            7,AD_DealGold,RewardedVideo,deal_gold,1,2,,7
            8,AD_LevelUnlock,RewardedVideo,level_unlock,0,0,0,8)");
        GameUpdater::Instance();
        PlayerWorld::Start();
        // The device's answers are scripted before the adverts start, so even a question asked
        // during start-up finds one.
        device->Script("RewardVideoAdReady", true);
        device->Script("InterstitialAdIsReady", true);
        device->Script("ShowRewardVideoAd");
        device->Script("ShowInterstitialAd");
        StartAdverts();
    }

    void StartAdverts() {
        Testing::GameData::Init(StatisticsSystem::Instance());
        Testing::GameData::Init(IapSystem::Instance());
        Testing::GameData::Init(adverts);
    }

    // Extends the restart of PlayerWorld, because the three services have to be initialised again
    // before a test goes on with the saved data.
    void Restart() {
        PlayerWorld::Restart();
        StartAdverts();
    }

    Ptr<ADItem> Placement(ADType type) const { return adverts.GetItemBuyType(type); }

    // A missing record reads as 0, so a test that must know whether a record exists has to call
    // GetPlayerAdData itself.
    int CountOf(const std::string& point) {
        const Ptr<PlayerAdData> record = adverts.GetPlayerAdData(point);
        return record ? record->count : 0;
    }

    /// Plays a rewarded video of that type and has the device report `states`.
    std::vector<E_AdCallBackState> Watch(ADType type, const std::string& point, std::vector<std::string> states) {
        std::vector<E_AdCallBackState> heard;
        adverts.PlayRewardedVideoAd(type, point,
                                    Unowned([&heard](E_AdCallBackState state) { heard.push_back(state); }));
        for (const std::string& state : states) {
            // A report is the name of the state, optionally followed by an underscore and the
            // revenue: "Rewarded_0.0125" is a paid view worth 0.0125.
            SDK::DeviceLink::SendMessage("AdUACommunication", "RewardedVideoAdState", state);
        }
        // Gives the loop time to deliver the reports, so that heard is filled before it is
        // returned.
        Loop::Advance(0.1f);
        return heard;
    }

    const PlayerStatisticsData& Statistics() const { return *StatisticsSystem::Instance().playerStatisticsData(); }

    Ptr<Testing::ScriptedDevice> device = Testing::ScriptedDevice::Start();
    // Tests go on using this reference after Restart(), so they rely on the singleton staying the
    // same object.
    ADSystem& adverts = ADSystem::Instance();
};

TEST_F(AdSystemTest, EachRowBecomesAPlacementOfItsKind) {
    ASSERT_EQ(adverts.adItems.size(), 8u);
    EXPECT_EQ(Placement(ADType::AD_Unlock)->adData->adPoint, "unlock");
    EXPECT_EQ(Placement(ADType::AD_Main)->reward->rewardId, kTenGold);
    // Three different misses all give null: a row without a reward, a type without a row, and an
    // unknown advert point.
    EXPECT_FALSE(Placement(ADType::AD_LevelUp)->reward);
    EXPECT_FALSE(Placement(ADType::AD_Revive));
    EXPECT_FALSE(adverts.GetAdDataByAdPoint("nowhere"));
}

TEST_F(AdSystemTest, TheLobbyAdvertPaysThreeTimesADayOnAnArgumentOfTwoAndAgainAfterTheDailyReset) {
    const Ptr<ADItem> main = Placement(ADType::AD_Main);
    std::vector<bool> paid;
    paid.reserve(4);
    for (int claim = 0; claim < 4; ++claim) {
        paid.push_back(main->GetReward());
    }
    EXPECT_THAT(paid, ElementsAre(true, true, true, false));
    EXPECT_EQ(Gold(), 30);
    EXPECT_EQ(CountOf("main"), 3);
    // The progress text is the count read by the claim, before its own view.
    EXPECT_EQ(adverts.GetPlayerAdData("main")->args, "2");

    // Moves the clock to six in the morning of the next day, then runs the loop so that the reset
    // can take place. Count and progress text both return to zero, and a claim pays again.
    TimeUtil::SetNetTime(Testing::GameData::kStartTime.Date().AddDays(1).AddHours(6));
    Loop::Advance(2);
    EXPECT_EQ(CountOf("main"), 0);
    EXPECT_EQ(adverts.GetPlayerAdData("main")->args, "0");
    EXPECT_TRUE(main->GetReward());
}

TEST_F(AdSystemTest, AWatchedLobbyAdvertIsCountedOnceByItsClaim) {
    // Of the three reports only Rewarded is passed on. For this type the view itself leaves the
    // count at 0 and the claim raises it to 1; if both counted, one video would use up two of the
    // day's three claims.
    EXPECT_THAT(Watch(ADType::AD_Main, "main", {"Display_0", "Rewarded_0.5", "Close_0"}),
                ElementsAre(E_AdCallBackState::Rewarded));
    EXPECT_EQ(CountOf("main"), 0);
    EXPECT_TRUE(Placement(ADType::AD_Main)->GetReward());
    EXPECT_EQ(CountOf("main"), 1);
}

TEST_F(AdSystemTest, OnlyAPaidVideoIsRecordedCountedAndHeard) {
    // A video closed without a Rewarded report leaves no trace: no callback, no count and no
    // statistics.
    EXPECT_THAT(Watch(ADType::AD_LevelUp, "level_up", {"Close_0"}), IsEmpty());
    EXPECT_EQ(CountOf("level_up"), 0);
    EXPECT_EQ(Statistics().cum_ad_times_v120, 0);

    EXPECT_THAT(Watch(ADType::AD_LevelUp, "level_up", {"Rewarded_0.0125"}), ElementsAre(E_AdCallBackState::Rewarded));
    EXPECT_EQ(CountOf("level_up"), 1);
    EXPECT_EQ(Statistics().cum_ad_times_v120, 1);
    EXPECT_DOUBLE_EQ(Statistics().cum_ad_revenue_v120, 0.0125);
    // Two videos were played, but only the paid one may send the finish event.
    EXPECT_THAT(device->TakeCalls("OnEvent(RewardVideoFinish"), testing::SizeIs(1));
}

TEST_F(AdSystemTest, AReportWithoutRevenueOrOfAKindWithoutPlacementStillReachesTheCallback) {
    // Without an underscore there is no revenue to read. The report counts as 0 revenue and the
    // player still gets the callback.
    EXPECT_THAT(Watch(ADType::AD_LevelUp, "level_up", {"Rewarded"}), ElementsAre(E_AdCallBackState::Rewarded));
    EXPECT_EQ(Statistics().cum_ad_revenue_v120, 0);

    // AD_Revive has no row in the table. The callback must come all the same, but neither the
    // report nor the direct update below may create a record for it.
    EXPECT_THAT(Watch(ADType::AD_Revive, "revive", {"Rewarded_0.25"}), ElementsAre(E_AdCallBackState::Rewarded));
    EXPECT_FALSE(adverts.GetPlayerAdData("revive"));
    adverts.UpDataGoldAndSoul(ADType::AD_Revive, "revive");
    EXPECT_FALSE(adverts.GetPlayerAdData("revive"));
}

TEST_F(AdSystemTest, EveryInterstitialReportIsAViewAndReachesTheCallback) {
    std::vector<E_AdCallBackState> heard;
    adverts.PlayInterstitialAd(ADType::AD_StarChestInter, "star_inter",
                               Unowned([&heard](E_AdCallBackState state) { heard.push_back(state); }));
    // Unlike rewarded videos, where Display and Close are not passed on, each interstitial report
    // is heard and counted. This one advert therefore raises the record, the interstitial count
    // and the statistics to 3.
    for (const char* state : {"Display_0.01", "Click_0", "Close_0"}) {
        SDK::DeviceLink::SendMessage("AdUACommunication", "InterstitialAdState", state);
    }
    Loop::Advance(0.1f);
    EXPECT_THAT(heard, ElementsAre(E_AdCallBackState::Display, E_AdCallBackState::Click, E_AdCallBackState::Close));
    EXPECT_EQ(CountOf("star_inter"), 3);
    EXPECT_EQ(adverts.GetInterstitialCount(), 3);
    EXPECT_EQ(Statistics().cum_ad_times_v120, 3);
}

TEST_F(AdSystemTest, TheUnlockAdvertStopsAtItsLimitForGood) {
    const Ptr<ADItem> unlock = Placement(ADType::AD_Unlock);
    for (int claim = 0; claim < 3; ++claim) {
        EXPECT_TRUE(unlock->IsCanPlay());
        EXPECT_TRUE(unlock->GetReward());
    }
    EXPECT_FALSE(unlock->IsCanPlay());
    EXPECT_FALSE(unlock->GetReward());
    // As with the lobby advert, the text holds the count from before the last claim, here 2 of the
    // 3 allowed.
    EXPECT_EQ(adverts.GetPlayerAdData("unlock")->args, "2/3");
    // The limit has to come from the saved record, since a new session must not open the placement
    // again.
    Restart();
    EXPECT_FALSE(Placement(ADType::AD_Unlock)->GetReward());
}

TEST_F(AdSystemTest, TheSkinKeyAdvertRestsForTheHoursOfItsView) {
    const Ptr<ADItem> key = Placement(ADType::AD_SkinSecretKey);
    EXPECT_TRUE(key->IsCanPlay());
    // The last argument is the rest in hours. It becomes a running task of 4 x 3600 = 14400
    // seconds; the tolerance of 2 allows for time that passes meanwhile.
    adverts.SetPlayerData(ADType::AD_SkinSecretKey, "key", 0, 4);
    EXPECT_FALSE(key->IsCanPlay());
    ASSERT_TRUE(key->timeTask);
    EXPECT_NEAR(key->timeTask->currentTime, 4 * 3600, 2);
    // Moving the clock by the full four hours is enough to make the placement playable again.
    TimeUtil::SetNetTime(TimeUtil::NetNow().AddHours(4));
    EXPECT_TRUE(key->IsCanPlay());
}

TEST_F(AdSystemTest, ARefusedSignInClaimStillCountsAndCallsBackEmpty) {
    bool isCalled = false;
    // The sign row has no reward, so the claim returns false. The callback still runs, with an
    // empty list, so a caller waiting for it is not left hanging, and the view is counted.
    EXPECT_FALSE(Placement(ADType::AD_Sign)->GetReward(Unowned([&isCalled](const ItemShows& rows) {
        isCalled = true;
        EXPECT_THAT(rows, IsEmpty());
    })));
    EXPECT_TRUE(isCalled);
    EXPECT_EQ(CountOf("sign"), 1);
}

TEST_F(AdSystemTest, AClaimGrantsItsRewardCountTimesAndListsEachGrant) {
    ItemShows shown;
    // A rewardCount of 2 grants the 10 gold twice and lists two entries, but it remains one claim
    // and raises the count by 1.
    EXPECT_TRUE(Placement(ADType::AD_DealGold)->GetReward(Unowned([&shown](const ItemShows& rows) { shown = rows; })));
    EXPECT_EQ(Gold(), 20);
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(CountOf("deal_gold"), 1);
}

TEST_F(AdSystemTest, AnOldProgressTextOfTheLobbyAdvertIsRepairedAtTheStart) {
    const Ptr<PlayerAdData> record = New<PlayerAdData>();
    record->adType = ADType::AD_Main;
    record->point = "main";
    record->adID = 1;
    record->count = 2;
    // This is the "count/limit" form, which the lobby advert no longer uses. The record goes
    // straight into the table, and the restart must cut the text to "2".
    record->args = "2/5";
    DataSystem::GetPlayerTable<PlayerAdData>()->Insert(record);
    Restart();
    EXPECT_EQ(adverts.GetPlayerAdData("main")->args, "2");
}

// The watched count is the sum over the records. Two largest ints would overflow and are held at
// the maximum, the smallest int plus -1 is raised to 0, and 3 + 4 = 7 shows that ordinary sums are
// left alone.
TEST_F(AdSystemTest, AWatchedCountOfADamagedSaveIsHeldBetweenZeroAndTheLargestInt) {
    const struct {
        int first;
        int second;
        int watched;
    } cases[] = {
        {std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), std::numeric_limits<int>::max()},
        {std::numeric_limits<int>::min(), -1, 0},
        {3, 4, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        // Removes the records of the previous case, which would otherwise be added to this sum.
        DataSystem::GetPlayerTable<PlayerAdData>()->DeleteAll();
        for (const auto& [point, count] : {std::pair{"main", c.first}, std::pair{"unlock", c.second}}) {
            const Ptr<PlayerAdData> record = New<PlayerAdData>();
            record->point = point;
            record->count = count;
            DataSystem::GetPlayerTable<PlayerAdData>()->Insert(record);
        }
        // The records were written behind the advert system's back, so it is started afresh on
        // them before the sum is read.
        Restart();
        EXPECT_EQ(adverts.GetWatchAdCount(), c.watched);
    }
}

TEST_F(AdSystemTest, ReadinessIsRaisedOnlyWhenItChanges) {
    std::vector<bool> raised;
    adverts.onRewardedVideoAdReady.Add(Unowned([&raised](bool isReady) { raised.push_back(isReady); }));
    // The device stays ready for the whole 4.5 seconds, yet true may be raised only once. After
    // the answer changes, 2.5 seconds must be enough for the single false.
    Loop::Advance(4.5f);
    device->Script("RewardVideoAdReady", false);
    Loop::Advance(2.5f);
    EXPECT_THAT(raised, ElementsAre(true, false));
}

TEST_F(AdSystemTest, TheLockedLevelAdvertIsNeverOfferedToAPayer) {
    EXPECT_TRUE(Placement(ADType::AD_LevelUnlock)->IsCanPlay());
    const auto purchase = New<PlayerIapData>();
    purchase->sku = "gold";
    // There is no restart after this insert, so the placement must notice the purchase while the
    // game is running.
    DataSystem::GetPlayerTable<PlayerIapData>()->Insert(purchase);
    EXPECT_FALSE(Placement(ADType::AD_LevelUnlock)->IsCanPlay());
}

}  // namespace
}  // namespace Game
