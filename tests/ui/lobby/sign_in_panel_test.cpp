/*
 * Plays a player's visits to the sign-in screen's three tabs (month, week and level gifts) and
 * compares the rows the reward pop-up lists with what reaches the player's purse and bag. A test
 * first calls StartOn(), which fills the config tables and starts the systems, then adjusts the
 * saved state, opens a tab and taps. Claims end in TakeGranted(), which reads the pop-up and
 * closes it, so that the next claim meets a fresh one.
 */
#include "ui/lobby/sign_in/sign_in_panel.h"

#include <gmock/gmock.h>

#include "engine/canvas/controls/scroll_bar.h"
#include "engine/core/loop.h"
#include "framework/core/time/time_util.h"
#include "framework/data/table.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/item_data.h"
#include "game/data/config/reward_data.h"
#include "game/data/config/shop_data.h"
#include "game/data/config/task_data.h"
#include "game/data/data_system.h"
#include "game/data/player/player_data.h"
#include "game/data/player/player_shop_data.h"
#include "game/data/player/player_sign_data.h"
#include "game/engagement/sign_for_activity_system.h"
#include "game/engagement/sign_for_month_system.h"
#include "game/progression/player_system.h"
#include "game/services/statistics_system.h"
#include "game/shop/ad_system.h"
#include "game/startup/common_system.h"
#include "game/support/game_ui.h"
#include "game/support/player_world.h"
#include "game/support/scripted_device.h"
#include "support/player.h"
#include "ui/lobby/sign_in/sign_in_level_reward.h"
#include "ui/popups/reward_popups.h"

using namespace Game;
using namespace Game::UI;
using namespace Testing;
using testing::ElementsAre;

namespace {

/// Every day of both calendars and the one level gift pay reward 901, 100 gold and 2 scrap; the month's catch-ups start
/// at 10.
class SignInScreens : public PlayerWorld {
protected:
    // Adds a level gift for level 1 alone. Rows a test has added beforehand stay beside these, so
    // such a test must leave out level 1.
    void StartOn(DateTime day) {
        data.AddRows<RewardData>(R"(ID,reward
            901,"{""gold"":100,""itemReward"":[{""rewardList"":[{""id"":1,""count"":2}]}]}")");
        data.AddRows<SignForMonthData>(
            "ID,signId,index,reward\n1,1,1,901\n2,2,2,901\n3,3,3,901\n4,4,4,901\n5,5,5,901\n6,6,6,901\n7,7,7,901");
        data.AddRows<SignForActivityData>(
            "ID,signId,index,reward\n1,1,1,901\n2,2,2,901\n3,3,3,901\n4,4,4,901\n5,5,5,901\n6,6,6,901\n7,7,7,901");
        data.AddRows<CurrencyData>(
            "ID,type,icon,name\n1,SoulFragment,diamond,currency_soul\n2,DemonGold,coin,currency_gold");
        data.AddRows<LevelGiftPackageData>("ID,level,reward\n1,1,901");
        data.AddRows<AdData>(R"(ID,adType,adSubType,adPoint,rewardID,rewardCount,args,adID
            1,AD_Sign,RewardedVideo,sign_ad,0,1,,1
            2,AD_ActivitySigin,RewardedVideo,activity_sign_ad,0,1,,2
            3,AD_LevelGift,RewardedVideo,level_gift_ad,0,1,,3
            4,AD_BattleEndFail,RewardedVideo,battle_fail_ad_1,0,1,1,4)");
        // The clock is set before Start() and the Init calls below, so a system that reads the
        // date as it starts sees the test's day.
        TimeUtil::SetNetTime(day);
        Start();
        // The day cells name their first reward.
        DataSystem::GetConfigTable<ItemData>()->Where([](const ItemData& row) { return row.ID == kScrap; })->name =
            "item_scrap";
        CommonSystem::Instance().commonData->laterSignBasePrice = 10;
        GameData::Init(StatisticsSystem::Instance());
        GameData::Init(ADSystem::Instance());
        GameData::Init(SignForMonthSystem::Instance());
        GameData::Init(SignForActivitySystem::Instance());
    }

    void Open(UISubPage page) {
        ui.Open(UIName::SignIn, {page});
        Loop::Advance(0.1f);
    }

    /// The rows of the reward pop-up, as kind and count; it is closed.
    std::vector<std::pair<ItemShowType, int>> TakeGranted() {
        WaitFor("PopGetItems", 5);
        const Ref<PopGetItems> shown = VisibleObject("PopGetItems").GetComponent<PopGetItems>();
        std::vector<std::pair<ItemShowType, int>> rows;
        for (const Ptr<ItemShow>& row : shown->itemShows)
            rows.emplace_back(row->itemShowType, row->count);
        Tap("PopGetItems/yesBtn");
        // Without this wait a second call could find the pop-up that is still closing and read the
        // old rows again.
        WaitGone("PopGetItems", 2);
        return rows;
    }

    // Returns while the advert is still showing. Nothing taps the advert window: it ends by
    // itself, and the longer wait in TakeGranted() spans the rest of it.
    void WatchAdvert(const std::string& button) {
        Tap(button);
        WaitFor("SandboxAdvertWindow", 2);
    }

    // Members are built in the order they are declared, so the scripted device runs before the UI
    // is made and outlives it.
    Ptr<ScriptedDevice> device = ScriptedDevice::Start();
    GameUi ui;
    SignForMonthSystem& month = SignForMonthSystem::Instance();
};

// Two days are signed on the fifth. Today's free claim makes three and the two catch-ups make
// five, which is the day of the month, so no further catch-up is offered. The catch-ups cost 10
// and 20, leaving 100 - 30 = 70 soul, and three claims of 100 give 300 gold.
TEST_F(SignInScreens, TheMonthTakesTodayFreeThenMissedDaysForTheirPriceUntilTodayIsReached) {
    StartOn({2025, 3, 5, 10});
    month.playerData()->signCount = 2;
    player.AddCurrency(100, 0, 0, 0);
    Open(UISubPage::Activity);
    EXPECT_TRUE(IsVisible("month/signBtn")) << "the home screen's activity entry opens the month";
    EXPECT_FALSE(IsVisible("activitySigin"));
    ui.Screenshot("SignIn_month");

    Tap("month/signBtn");
    EXPECT_EQ(TakeGranted().size(), 2u);
    EXPECT_FALSE(IsVisible("month/signBtn"));
    EXPECT_FALSE(IsVisible("month/adBtn"));
    for (const int price : {10, 20}) {
        Tap("month/laterSignBtn");
        WaitFor("PopUseSoulFragment/yesBtn", 2);
        EXPECT_THAT(TextsOf("PopUseSoulFragment/countText"), ElementsAre(std::to_string(price)));
        Tap("PopUseSoulFragment/yesBtn");
        TakeGranted();
    }
    EXPECT_EQ(std::tuple(Soul(), Gold(), month.signCount()), std::tuple(70, 300, 5));
    EXPECT_FALSE(IsVisible("month/laterSignBtn")) << "five days are signed on the fifth";
    EXPECT_TRUE(IsVisible("month/signinedBtn"));
    Loop::Advance(6);
    Tap("month/signinedBtn");
    EXPECT_THAT(TextsOf("msgText"), testing::Contains("Every day that can be claimed is claimed"));
}

// The double payment comes as two separate grants: four rows, 2 x 100 gold and 2 x 2 scrap. It
// still counts as one signed day, and it uses up the day's free claim as well.
TEST_F(SignInScreens, ADayTakenByAdvertIsGrantedTwiceAndListedTwice) {
    StartOn({2025, 3, 5, 10});
    Open(UISubPage::Activity);
    WatchAdvert("month/adBtn");
    EXPECT_THAT(TakeGranted(), testing::UnorderedElementsAre(
                                   std::pair(ItemShowType::Gold, 100), std::pair(ItemShowType::Material, 2),
                                   std::pair(ItemShowType::Gold, 100), std::pair(ItemShowType::Material, 2)));
    EXPECT_EQ(std::tuple(Gold(), bag.GetItemCountById(kScrap), month.signCount()), std::tuple(200, 4, 1));
    EXPECT_FALSE(month.canNormalSign());
}

// The placement's own count is raised from 1 to 2, after StartOn() has added its row. The rows and
// the sums must stay those of the test above: a list that also multiplied by this count would show
// more than was paid.
TEST_F(SignInScreens, AnAdvertPlacementThatCountsTwiceStillListsADayOnlyAsOftenAsItIsGranted) {
    StartOn({2025, 3, 5, 10});
    DataSystem::GetConfigTable<AdData>()
        ->Where([](const AdData& row) { return row.adType == ADType::AD_Sign; })
        ->rewardCount = 2;
    Open(UISubPage::Activity);
    WatchAdvert("month/adBtn");
    EXPECT_THAT(TakeGranted(), testing::UnorderedElementsAre(
                                   std::pair(ItemShowType::Gold, 100), std::pair(ItemShowType::Material, 2),
                                   std::pair(ItemShowType::Gold, 100), std::pair(ItemShowType::Material, 2)));
    EXPECT_EQ(std::tuple(Gold(), bag.GetItemCountById(kScrap)), std::tuple(200, 4));
}

// Unlike a calendar day, the gift is doubled inside its rows: one row of 200 gold and one of 4
// scrap. The comparison is ordered, so gold must come first.
TEST_F(SignInScreens, ALevelGiftByAdvertPaysDoubleAndListsOneRowOfEach) {
    StartOn({2025, 3, 5, 10});
    Open(UISubPage::levelReward);
    EXPECT_TRUE(IsVisible("levelReward/getBtn"));
    ui.Screenshot("SignIn_levelReward");
    WatchAdvert("levelReward/adBtn");
    EXPECT_EQ(TakeGranted(),
              (std::vector<std::pair<ItemShowType, int>>{{ItemShowType::Gold, 200}, {ItemShowType::Material, 4}}));
    EXPECT_EQ(std::tuple(Gold(), bag.GetItemCountById(kScrap)), std::tuple(200, 4));
    EXPECT_FALSE(IsVisible("levelReward/getBtn"));
    EXPECT_TRUE(IsVisible("levelReward/rewardBtn"));
}

TEST_F(SignInScreens, TheGiftListGlidesToTheFirstGiftThatCanBeTaken) {
    // Twenty gifts, one a level; of the six that level 6 reaches, the first five are taken.
    std::string gifts = "ID,level,reward";
    // Starts at level 2 because StartOn() adds the gift of level 1.
    for (int level = 2; level <= 20; ++level)
        gifts += "\n" + std::to_string(level) + "," + std::to_string(level) + ",901";
    data.AddRows<LevelGiftPackageData>(gifts);
    StartOn({2025, 3, 5, 10});
    PlayerSystem::Instance().playerData()->curLevel = 6;
    const auto taken = DataSystem::GetPlayerTable<PlayerLevelGiftPackageData>();
    for (int level = 1; level <= 5; ++level) {
        // A row for the level may already exist once the systems have started. It is then reused,
        // so that no level has two rows that disagree about being taken.
        Ptr<PlayerLevelGiftPackageData> row =
            taken->Where([level](const PlayerLevelGiftPackageData& each) { return each.level == level; });
        if (!row) {
            row = New<PlayerLevelGiftPackageData>();
            row->levelGiftPackageId = level;
            row->level = level;
            taken->Insert(row);
        }
        row->isGetReward = true;
    }

    // Opened directly and not through Open(), which would step the loop by 0.1 s and use up part
    // of the glide before the first reading.
    ui.Open(UIName::SignIn, {UISubPage::levelReward});
    const Ref<Engine::ScrollBar> list =
        UIMgr::GetUIView<SignInPanelView>(UIName::SignIn)->Widgets().levelReward->vecScor;
    EXPECT_GT(list->GetValue(), 0.75f) << "the list glides, it does not jump";
    Loop::Advance(0.2f);
    // Five of the twenty gifts lie above the first free one, and 1 - 5/20 = 0.75. The bar's value
    // comes down to this from above, within 0.2 s.
    EXPECT_NEAR(list->GetValue(), 0.75f, 1e-4f);
}

TEST_F(SignInScreens, TheNewPlayersDayIsMarkedOnlyOnceTaken) {
    StartOn({2025, 3, 5, 10});
    // The flag is static and is put back to true further down, before the second opening.
    TimeUtil::isGetNetTime = false;
    // No page is passed, so the screen chooses its tab itself: the level gifts while the network
    // time is unknown, the week once it is known. That is why the screen is closed and opened
    // again below.
    ui.Open(UIName::SignIn);
    Loop::Advance(0.1f);
    EXPECT_TRUE(IsVisible("levelReward")) << "the calendars wait for the network clock";
    EXPECT_FALSE(IsVisible("activitySigin"));
    UIMgr::CloseUI(UIName::SignIn);
    Loop::Advance(1);

    TimeUtil::isGetNetTime = true;
    ui.Open(UIName::SignIn);
    Loop::Advance(0.1f);
    EXPECT_TRUE(IsVisible("activitySigin/getBtn")) << "the week runs, so it is the first tab";
    EXPECT_FALSE(IsVisible("levelReward"));
    ui.Screenshot("SignIn_activity");

    Tap("activitySigin/getBtn");
    EXPECT_EQ(TakeGranted().size(), 2u);
    EXPECT_EQ(SignForActivitySystem::Instance().signCount(), 1);
    EXPECT_TRUE(IsVisible("activitySigin/signInItems/getImage"));
    EXPECT_TRUE(IsVisible("activitySigin/getRewardIcon")) << "one day has begun and is taken";
    EXPECT_FALSE(IsVisible("activitySigin/adBtn"));
}

}  // namespace
