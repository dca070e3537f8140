/*
 * Opens the advert offer pop-up for its different kinds and follows each way out of it: an advert,
 * an advert card, souls, or leaving without the offer. The fixture supplies rewards and advert
 * rows and counts in one shared counter how often the offer's listener is called, so a test can
 * tell an offer that was taken from a window that merely closed. Two tests also read the saved
 * database while a payment is under way, to check that a price or a view is written together with
 * what it brings.
 */
#include "ui/shop/pop_ad.h"
#include "game/support/game_data.h"
#include "game/support/saved_at_each_payment.h"

#include <gmock/gmock.h>

#include "engine/canvas/controls/button.h"
#include "engine/canvas/text.h"
#include "engine/core/loop.h"
#include "framework/core/events/event_center.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/common_data.h"
#include "game/data/config/item_data.h"
#include "game/data/config/reward_data.h"
#include "game/data/config/shop_data.h"
#include "game/data/enums/screen_names.h"
#include "game/data/event_id.h"
#include "game/items/currency_info.h"
#include "game/services/statistics_system.h"
#include "game/shop/ad_system.h"
#include "game/shop/iap_system.h"
#include "game/startup/common_system.h"
#include "game/support/game_ui.h"
#include "game/support/player_world.h"
#include "game/support/scripted_device.h"
#include "ui/character/item_prefab.h"
#include "ui/character/reward_list.h"

using namespace Game;
using namespace Game::UI;
using namespace Testing;
using testing::Contains;

namespace {

// The number ties together the item row, the ADCard consumable row and reward 804 in the
// constructor; they have to change together.
constexpr int kAdCard = 14;

// A player who has reached chapter 2, with advert, reward and purchase data and no advert card in
// the bag.
class PopAdTest : public PlayerWorld {
protected:
    PopAdTest() {
        data.AddRows<ItemData>(R"(ID,type,quality,stackMax,itemAddType,name
            14,Consumables,Blue,99,InBag,iap_ad_cards
            6001,GoldPackage,Green,999,InBag,item_gold_s)");
        // Package 6001 is worth 500 gold. The lost battle's reward list shows this worth as the
        // package's count, not the number of packages.
        data.AddRows<GoldPackageData>("ID,type,goldCount,icon\n6001,S,500,coin");
        data.AddRows<ConsumablesData>("ID,type\n14,ADCard");
        data.AddRows<CurrencyData>(
            "ID,type,icon,name\n1,SoulFragment,diamond,currency_soul\n2,DemonGold,coin,currency_gold");
        data.AddRows<RewardData>(R"(ID,reward
            801,"{""gold"":800}"
            802,"{""gold"":1600}"
            803,"{""gold"":500}"
            804,"{""itemReward"":[{""rewardList"":[{""id"":6001},{""id"":14}]}]}")");
        // The lost battle has three rows whose args are 1, 2 and 3, matched by the chapter
        // reached: chapter 2 takes reward 802 with 1600 gold, chapter 3 takes reward 804 with a
        // package and an advert card. The rows for material and task refresh have the reward ID 0
        // and so grant nothing themselves.
        data.AddRows<AdData>(R"(ID,adType,adSubType,adPoint,rewardID,rewardCount,args,adID
            1,AD_BattleEndFail,RewardedVideo,fail_1,801,1,1,1
            2,AD_BattleEndFail,RewardedVideo,fail_2,802,1,2,2
            3,AD_NeedGold,RewardedVideo,needcoin,803,1,,3
            4,AD_GetMaterial,RewardedVideo,chip,0,0,,4
            5,AD_TaskRefresh,RewardedVideo,task,0,0,,5
            6,AD_BattleEndFail,RewardedVideo,fail_3,804,1,3,6)");
        data.AddRows<IapData>(R"(ID,type,sku,name,describe,icon,usPrice,args,itemRank
            130502,Iap_Currency,gold,iap_gold_medium,iap_gold_describe,coin,4.99,0_0_0_5500_false_false,1)");
        Start();
        // The price of a task refresh is set after Start(), on the common data the running system
        // holds. The refresh tests hand out exactly these 10 souls, enough for one refresh.
        CommonSystem::Instance().commonData->taskRefreshSoul = 10;
        GameData::Init(StatisticsSystem::Instance());
        GameData::Init(IapSystem::Instance());
        IapSystem::Instance().OnLobbySystemsStarted();
        GameData::Init(ADSystem::Instance());
        player.SetMaxChapter(2);
    }

    // Opens the offer with a listener that raises the fixture's counter, then runs the loop
    // briefly so that the window is set up before a test looks at it. The counter is not reset
    // between calls, so a test that opens two offers sees their sum.
    Ref<PopAD> Open(Args args) {
        const auto window = ui.Pop(PopPanel::Create(PopName::PopAD, std::move(args))
                                       .AddListener(Unowned([this] { ++taken; }))
                                       .SetBlur(true))
                                .As<PopAD>();
        Loop::Advance(0.1f);
        return window;
    }

    Ptr<ScriptedDevice> device = ScriptedDevice::Start();
    GameUi ui;
    int taken = 0;
};

TEST_F(PopAdTest, ACardSpentOnTheLostBattleGrantsTheChaptersRewardAndShowsIt) {
    // Owning a card changes what the advert button does: it asks whether to use the card instead
    // of starting an advert. Without one, the same button leads to the advert window.
    Add(kAdCard, 1);
    const Ref<PopAD> window = Open({ADType::AD_BattleEndFail});
    EXPECT_FALSE(IsVisible("bgObj"));
    EXPECT_THAT(TextsOf("transParent"), Contains("1600"));
    ui.Screenshot("PopAD-BattleEndFail");

    Tap("pop_AD_BattleEndFail/adBtn");
    WaitFor("PopUseAdItem");
    Tap("PopUseAdItem/yesBtn");
    WaitFor("PopGetItems");
    EXPECT_EQ(Gold(), 1600);
    // The card is gone and 1600 gold has arrived, so one confirmation both spends the card and
    // pays the chapter's reward.
    EXPECT_EQ(bag.GetItemCountById(kAdCard), 0);
    EXPECT_EQ(taken, 1);
    EXPECT_FALSE(window->isOpen());
    EXPECT_THAT(TextsOf("PopGetItems"), Contains("1600"));
}

TEST_F(PopAdTest, TheLostBattlesRewardCountsAPackageByItsGoldAndOnlyShowsItsRows) {
    // Chapter 3 replaces the constructor's chapter 2 and has to be set before the window opens,
    // since the reward is chosen by the chapter.
    player.SetMaxChapter(3);

    const Ref<PopAD> window = Open({ADType::AD_BattleEndFail});
    ui.Screenshot("PopAD-BattleEndFail-Package");
    const std::vector<Ref<ItemPrefab>>& icons = window->pop_AD_BattleEndFail->transParent->Icons();
    ASSERT_EQ(icons.size(), 2U);
    // The package counts as the 500 gold it holds, while the advert card shows its plain count of
    // 1.
    EXPECT_EQ(icons[0]->itemCount->GetText(), "500");
    EXPECT_EQ(icons[1]->itemCount->GetText(), "1");
    EXPECT_TRUE(icons[1]->textBg->IsActive());
    for (const Ref<ItemPrefab>& icon : icons) {
        EXPECT_FALSE(icon->btn->interactable);
    }
}

TEST_F(PopAdTest, AWatchedAdvertOnTheLostBattleGrantsOnlyWhenItPays) {
    Open({ADType::AD_BattleEndFail});
    Tap("pop_AD_BattleEndFail/adBtn");
    WaitFor("SandboxAdvertWindow");
    // Closing the advert early pays nothing and does not take the offer. The window stays open, so
    // the same button can be tapped again below.
    Tap("SandboxAdvertWindow/closeBtn");
    Loop::Advance(0.1f);
    EXPECT_EQ(Gold(), 0);
    EXPECT_EQ(taken, 0);

    Tap("pop_AD_BattleEndFail/adBtn");
    // This time nobody closes the advert. It runs to its end, and the longer limit leaves room for
    // that.
    WaitFor("PopGetItems", 5);
    EXPECT_EQ(Gold(), 1600);
    EXPECT_EQ(taken, 1);
}

TEST_F(PopAdTest, AWatchedAdvertsRewardAndItsViewReachTheFileTogether) {
    // Once all that was written so far is in the file, the file is what a kill at that moment would leave.
    std::vector<std::pair<long, long>> goldAndViewsInTheFile;
    const Ptr<Object> listener = New<Object>();
    EventCenter::AddListener(
        EventType::UI, EventID::CurrencyAdd,
        Bind(listener, [&](Ptr<CurrencyInfo>, std::int64_t, std::int64_t, std::int64_t, std::int64_t) {
            // Both numbers are read at the moment the gold is added. A view written ahead of its
            // gold would show as (0, 1), gold ahead of its view as (1600, 0). The coalesce turns
            // the NULL that sum gives for a table without rows into 0.
            goldAndViewsInTheFile.emplace_back(SavedNumber("SELECT demonGold FROM PlayerData"),
                                               SavedNumber("SELECT coalesce(sum(count), 0) FROM PlayerAdData"));
        }));

    Open({ADType::AD_BattleEndFail});
    Tap("pop_AD_BattleEndFail/adBtn");
    WaitFor("PopGetItems", 5);
    // Each also accepts an empty list, so the check for not being empty is needed to prove that
    // the event was raised at all.
    EXPECT_THAT(goldAndViewsInTheFile,
                testing::AllOf(testing::Not(testing::IsEmpty()), testing::Each(std::pair<long, long>(0, 0))))
        << "the view's record and its gold reach the file together";
    EXPECT_EQ(SavedNumber("SELECT demonGold FROM PlayerData"), 1600);
    EXPECT_GE(SavedNumber("SELECT coalesce(sum(count), 0) FROM PlayerAdData"), 1);
}

TEST_F(PopAdTest, TheGoldBlockGoesOnAtOnceAndPaysItsAdvertAfterwards) {
    const Ref<PopAD> window = Open({ADType::AD_NeedGold});
    EXPECT_THAT(TextsOf("topText"), Contains("Not enough gold."));
    EXPECT_THAT(TextsOf("curPrice"), Contains("US$4.99"));
    ui.Screenshot("PopAD-NeedGold");
    Tap("aD_NeedGold/adBtn");
    // The offer counts as taken and the window is closed before the advert has finished; the 500
    // gold of reward 803 follows when it ends. On the lost battle the order is the other way
    // round, and the offer waits for the advert.
    EXPECT_EQ(taken, 1);
    EXPECT_FALSE(window->isOpen());
    WaitFor("PopGetItems", 5);
    EXPECT_EQ(Gold(), 500);
}

TEST_F(PopAdTest, PayingForATaskRefreshTakesTheOfferAndTooFewSoulsSaySo) {
    player.AddCurrency(10, 0, 0, 0);
    Open({ADType::AD_TaskRefresh});
    EXPECT_THAT(TextsOf("soulText"), Contains("10"));
    ui.Screenshot("PopAD-TaskRefresh");
    Tap("soulBtn");
    EXPECT_EQ(taken, 1);
    // The 10 souls cover the price exactly, so the second offer meets an empty purse. It closes
    // its window behind the notice without calling the listener, and the count stays at 1.
    EXPECT_EQ(Soul(), 0);

    // Closing the notice leads to the merchant's gold page, which needs the lobby.
    const Ref<PopAD> window = Open({ADType::AD_TaskRefresh});
    Tap("soulBtn");
    WaitFor("PopTip");
    EXPECT_THAT(TextsOf("PopTip"), Contains("Not enough soul fragments. Get more in the mall?"));
    EXPECT_FALSE(window->isOpen());
    EXPECT_EQ(taken, 1);
}

TEST_F(PopAdTest, ThePriceOfATaskRefreshReachesTheFileWithWhatTheOfferGives) {
    player.AddCurrency(10, 0, 0, 0);
    // The task screen's refresh writes the save as the offer is taken; a new name count stands in for it here.
    ui.Pop(PopPanel::Create(PopName::PopAD, {ADType::AD_TaskRefresh}).AddListener(Unowned([this] {
        player.SetReNameCount(player.reNameCount() + 1);
    })));
    Loop::Advance(0.1f);
    // The count is taken before the tap, as the listener raises it by one.
    const long renames = player.reNameCount();
    {
        const Testing::SavedAtEachPayment file(
            {"SELECT soulFragment FROM PlayerData", "SELECT reNameCount FROM PlayerData"});
        Tap("soulBtn");
        // Exactly one payment is expected, and at that moment the file still holds the old 10
        // souls and the old name count. A price saved early would show 0 souls beside the old
        // count.
        EXPECT_THAT(file.moments, testing::ElementsAre(testing::ElementsAre(10, renames)))
            << "the price is never in the file without what the offer gives";
    }
    // Read after the tap has run its course, the file holds what the offer gave.
    EXPECT_EQ(Testing::SavedNumber("SELECT reNameCount FROM PlayerData"), renames + 1);
}

TEST_F(PopAdTest, TheMaterialAdvertTakesTheOfferWithoutGrantingAnything) {
    Open({ADType::AD_GetMaterial, 3});
    EXPECT_THAT(TextsOf("topText"), Contains("Not enough fracture fragments"));
    // The merchant sells no fragments here, so nothing can be paid for them.
    EXPECT_FALSE(IsVisible("aD_GetMaterial/buyBtn"));
    ui.Screenshot("PopAD-GetMaterial");
    Tap("aD_GetMaterial/adBtn");
    // The window goes away by itself when the advert is over. Its row names no reward, so the
    // listener is called but no gold arrives.
    WaitGone("PopAD", 5);
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(Gold(), 0);
}

TEST_F(PopAdTest, TheDivineBlockLeavesWithoutTheOfferAndAKindWithoutBlockShowsNone) {
    const Ref<PopAD> window = Open({ADType::None});
    EXPECT_THAT(TextsOf("topText"), Contains("Not enough divine skill points"));
    ui.Screenshot("PopAD-DivineSkill");
    // This button closes the window without calling the listener, which the count of 0 at the end
    // confirms.
    Tap("pop_AD_DivineSkill/btn");
    EXPECT_FALSE(window->isOpen());

    // This kind has no block of its own, so the window opens with all five hidden and can still be
    // closed.
    Open({ADType::AD_Main});
    for (const char* block :
         {"aD_NeedGold", "aD_GetMaterial", "pop_AD_DivineSkill", "pop_AD_BattleEndFail", "pop_AD_TaskRefresh"}) {
        EXPECT_FALSE(IsVisible(block)) << block;
    }
    Tap("PopAD/closeBtn");
    EXPECT_FALSE(window->isOpen());
    EXPECT_EQ(taken, 0);
}

}  // namespace
