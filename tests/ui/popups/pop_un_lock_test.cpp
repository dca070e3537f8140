/*
 * Buys backpack slots in PopUnLock with soul fragments or an advert, and checks the slots, the
 * balance and what the opener is told. The fixture writes its own item, reward and advert rows, so
 * prices and rewards do not depend on the game's data. A choice passes through a PopSelect
 * question before anything is paid, while the advert pays out as an item in the bag.
 */
#include "ui/popups/pop_un_lock.h"

#include <gmock/gmock.h>

#include "engine/core/loop.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/common_data.h"
#include "game/data/config/item_data.h"
#include "game/data/config/reward_data.h"
#include "game/data/config/shop_data.h"
#include "game/data/enums/screen_names.h"
#include "game/services/statistics_system.h"
#include "game/shop/ad_system.h"
#include "game/startup/common_system.h"
#include "game/support/game_ui.h"
#include "game/support/player_world.h"
#include "game/support/scripted_device.h"
#include "support/player.h"

using namespace Game;
using namespace Game::UI;
using namespace Testing;
using testing::ElementsAre;

namespace {

/// Slots at 50 soul fragments each, 10 of the 16 unlocked, and an advert whose reward is a key of one slot.
class UnlockSlots : public PlayerWorld {
protected:
    UnlockSlots() {
        // The rows build on one another: the advert grants reward 501, which holds item 9006,
        // which unlocks one slot when used. They are added before `Start`.
        data.AddRows<ItemData>("ID,type,stackMax,itemAddType\n9006,Consumables,999,InBag");
        data.AddRows<ConsumablesData>("ID,type,args,isUseNow\n9006,UnLockBagKey,1,true");
        data.AddRows<RewardData>(R"(ID,reward
            501,"{""itemReward"":[{""rewardList"":[{""id"":9006}]}]}")");
        data.AddRows<AdData>(R"(ID,adType,adSubType,adPoint,rewardID,rewardCount,args,adID
            1,AD_Unlock,RewardedVideo,unlock_ad,501,1,3,1)");
        Start();
        CommonSystem::Instance().commonData->unlockBagBoxPrice = "50";
        GameData::Init(StatisticsSystem::Instance());
        GameData::Init(ADSystem::Instance());
        // Leaves 6 slots to unlock: enough for the choice of 5, too few for the choice of 10.
        player.playerData()->backpackMax = 16;
        player.playerData()->backpackUnlock = 10;
    }

    void Open() {
        // The listener stands in for the screen that opened the window, and notes `boxCount` at
        // each call.
        ui.Pop(PopPanel::Create(PopName::PopUnLock).AddListener(Unowned([this] {
            redrawn.push_back(PopUnLock::boxCount);
        })));
        Loop::Advance(0.5f);
    }

    /// Chooses and says yes.
    void Buy(std::string_view choice) {
        Tap(choice);
        WaitFor("PopSelect", 2);
        Tap("PopSelect/yesBtn");
        Loop::Advance(0.5f);
    }

    int Unlocked() const { return player.playerData()->backpackUnlock; }

    Ptr<ScriptedDevice> device = ScriptedDevice::Start();
    GameUi ui;
    // One entry for each time the opener was told; empty when nothing was unlocked.
    std::vector<int> redrawn;
};

TEST_F(UnlockSlots, TheChoicesArePricedAndABoughtChoiceUnlocksItsSlots) {
    player.playerData()->soulFragment = 300;
    Open();
    // The choices are 1, 5 and 10 slots at 50 each.
    EXPECT_THAT(TextsOf("click1Btn/prictText"), ElementsAre("50"));
    EXPECT_THAT(TextsOf("click2Btn/prictText"), ElementsAre("250"));
    EXPECT_THAT(TextsOf("click3Btn/prictText"), ElementsAre("500"));
    GameUi::Screenshot("PopUnLock");

    Buy("click2Btn");
    // Five slots on top of 10, paid with 250 of the 300 soul fragments.
    EXPECT_EQ(Unlocked(), 15);
    EXPECT_EQ(Soul(), 50);
    EXPECT_THAT(redrawn, ElementsAre(5));
    EXPECT_FALSE(IsVisible("PopUnLock"));
}

TEST_F(UnlockSlots, ARefusedChoiceSaysWhyAndUnlocksNothing) {
    // Too little for either choice. The 10 slots also exceed the room and must be refused for
    // that, while the 5 slots would fit and fail on the price of 250.
    player.playerData()->soulFragment = 100;
    const struct {
        const char* choice;
        const char* toast;
    } cases[] = {
        {"click3Btn", "The backpack cannot hold that many more slots."},  // 10 wanted, 6 left
        {"click2Btn", "Not enough soul fragments"},
    };
    for (const auto& test : cases) {
        Open();
        Buy(test.choice);
        EXPECT_THAT(TextsOf("msgText"), testing::Contains(test.toast)) << test.choice;
        // Gives the toast time to go before the next choice is tried.
        Loop::Advance(2);
    }
    EXPECT_EQ(Unlocked(), 10);
    EXPECT_EQ(Soul(), 100);
    EXPECT_THAT(redrawn, ElementsAre());
}

TEST_F(UnlockSlots, AWatchedAdvertUnlocksOneSlotOnceThroughItsReward) {
    Open();
    ASSERT_TRUE(IsVisible("adBtn"));
    Tap("adBtn");
    WaitFor("PopUnLock", 0);
    WaitGone("PopUnLock", 6);
    EXPECT_THAT(redrawn, ElementsAre(1, 1)) << "the opener redraws, and is told twice";
    // The slot is the placement's reward, a key of one slot, and the window unlocks none of its own.
    ASSERT_EQ(bag.GetItemCountById(9006), 1);
    EXPECT_EQ(Unlocked(), 10);
    // Using the key is what unlocks the slot, taking the count from 10 to 11.
    Make(9006)->Use(1);
    EXPECT_EQ(Unlocked(), 11);
}

}  // namespace
