/*
 * Checks the gift-pack pop-ups against a small set of config tables written by the fixture, so
 * that prices, rewards and limits are known numbers. A pack reaches the screen in one of two ways:
 * a test records how a battle ended and asks the push system for an offer, or it opens the pop-up
 * directly with a pack from the store. Purchases then go through the sandbox's window, and the
 * tests compare toasts, balances and purchase records. The battle outcome is held in static
 * fields, so it must be set before each push that depends on it.
 */
#include "ui/shop/gift_package_popups.h"

#include <gmock/gmock.h>

#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/core/loop.h"
#include "engine/host/screen.h"
#include "framework/resources/file_path_util.h"
#include "game/battle/battle_mediation.h"
#include "game/data/config/item_data.h"
#include "game/data/config/reward_data.h"
#include "game/data/config/shop_data.h"
#include "game/data/player/player_shop_data.h"
#include "game/progression/unlock_function_system.h"
#include "game/services/statistics_system.h"
#include "game/shop/gift_pack_push_system.h"
#include "game/shop/iap_system.h"
#include "game/support/game_ui.h"
#include "game/support/player_world.h"
#include "game/support/scripted_device.h"
#include "ui/character/ui_cache.h"

using namespace Game;
using namespace Game::UI;
using namespace Testing;
using testing::Contains;

namespace {

// The same level ends the args of both new-player packs in the table below, so finishing it is
// what brings them up.
constexpr int kLevel = 110101;
constexpr int kTicket = 9401;  // 100 gold
constexpr int kNewPack = 10;   // 50 souls, with a second new-player pack beside it
constexpr int kShopPack = 30;  // one card
// Its row has the flag column set to 1, where the others have 0, and that selects the
// limited-offer layout.
constexpr int kLimitPack = 40;

class GiftPackagePopUps : public PlayerWorld {
protected:
    GiftPackagePopUps() {
        // The rows are all added before Start, so the systems find their tables filled when they
        // are set up.
        data.AddRows<ItemData>(
            "ID,type,quality,stackMax,itemAddType,name\n9401,Consumables,Blue,99,InBag,giftpack_new_one");
        // The 701 names the reward row that a ticket pays out, 100 gold.
        data.AddRows<ConsumablesData>("ID,type,args\n9401,GiftTicket,701");
        data.AddRows<ItemData>("ID,type,quality,stackMax,itemAddType,name\n5,Material,Green,99,InBag,giftpack_keys");
        data.AddRows<MaterialData>("ID,type\n5,Normal");
        data.AddRows<CurrencyData>(
            "ID,type,icon,name\n1,SoulFragment,diamond,currency_soul\n2,DemonGold,coin,currency_gold");
        // Inside a quoted field two quote marks stand for one. Row 703 gives 30 gold and three of
        // item 5, row 702 gives 50 souls.
        data.AddRows<RewardData>(R"(ID,reward
            701,"{""gold"":100}"
            702,"{""soul"":50}"
            703,"{""gold"":30,""itemReward"":[{""rewardList"":[{""id"":5,""count"":3}]}]}")");
        // The number after the push time in args is the reward row: 702 for the first new-player
        // pack, 703 for the battle-fail pack. The tests take their expected balances from there.
        data.AddRows<IapData>(
            R"(ID,type,sku,name,describe,icon,usPrice,originalPrice,priceOff,args,limiteCount,limiteTime,unlockRule,flag,itemRank
            10,Iap_GiftPackage,new1,giftpack_new_one,giftpack_new_one_describe,gift,0.99,4.99,0.8,New_BattleResult_702_1_110101,1,48,1_0_-1_-1_-1,0,1
            11,Iap_GiftPackage,new2,giftpack_new_two,giftpack_new_two_describe,gift,2.99,9.99,0.7,New_BattleResult_703_1_110101,1,48,1_0_-1_-1_-1,0,2
            20,Iap_GiftPackage,fail,giftpack_fail,giftpack_fail_describe,gift,1.99,6.99,0.7,BattleFail_BattleResult_703_1_0_Soldier_1_70_1_3_999999,0,0,,0,3
            30,Iap_GiftPackage,daily,giftpack_daily,giftpack_daily_describe,gift,2.99,9.99,0.7,Normal_None_703_1_0,3,0,,0,4
            40,Iap_GiftPackage,limit,giftpack_limit_gold,giftpack_limit_gold_describe,gift,4.99,9.99,0.5,Normal_None_702_1_0,1,0,,1,5)");
        Start();
        // Written ahead of UnlockFunctionSystem's Init below. Its single rule ties function 11 to
        // level 110100, the level reported as passed at the end of this setup.
        FilePathUtil::SafeWriteAllText(FilePathUtil::PersistentDataPath4Res() + "UnlockFunctionConfig.json",
                                       R"([{"functionName":11,"unlockType":0,"args":"110100","index":1}])");
        GameData::Init(StatisticsSystem::Instance());
        GameData::Init(UnlockFunctionSystem::Instance());
        GameData::Init(store);
        GameData::Init(pushes);
        store.OnLobbySystemsStarted();
        player.SetMaxChapter(1);
        UnlockFunctionSystem::Instance().TryUnlockFunction(UnlockType::PassLevel, "110100");
        // Queued pop-ups wait for the screen that is open, as in the lobby.
        PopMgr::SetUIFlag("Main");
        Loop::Advance(0.1f);
    }

    // Sets all three fields together, because they are static and would otherwise keep what an
    // earlier battle or test left in them.
    void EndBattle(int level, BattleResult result, bool isRoleDead) {
        BattleMediation::lastLevelId = level;
        BattleMediation::battleResult = result;
        BattleMediation::isRoleDieAndDefeat = isRoleDead;
    }

    /// The pack's buy button, then the sandbox's confirmation; the toast that follows.
    std::string BuyShown() {
        Tap("PopNewGiftPackage/buyBtn");
        WaitFor("SandboxPurchaseWindow");
        Tap("SandboxPurchaseWindow/buyBtn");
        // The toast is read before the reward pop-up is waited for, as it may have faded by the
        // time that wait ends.
        const std::string toast = ToastText();
        WaitFor("PopGetItems");
        return toast;
    }

    static std::string ToastText() {
        WaitFor("msgText");
        return TextsOf("msgText").front();
    }

    // Takes the screen at 1600x720 and at 1440x810. The loop steps once after each change so that
    // the layout follows the new size, and the wide size is restored so that later checks run on
    // it.
    void Photograph(const std::string& name) {
        ui.Screenshot(name + "-20x9");
        Screen::SetSize(1440, 810);
        Loop::Step();
        ui.Screenshot(name + "-16x9");
        Screen::SetSize(1600, 720);
        Loop::Step();
    }

    // Members are built in the order of declaration, so the device is running before the UI is
    // created, and it is destroyed after it.
    Ptr<ScriptedDevice> device = ScriptedDevice::Start();
    GameUi ui;
    IapSystem& store = IapSystem::Instance();
    GiftPackPushSystem& pushes = GiftPackPushSystem::Instance();
};

TEST_F(GiftPackagePopUps, TheNewPlayerPacksOpenAfterTheirLevelAndOneIsBoughtThroughTheSandbox) {
    EndBattle(kLevel, BattleResult::Defeat, true);
    EXPECT_TRUE(pushes.TryPushGiftPack(PushTime::BattleResult));
    // A true result means that an offer was queued, not that it is on screen: after half a second
    // there is still no pop-up.
    Loop::Advance(0.5f);
    EXPECT_FALSE(IsVisible("PopNewGiftPackage"));
    WaitFor("PopNewGiftPackage");
    // Both packs of the chapter, one page each; the defeat offers no battle-fail pack before them.
    EXPECT_TRUE(IsVisible("bigObj"));
    EXPECT_TRUE(IsVisible("leftBtn"));
    EXPECT_THAT(TextsOf("bigObj"), Contains("Recruit's Kit"));
    EXPECT_THAT(TextsOf("bigObj"), Contains("$0.99"));
    // This is not the row's originalPrice of 4.99. It fits the price divided by what the discount
    // leaves: 0.99 / (1 - 0.8) = 4.95.
    EXPECT_THAT(TextsOf("bigObj"), Contains("$4.95"));
    EXPECT_THAT(TextsOf("bigObj"), Contains("Ends in 48:00:00"));
    Photograph("PopNewGiftPackage-pages");
    Tap("rightBtn");
    EXPECT_THAT(TextsOf("bigObj"), Contains("Recruit's Reserve"));
    // Goes back to the first page, because BuyShown buys the pack in view and the checks below
    // expect the 50 souls of that one.
    Tap("leftBtn");

    EXPECT_EQ(BuyShown(), "Purchase successful");
    WaitGone("PopNewGiftPackage");
    EXPECT_EQ(Soul(), 50);
    EXPECT_TRUE(pushes.FindRecord(kNewPack)->isBuy);
    EXPECT_FALSE(store.GetIapById(kNewPack).As<Iap_NewGiftPack>()->TryPush());  // pushed once, never again
}

TEST_F(GiftPackagePopUps, ADeathPushesABattleFailPackThatCashesEveryTicketHeld) {
    EndBattle(kLevel, BattleResult::Win, false);
    ASSERT_TRUE(pushes.TryPushGiftPack(PushTime::BattleResult));  // the new-player packs go first
    WaitFor("PopNewGiftPackage");
    // The new-player packs have to be out of the way first, since they take the place of a
    // battle-fail pack at the same push time.
    Tap("PopNewGiftPackage/closeBtn");
    WaitGone("PopNewGiftPackage");
    Add(kTicket, 2);

    // The same level is lost twice, and the death flag is the one difference between the two
    // calls. It alone decides whether the pack is offered.
    EndBattle(kLevel + 1, BattleResult::Defeat, false);
    EXPECT_FALSE(pushes.TryPushGiftPack(PushTime::BattleResult));  // a time-out is no death
    EndBattle(kLevel + 1, BattleResult::Defeat, true);
    ASSERT_TRUE(pushes.TryPushGiftPack(PushTime::BattleResult));
    WaitFor("PopNewGiftPackage");
    EXPECT_TRUE(Iap_BattleResultGiftPack::isPush);  // the battle-fail pack, of tier 1
    EXPECT_FALSE(IsVisible("leftBtn"));
    Photograph("PopNewGiftPackage-battle");

    EXPECT_EQ(BuyShown(), "Purchase successful");
    // The flag is static and marks an offer in progress, so the purchase has to clear it.
    EXPECT_FALSE(Iap_BattleResultGiftPack::isPush);
    EXPECT_EQ(bag.GetItemCountById(kTicket), 0);
    // The pack itself gives 30, and the two tickets in the bag are cashed with it at 100 each: 230
    // in all, with no ticket left.
    EXPECT_EQ(Gold(), 30 + 2 * 100);
    // The pack's rows, then the two tickets'.
    EXPECT_THAT(TextsOf("PopGetItems"), Contains("100"));
    Photograph("PopNewGiftPackage-bought");
    EXPECT_FALSE(pushes.TryPushGiftPack(PushTime::BattleResult));  // once a start
}

TEST_F(GiftPackagePopUps, AShopPackShowsOneCardAndAFlaggedPackTheLimitedOffer) {
    ui.Pop(PopPanel::Create(PopName::PopNewGiftPackage, {store.GetIapById(kShopPack)}));
    EXPECT_TRUE(IsVisible("smallObj"));
    EXPECT_FALSE(IsVisible("bigObj"));
    EXPECT_THAT(TextsOf("smallObj"), Contains("Limit: 3"));
    // The row's time limit is 0, which means no limit, so no count-down may show.
    EXPECT_FALSE(IsVisible("timeText"));
    Photograph("PopNewGiftPackage-single");
    Tap("closeBtn");

    ui.Pop(PopPanel::Create(PopName::PopNewGiftPackage, {store.GetIapById(kLimitPack)}));
    EXPECT_TRUE(IsVisible("popLimitGift"));
    EXPECT_FALSE(IsVisible("smallObj"));
    // The row's priceOff of 0.5 shown as a percentage.
    EXPECT_THAT(TextsOf("popLimitGift"), Contains("50%"));
    Photograph("PopNewGiftPackage-limited");
}

// The buy button's icon tells a pack that can be bought from one whose purchases have reached its limit.
TEST_F(GiftPackagePopUps, ASoldOutPackShowsItsEndedButton) {
    // Reads the icon from the pop-up open at that moment, so it has to be called anew after each
    // opening. Index 2 is the card that shows a single shop pack.
    const auto iconOfCard = [] {
        const auto pop = VisibleObject("PopNewGiftPackage").GetComponent<PopNewGiftPackage>();
        const Ref<NewGiftPackageItem> card = pop->newGiftPackageItems.at(2);
        return card->buyImage->sprite;
    };
    ui.Pop(PopPanel::Create(PopName::PopNewGiftPackage, {store.GetIapById(kShopPack)}));
    EXPECT_EQ(iconOfCard(), UICache::GetSprite("cart"));
    Tap("closeBtn");
    WaitGone("PopNewGiftPackage");

    const Ptr<Iap> pack = store.GetIapById(kShopPack);
    const auto record = New<PlayerIapData>();
    record->iapId = kShopPack;
    record->sku = pack->iapData->sku;
    // The record is filled up to the pack's limit of 3 by hand, which saves three runs through the
    // sandbox. It is inserted before the pop-up opens, so the card is drawn as sold out from the
    // start.
    record->count = pack->iapData->limiteCount;
    store.InsertPlayerIapData(record);
    ui.Pop(PopPanel::Create(PopName::PopNewGiftPackage, {pack}));
    EXPECT_EQ(iconOfCard(), UICache::GetSprite("check"));
    // The icon alone would not stop a further purchase, so the button must be disabled as well.
    EXPECT_FALSE(VisibleObject("PopNewGiftPackage/buyBtn").GetComponent<Button>()->interactable);
    Photograph("PopNewGiftPackage-sold-out");
}

TEST_F(GiftPackagePopUps, ACancelledPurchaseSaysSoAndKeepsTheCardOpen) {
    ui.Pop(PopPanel::Create(PopName::PopNewGiftPackage, {store.GetIapById(kShopPack)}));
    Tap("PopNewGiftPackage/buyBtn");
    WaitFor("SandboxPurchaseWindow");
    Tap("SandboxPurchaseWindow/cancelBtn");
    EXPECT_EQ(ToastText(), "The purchase could not be completed");
    // The card stays so that the player can try again, and a cancelled purchase leaves neither a
    // reward nor a record in the store.
    EXPECT_TRUE(IsVisible("PopNewGiftPackage"));
    EXPECT_EQ(Gold(), 0);
    EXPECT_FALSE(store.IsPurchased(kShopPack));
}

}  // namespace
