/*
 * Opens the month card, VIP, vigor and subscription screens over small config tables, drives them
 * by tapping named buttons, and checks what is visible along with the player's gold, souls and
 * cards. The fixture's constructor loads the tables, starts the world and then initialises the
 * shop systems, so a test body begins with no month card active. The systems are shared
 * singletons: a test changes their state directly, and the screen it opens afterwards reads that
 * state. Purchases go through a sandbox window and end with a tip that has to be confirmed.
 */
#include "ui/shop/perk_popups.h"

#include <gmock/gmock.h>

#include "engine/core/loop.h"
#include "framework/core/time/time_util.h"
#include "game/data/config/common_data.h"
#include "game/data/config/reward_data.h"
#include "game/data/config/shop_data.h"
#include "game/data/data_system.h"
#include "game/data/player/player_level_data.h"
#include "game/data/player/player_shop_data.h"
#include "game/progression/vigor_system.h"
#include "game/services/statistics_system.h"
#include "game/shop/iap_system.h"
#include "game/shop/month_card_system.h"
#include "game/shop/vip_system.h"
#include "game/startup/common_system.h"
#include "game/support/game_ui.h"
#include "game/support/player_world.h"
#include "game/support/scripted_device.h"
#include "support/player.h"
#include "ui/shop/month_code_item.h"
#include "ui/shop/offer_pages.h"
#include "ui/shop/vip_panel.h"

using namespace Game;
using namespace Game::UI;
using namespace Testing;
using testing::Contains;
using testing::HasSubstr;

namespace {

/// The perk screens on four month cards and four VIP levels of their own.
class PerkScreens : public PlayerWorld {
protected:
    PerkScreens() {
        // A doubled quote inside a quoted CSV field stands for one quote, so the reward cells hold
        // JSON. VIP levels 1 to 3 name reward 102 as their daily reward, which is where the 7 gold
        // in the claiming test comes from.
        data.AddRows<RewardData>(R"(ID,reward
            101,"{""gold"":100}"
            102,"{""gold"":7}")");
        // Several cells return as texts the tests look for: row 12 gives the superior card's
        // "$9.99" and "*500", row 13 the greeting's "Days left: 365". A change here has to be
        // carried into those expectations.
        data.AddRows<IapData>(R"(ID,type,sku,name,describe,icon,usPrice,args,isFree,itemRank
            11,Iap_MonthCard,gold.card,iap_card_gold,coin@500|mcperk01#mcperk02,crown,4.99,0_30_101_0_0_0_0_0,false,1
            12,Iap_MonthCard,superior.card,iap_card_superior,coin@500|mcperk04,star,9.99,1_30_101_0_0_0_0_0,false,2
            13,Iap_MonthCard,year.card,iap_card_year,coin@500|mcperk06,star,49.99,2_365_101_0_0_0_0_0,false,3
            14,Iap_MonthCard,trial.card,iap_card_trial,coin@5|mcperk01,crown,0,3_1_101_0_0_0_0_0,true,4)");
        // Level 0 takes the ID 0 that a new player's row names once the rows are in: a fixture row with the ID 0
        // would be given the next free one.
        data.AddRows<VipData>(R"(ID,level,needCount,describe,everyDayRewardID
            1,0,0,vipup00,0
            2,1,10,vipup01_vipbonus01|vipday01,102
            3,2,20,vipup02,102
            4,3,30,vipup03|vipday03,102)");
        Start();
        // The lookup goes by level because this row was loaded under the ID 1. Levels 1 to 3 keep
        // the IDs 2 to 4, so a test that sets a player's level by hand needs the ID one above it.
        DataSystem::GetConfigTable<VipData>()->Where([](const VipData& row) { return row.level == 0; })->ID = 0;
        GameData::Init(StatisticsSystem::Instance());
        GameData::Init(IapSystem::Instance());
        IapSystem::Instance().OnLobbySystemsStarted();
        GameData::Init(VipSystem::Instance());
        GameData::Init(cards);
        Loop::Advance(0.1f);
    }

    // Activating a card raises the reward pop-up. It is confirmed and waited out here, so that the
    // next activation or screen does not start underneath it.
    void Activate(MonthCardType type) {
        cards.ActiveMonthCard(type);
        Tap("PopGetItems/yesBtn");
        WaitGone("PopGetItems", 1);
    }

    // Members are built before the constructor's body runs, so the scripted device is already in
    // place when Start() and the purchase system's initialisation are reached.
    Ptr<ScriptedDevice> device = ScriptedDevice::Start();
    GameUi ui;
    MonthCardSystem& cards = MonthCardSystem::Instance();
};

TEST_F(PerkScreens, TheGreetingPlaysTheActiveCardsInTurnAndEndsOnTheContinueButton) {
    Activate(MonthCardType::YearCard);
    Activate(MonthCardType::Gold);
    int closed = 0;
    // The listener counts into a local by reference, so the pop-up has to be closed before the
    // test returns; the tap on the continue button does that and brings the count to 1.
    const Ref<PopPanel> greeting =
        ui.Pop(PopPanel::Create(PopName::PopMonthCode).AddListener(Unowned([&closed] { ++closed; })));
    // The stage lengths are read from the pop-up itself, so the waits below follow them if they
    // change. The extra 0.1 carries the loop past the end of a stage.
    const auto& pop = *greeting.As<PopMonthCode>();
    EXPECT_TRUE(IsVisible("yearObj"));
    EXPECT_FALSE(IsVisible("goOnBtn"));
    EXPECT_THAT(TextsOf("yearObj"), Contains("Days left: 365"));

    // The superior card is not active: the year stage hands over to the gold one.
    Loop::Advance(pop.yearTime + 0.1f);
    EXPECT_FALSE(IsVisible("yearObj"));
    EXPECT_FALSE(IsVisible("objSupre"));
    EXPECT_TRUE(IsVisible("objGold"));
    EXPECT_FALSE(IsVisible("goOnBtn"));
    Loop::Advance(pop.goldTime + 0.1f);
    // The last stage stays on screen when its time is up; the continue button joins it instead of
    // replacing it.
    EXPECT_TRUE(IsVisible("objGold"));
    ui.Screenshot("PopMonthCode");
    Tap("goOnBtn");
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(greeting->isOpen());
}

// No card is activated here, so there is no stage to play and the button has nothing to wait for.
TEST_F(PerkScreens, RewardsOfCardsThatHaveJustEndedOfferTheContinueButtonAtOnce) {
    ui.Pop(PopPanel::Create(PopName::PopMonthCode));
    EXPECT_TRUE(IsVisible("goOnBtn"));
    EXPECT_FALSE(IsVisible("objGold"));
}

TEST_F(PerkScreens, TheVipTabIsFilledAndPagesWithinItsLevels) {
    const Ptr<PlayerVipData> row = VipSystem::Instance().playerVipData();
    // ID 2 is the row of level 1. A count of 15 lies between the 10 that level 1 needs and the 20
    // that level 2 needs, so the tab shows "15" against "/20". The row is filled before the panel
    // opens, because the tab is built from it.
    row->vipId = 2;
    row->vipLevel = 1;
    row->vipCount = 15;
    ui.Open(UIName::VipPanel);
    EXPECT_TRUE(IsVisible("monthCodeShow"));
    EXPECT_FALSE(IsVisible("vipPanelShow"));

    Tap("vipBtn");
    EXPECT_TRUE(IsVisible("vipPanelShow"));
    EXPECT_FALSE(IsVisible("monthCodeShow"));
    const auto& show = *VisibleObject("vipPanelShow").GetComponent<VipPanelShow>();
    EXPECT_EQ(show.curIndex, 1);
    EXPECT_THAT(TextsOf("vipPanelShow"), Contains("15"));
    EXPECT_THAT(TextsOf("vipPanelShow"), Contains("/20"));
    EXPECT_TRUE(IsVisible("leftBtn"));
    // This moves from level 1 to level 2, whose describe cell is "vipup02" with no part after a
    // "|", and so has no daily perk. The player is at level 1, hence the lock and the missing mark
    // of the current level.
    Tap("rightBtn");
    // A level without daily perks hides them all.
    EXPECT_THAT(TextsOf("vipPanelShow"), testing::Not(Contains(HasSubstr("A daily reward"))));
    EXPECT_TRUE(IsVisible("lockIcon"));
    EXPECT_FALSE(IsVisible("curEffect"));
    Tap("rightBtn");
    EXPECT_FALSE(IsVisible("rightBtn")) << "the last level";
    EXPECT_THAT(TextsOf("vipPanelShow"), Contains("A daily reward at VIP 3"));
    ui.Screenshot("VipPanel-vip-last");
    // Three steps lead from level 3 through 2 and 1 to level 0, the lower end, where the left
    // button goes away. Level 0 lies below the player's own level, so it is neither locked nor
    // marked as current.
    for (int page = 0; page < 3; ++page)
        Tap("leftBtn");
    EXPECT_FALSE(IsVisible("leftBtn"));
    EXPECT_FALSE(IsVisible("lockIcon"));
    Tap("rightBtn");
    EXPECT_TRUE(IsVisible("curEffect")) << "the player's own level again";
    ui.Screenshot("VipPanel-vip");
}

TEST_F(PerkScreens, ClaimingWithNothingDueShowsNothingAndTheRewardComesOnce) {
    // Ten points are exactly what level 1 needs, and that level's daily reward is the 7 gold of
    // reward 102.
    VipSystem::Instance().TryLevelUp(10);
    ui.Open(UIName::VipPanel);
    Tap("vipBtn");
    ASSERT_TRUE(IsVisible("rewardBtn"));
    Tap("rewardBtn");
    WaitFor("PopGetItems", 1);
    EXPECT_EQ(Gold(), 7);
    EXPECT_FALSE(IsVisible("rewardBtn"));
    Tap("PopGetItems/yesBtn");

    // The button is hidden after the claim and can't be tapped, so its handler is called directly.
    // This checks that the handler itself refuses a second claim, not merely that the button is
    // gone. The short wait gives a wrongly opened pop-up time to appear.
    VisibleObject("vipPanelShow").GetComponent<VipPanelShow>()->OnRewardBtn();
    Loop::Advance(0.2f);
    EXPECT_FALSE(IsVisible("PopGetItems"));
    EXPECT_EQ(Gold(), 7);
}

TEST_F(PerkScreens, AnActiveCardHidesItsBuyButtonAndTheTrialShowsTheHoursPartOfItsTimeLeft) {
    Activate(MonthCardType::GoldFreeTrial);
    // 30 hours are one day and 6 hours, so the hours part reads 6. The 5 extra minutes keep the
    // time left above 30 hours while the test runs; without them the part could drop to 5.
    cards.CheckFreeTrial(TimeUtil::NetNow().AddHours(30).AddMinutes(5));
    ui.Open(UIName::VipPanel);
    ui.Screenshot("VipPanel-cards");
    // The gold card's widget shows the trial, 6 of its 30 hours, and sells nothing meanwhile.
    EXPECT_THAT(TextsOf("goldCard/leftText"), Contains(HasSubstr("6 h")));
    EXPECT_FALSE(IsVisible("goldCard/buyBtn"));
    EXPECT_FALSE(IsVisible("trialCard/buyBtn"));
    EXPECT_TRUE(IsVisible("superiorCard/buyBtn"));
    EXPECT_THAT(TextsOf("superiorCard"), Contains("$9.99"));
    EXPECT_THAT(TextsOf("superiorCard"), Contains("*500"));
}

TEST_F(PerkScreens, TheVigorPopUpFillsVigorForSoulsAndSaysWhenItIsFull) {
    // This is a reference to the live data, so what the pop-up buys is seen here without fetching
    // it again.
    PlayerVigorData& vigor = *VigorSystem::Instance().playerVigorData;
    const int missing = 3;
    vigor.curVigor = vigor.maxVigor - missing;
    CommonSystem::Instance().commonData->vigorPrice = 30;
    player.AddCurrency(100, 0, 0, 0);
    ui.Pop(PopPanel::Create(PopName::PopBuyVigorShow));
    // The price is for the whole gap: 3 missing points at 30 souls each make 90, which leaves 10
    // of the 100 souls.
    EXPECT_THAT(TextsOf("buyBtn"), Contains("90"));
    ui.Screenshot("PopBuyVigorShow");
    Tap("buyBtn");
    EXPECT_EQ(vigor.curVigor, vigor.maxVigor);
    EXPECT_EQ(Soul(), 10);
    EXPECT_TRUE(IsVisible("fullBtn"));
    EXPECT_FALSE(IsVisible("buyBtn"));

    // The same gap costs 90 again, but 10 souls are left, so neither the vigor nor the souls may
    // move.
    vigor.curVigor -= missing;
    ui.Pop(PopPanel::Create(PopName::PopBuyVigorShow));
    Tap("buyBtn");
    EXPECT_EQ(vigor.curVigor, vigor.maxVigor - missing) << "too few souls";
    EXPECT_EQ(Soul(), 10);
}

TEST_F(PerkScreens, TheLevelUpWaysAskForTheirFunctionAndTheNetworkTime) {
    int left = 0;
    ui.Pop(PopPanel::Create(PopName::PopVipLevelUp, {UIName::VipPanel}).AddListener(Unowned([&left] { ++left; })));
    ui.Screenshot("PopVipLevelUp");
    Tap("shopBtn");
    EXPECT_THAT(TextsOf("SystemNotifyTop"), Contains("The merchant opens later in the story"));
    EXPECT_TRUE(IsVisible("PopVipLevelUp"));
    // The first notice has to be gone before the second tap, or the text check below could meet
    // the old message.
    WaitGone("SystemNotifyTop/msgText", 3);

    TimeUtil::isGetNetTime = false;
    Tap("tastBtn");
    EXPECT_FALSE(IsVisible("PopVipLevelUp"));
    EXPECT_THAT(TextsOf("SystemNotifyTop"), Contains("Tasks need the network time; try again online"));
    // The task way closes the pop-up without calling its listener, so a closed window alone does
    // not mean that the way was taken.
    EXPECT_EQ(left, 0);
}

TEST_F(PerkScreens, TheSubscriptionWindowGivesEachRowItsProductAndClosesOnceOneIsBought) {
    // One product for a window of two rows: the first row gets it and the second is switched off.
    // The size is asserted first because both rows are indexed afterwards.
    const std::vector<Ptr<Iap>> products = {IapSystem::Instance().GetIapById(12)};
    const Ref<PopPanel> pop = ui.Pop(PopPanel::Create(PopName::PopVipShow, {Value(products)}));
    const auto& window = *pop.As<PopVipShow>();
    ASSERT_EQ(window.itemList.size(), 2u);
    EXPECT_TRUE(window.itemList[0]->Owner().IsActive());
    EXPECT_FALSE(window.itemList[1]->Owner().IsActive()) << "a row without a product";
    ui.Screenshot("PopVipShow");

    Tap("vipRowBtn");
    WaitFor("SandboxPurchaseWindow");
    Tap("SandboxPurchaseWindow/buyBtn");
    WaitFor("PopTip");
    Tap("PopTip/yesBtn");
    EXPECT_FALSE(pop->isOpen());
    // Product 12 is the superior card, so buying it through this window activates the card just as
    // a purchase elsewhere would.
    EXPECT_TRUE(cards.IsActiveMonthCard(MonthCardType::Superior));
}

TEST_F(PerkScreens, TheGoldCardSellsItsDiscountOfferUntilTheOfferIsBought) {
    // The price and the discount belong together: 2.99 is about 30 percent of 9.99, which matches
    // the 0.7 taken off.
    data.AddRows<IapData>(R"(ID,type,sku,name,icon,usPrice,originalPrice,priceOff,args,flag,itemRank
        20,Iap_GiftPackage,gold.offer,giftpack_limit_gold,gift,2.99,9.99,0.7,Normal_None_102_1_0,1,5)");
    // The constructor has already started the world without row 20, so start-up is repeated once
    // the row is in. The purchase system comes before the cards, as in the constructor.
    data.Restart<CommonSystem>();
    Start();
    GameData::Init(IapSystem::Instance());
    IapSystem::Instance().OnLobbySystemsStarted();
    GameData::Init(cards);
    ui.Open(UIName::VipPanel);
    EXPECT_TRUE(IsVisible("goldCard/offImage"));
    EXPECT_THAT(TextsOf("goldCard/buyBtn"), Contains(HasSubstr("2.99")));
    EXPECT_FALSE(IsVisible("superiorCard/offImage"));

    Tap("goldCard/buyBtn");
    WaitFor("SandboxPurchaseWindow");
    EXPECT_THAT(TextsOf("SandboxPurchaseWindow"), Contains(HasSubstr("2.99")));
    Tap("SandboxPurchaseWindow/buyBtn");
    WaitFor("PopTip");
    Tap("PopTip/yesBtn");
    // The offer is the gold card's no longer: the widget sells the card itself, without the badge.
    EXPECT_FALSE(IsVisible("goldCard/offImage"));
    EXPECT_THAT(TextsOf("goldCard/buyBtn"), Contains(HasSubstr("4.99")));
    // The offer is a product of its own that pays a reward. Buying it does not activate the gold
    // card, which is why the card is on sale again at the 4.99 of row 11.
    EXPECT_FALSE(cards.IsActiveMonthCard(MonthCardType::Gold));
}

}  // namespace
