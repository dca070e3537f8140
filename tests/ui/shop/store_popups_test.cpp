/*
 * Plays the shop's purchase pop-ups from the first tap to the granted goods, against tables
 * written out in the fixture. A test shows a pop-up for one product, taps its buy button, and
 * confirms or cancels in the sandbox purchase window. The outcome appears in PopTip, whose yes
 * button closes it. The tests compare the texts on show, the player's balances and the counter
 * raised by the pop-up's listener, because the moment of that callback differs between the
 * pop-ups.
 */
#include "ui/shop/store_popups.h"

#include <gmock/gmock.h>

#include "engine/core/loop.h"
#include "engine/host/screen.h"
#include "game/data/config/item_data.h"
#include "game/data/config/reward_data.h"
#include "game/data/config/shop_data.h"
#include "game/services/statistics_system.h"
#include "game/shop/gift_pack_push_system.h"
#include "game/shop/iap_system.h"
#include "game/support/game_ui.h"
#include "game/support/player_world.h"
#include "game/support/scripted_device.h"

using namespace Game;
using namespace Game::UI;
using namespace Testing;
using testing::Contains;
using testing::ElementsAre;

namespace {

constexpr int kGoldPack = 1;  // 500 gold, doubled on the first purchase
constexpr int kGiftPack = 2;  // 50 souls, and a bonus of 7 gold; three purchases
constexpr int kMonthly = 3;   // 100 gold
constexpr int kTicket = 9401;

class StorePopUps : public PlayerWorld {
protected:
    StorePopUps() {
        // A ticket's worth is found through three tables: item 9401 has the argument 701, and
        // reward 701 is 100 gold.
        data.AddRows<ItemData>(
            "ID,type,quality,stackMax,itemAddType,name,icon\n9401,Consumables,Blue,99,InBag,giftpack_new_one,ticket");
        data.AddRows<ConsumablesData>("ID,type,args\n9401,GiftTicket,701");
        data.AddRows<CurrencyData>(
            "ID,type,icon,name\n1,SoulFragment,diamond,currency_soul\n2,DemonGold,coin,currency_gold");
        data.AddRows<RewardData>(R"(ID,reward
            701,"{""gold"":100}"
            702,"{""soul"":50}"
            703,"{""gold"":7}")");
        // The gift pack's args name reward 702 and its dnaReward is 703: 50 souls for the
        // purchase, 7 gold as the bonus. The fifth value in a currency row's args is true for the
        // pack that doubles its first purchase and false for the monthly one.
        data.AddRows<IapData>(R"(ID,type,sku,name,describe,icon,usPrice,args,limiteCount,dnaReward,vipCount,itemRank
            1,Iap_Currency,gold,iap_gold_medium,iap_gold_describe,coin,4.99,0_0_0_500_true_false,0,0,50,1
            2,Iap_GiftPackage,gift,giftpack_daily,giftpack_daily_describe,gift,2.99,Normal_None_702_1_0,3,703,30,2
            3,Iap_Currency,monthly,iap_gold_small,iap_gold_describe,coin,0.99,0_0_0_100_false_false,0,0,10,3)");
        Start();
        GameData::Init(StatisticsSystem::Instance());
        GameData::Init(store);
        GameData::Init(GiftPackPushSystem::Instance());
        store.OnLobbySystemsStarted();
        Loop::Advance(0.1f);
    }

    Ref<PopPanel> Show(PopName name, int id) {
        PopPanelInfo info = PopPanel::Create(name, {store.GetIapById(id)});
        info.AddListener(Unowned([this] { ++callbacks; }));
        return ui.Pop(std::move(info));
    }

    // Leaves the tip open, so that a caller can look at the state before the player dismisses it.
    void ConfirmInSandbox() {
        WaitFor("SandboxPurchaseWindow");
        Tap("SandboxPurchaseWindow/buyBtn");
        WaitFor("PopTip");
    }

    // Counts on a 1600 by 720 screen on entry and puts that size back at the end, so that later
    // taps and pictures meet the same layout.
    void Photograph(const std::string& name) {
        ui.Screenshot(name + "-20x9");
        Screen::SetSize(1440, 810);
        Loop::Step();
        ui.Screenshot(name + "-16x9");
        Screen::SetSize(1600, 720);
        Loop::Step();
    }

    Ptr<ScriptedDevice> device = ScriptedDevice::Start();
    GameUi ui;
    IapSystem& store = IapSystem::Instance();
    int callbacks = 0;
};

TEST_F(StorePopUps, ACurrencyPackShowsItsFirstDoublingAndAnswersOnceTheTipCloses) {
    const Ref<PopPanel> pop = Show(PopName::PopBuyCurrencyShow, kGoldPack);
    EXPECT_THAT(TextsOf("PopBuyCurrencyShow"), Contains("x1000"));
    EXPECT_THAT(TextsOf("PopBuyCurrencyShow"), Contains("$4.99"));
    Photograph("PopBuyCurrencyShow");

    Tap("PopBuyCurrencyShow/buyBtn");
    ConfirmInSandbox();
    EXPECT_THAT(TextsOf("PopTip"), Contains("Purchase successful"));
    EXPECT_FALSE(pop->isOpen());
    // The purchase has succeeded and the pack has closed, yet the listener waits for the tip's yes
    // button.
    EXPECT_EQ(callbacks, 0);
    Tap("PopTip/yesBtn");
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(Gold(), 1000);

    // The first purchase has used up the doubling, so the same row now offers its plain 500.
    Show(PopName::PopBuyCurrencyShow, kGoldPack);
    EXPECT_THAT(TextsOf("PopBuyCurrencyShow"), Contains("x500"));
}

TEST_F(StorePopUps, AFailedPurchaseSaysSoAndLeavesThePackOpen) {
    const Ref<PopPanel> pop = Show(PopName::PopBuyCurrencyShow, kGoldPack);
    Tap("PopBuyCurrencyShow/buyBtn");
    WaitFor("SandboxPurchaseWindow");
    Tap("SandboxPurchaseWindow/cancelBtn");
    WaitFor("PopTip");
    EXPECT_THAT(TextsOf("PopTip"), Contains("The purchase could not be completed"));
    Tap("PopTip/yesBtn");
    EXPECT_TRUE(pop->isOpen());
    // No callback follows a failure, even after the tip has closed, so the callback can be taken
    // as the sign of a purchase.
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(Gold(), 0);
}

TEST_F(StorePopUps, AGiftPackGrantsItsBonusOnceAndListsItWithTheTicketsCashed) {
    // One purchase is already on record against a limiteCount of 3, hence the "2 left" below.
    const auto record = New<PlayerIapData>();
    record->iapId = kGiftPack;
    record->sku = "gift";
    record->count = 1;
    store.InsertPlayerIapData(record);
    Add(kTicket, 2);

    Show(PopName::PopBuyGiftShow, kGiftPack);
    EXPECT_THAT(TextsOf("PopBuyGiftShow"), Contains("2 left"));
    EXPECT_THAT(TextsOf("PopBuyGiftShow"), Contains("+30 VIP points"));
    EXPECT_THAT(TextsOf("PopBuyGiftShow/itemPrefabs"), ElementsAre("50"));
    Photograph("PopBuyGiftShow");

    Tap("PopBuyGiftShow/buyBtn");
    ConfirmInSandbox();
    Tap("PopTip/yesBtn");
    WaitFor("PopGetItems");
    // The pack, its bonus, and a hundred gold for each ticket.
    EXPECT_EQ(Soul(), 50);
    EXPECT_EQ(Gold(), 7 + 2 * 100);
    EXPECT_EQ(bag.GetItemCountById(kTicket), 0);
    EXPECT_THAT(TextsOf("PopGetItems"), Contains("100"));
    EXPECT_EQ(callbacks, 1);
    Photograph("PopBuyGiftShow-bought");
}

TEST_F(StorePopUps, TheMonthlyOfferAsksOnceMoreBeforeTheStore) {
    const Ref<PopPanel> pop = Show(PopName::PopBuyCurrencyMonthlyShow, kMonthly);
    Photograph("PopBuyCurrencyMonthlyShow");
    Tap("PopBuyCurrencyMonthlyShow/buyBtn");
    WaitFor("PopSelect");
    EXPECT_FALSE(pop->isOpen());
    EXPECT_THAT(TextsOf("PopSelect"), Contains("Buy the monthly offer?"));
    Tap("PopSelect/yesBtn");
    ConfirmInSandbox();
    EXPECT_THAT(TextsOf("PopTip"), Contains("Purchase successful: your monthly currency is on its way."));
    // The tip is still open here: this callback comes earlier than the currency pack's, which
    // waits for the tip to close.
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(Gold(), 100);
}

}  // namespace
