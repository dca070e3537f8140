/*
 * Checks the sweep pop-up, which offers a drawn reward for watching an advert, and the pop-up that
 * describes a chapter. The fixture supplies three rewards and, unless told otherwise, one advert
 * placement, then starts the player's world and the systems that adverts need. A sweep is opened
 * with reward ids joined by underscores. Tests follow it from the draw through the simulated
 * advert window to the gold, the bag and the list of items received, and also cover a missing
 * reward and a missing placement.
 */
#include "ui/popups/conquer_popups.h"

#include <gmock/gmock.h>

#include <set>

#include "engine/core/loop.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/level_data.h"
#include "game/data/config/reward_data.h"
#include "game/data/config/shop_data.h"
#include "game/data/enums/screen_names.h"
#include "game/progression/hell_way_system.h"
#include "game/services/statistics_system.h"
#include "game/shop/ad_system.h"
#include "game/support/game_ui.h"
#include "game/support/player_world.h"
#include "game/support/scripted_device.h"
#include "ui/character/item_prefab.h"
#include "ui/character/reward_list.h"
#include "ui/popups/reward_popups.h"

using namespace Game;
using namespace Game::UI;
using namespace Testing;
using testing::ElementsAre;

namespace {

constexpr char kNoAdvert[] = "No advert is available right now";

/// Reward 901 pays gold and three single units of one material; 902 and 903 pay gold alone.
class ConquerPopUps : public PlayerWorld {
protected:
    // The placement is a constructor argument because the rows are added before Start(), long
    // before a test's body could leave one out.
    explicit ConquerPopUps(bool hasPlacement = true) {
        data.AddRows<RewardData>(R"(ID,reward
            901,"{""gold"":70,""itemReward"":[{""rewardList"":[{""id"":1},{""id"":1},{""id"":1}]}]}"
            902,"{""gold"":80}"
            903,"{""gold"":90}")");
        if (hasPlacement) {
            data.AddRows<AdData>(R"(ID,adType,adSubType,adPoint,rewardID,rewardCount,args,adID
                1,AD_SweepConquer,RewardedVideo,sweep_ad,0,0,,1)");
        }
        Start();
        GameData::Init(StatisticsSystem::Instance());
        GameData::Init(ADSystem::Instance());
    }

    // The short advance lets the window run for a moment before a test reads its fields or taps
    // its buttons.
    Ref<PopCounquerSweep> Open(std::string args) {
        const auto window =
            ui.Pop(PopPanel::Create(PopName::PopCounquerSweep, {std::move(args)}).SetBlur(true)).As<PopCounquerSweep>();
        Loop::Advance(0.1f);
        return window;
    }

    // Declared before the UI, so it is started first and released last.
    Ptr<ScriptedDevice> device = ScriptedDevice::Start();
    GameUi ui;
};

TEST_F(ConquerPopUps, EachOpeningDrawsOneOfTheLevelsRewards) {
    std::set<int> drawn;
    // If the three rewards are equally likely, the chance that forty draws miss one of them is
    // about 3 * (2/3)^40, or 3 in ten million.
    for (int i = 0; i < 40; ++i) {
        const Ref<PopCounquerSweep> window = Open("901_902_903");
        drawn.insert(window->rewardId);
        window->Close();
        Loop::Advance(0.1f);
    }
    EXPECT_EQ(drawn, (std::set<int>{901, 902, 903}));
}

TEST_F(ConquerPopUps, AWatchedAdvertGrantsTheDrawOnceWithItsMaterialsMerged) {
    const Ref<PopCounquerSweep> window = Open("901");
    ui.Screenshot("PopCounquerSweep");
    // Without this check an empty list would let the loop below pass without testing a single
    // icon.
    ASSERT_FALSE(window->trans->Icons().empty());
    for (const Ref<ItemPrefab>& icon : window->trans->Icons()) {
        EXPECT_TRUE(icon->endEffect->IsActive()) << "each offered icon shows its end effect";
    }
    Tap("PopCounquerSweep/adBtn");
    WaitFor("SandboxAdvertWindow");
    // Closing the advert before its end must leave the pop-up open, since the second try starts
    // from the same button.
    Tap("SandboxAdvertWindow/closeBtn");
    Loop::Advance(0.1f);
    EXPECT_EQ(Gold(), 0) << "an advert closed early pays nothing";
    EXPECT_TRUE(window->isOpen());

    Tap("PopCounquerSweep/adBtn");
    // This time the advert is left to run to its end, hence the longer wait.
    WaitFor("PopGetItems", 5);
    EXPECT_FALSE(window->isOpen());
    // 70 and not 140: the first, broken-off try added nothing.
    EXPECT_EQ(Gold(), 70);
    EXPECT_EQ(bag.GetItemCountById(1), 3);
    const Ref<PopGetItems> shown = VisibleObject("PopGetItems").GetComponent<PopGetItems>();
    ASSERT_TRUE(shown);
    // Reward 901 lists one amount of gold and three separate units of material 1. Merging turns
    // those four entries into two rows, gold first and then the material with a count of 3.
    ASSERT_EQ(shown->itemShows.size(), 2u);
    EXPECT_EQ(shown->itemShows[0]->itemShowType, ItemShowType::Gold);
    EXPECT_EQ(shown->itemShows[1]->count, 3) << "one row of the material with its three units";
}

TEST_F(ConquerPopUps, ArgumentsWithoutARewardShowAndGrantNothing) {
    // Neither part names a reward: no row has the id 0, and x is not a number. The window still
    // opens, but with a null reward and no advert button.
    const Ref<PopCounquerSweep> window = Open("0_x");
    EXPECT_FALSE(window->reward);
    EXPECT_FALSE(IsVisible("PopCounquerSweep/adBtn"));
    EXPECT_EQ(Gold(), 0);
}

TEST_F(ConquerPopUps, TheChapterPopUpNamesAndDescribesItsChapter) {
    // Made by hand with just the two text keys, so no chapter table is needed.
    const auto chapter = New<Chapter4HellWay>();
    chapter->chapterInfo = New<ChapterData>();
    chapter->chapterInfo->name = "chapter_1";
    chapter->chapterInfo->describe = "chapter_1_describe";
    const auto window = ui.Pop(PopPanel::Create(PopName::PopChapterInfoShow, {chapter})).As<PopChapterInfoShow>();
    Loop::Advance(0.1f);
    ui.Screenshot("PopChapterInfoShow");
    EXPECT_THAT(TextsOf("nameText"), ElementsAre("The Ashen Gate"));
    Tap("closeBtn1");
    EXPECT_FALSE(window->isOpen());
}

// Differs from its base only in the missing AdData row.
class ConquerPopUpsWithoutPlacement : public ConquerPopUps {
protected:
    ConquerPopUpsWithoutPlacement() : ConquerPopUps(false) {}
};

// The tap must not leave the player waiting: it shows the message, closes the window and pays none
// of the 80 gold of reward 902.
TEST_F(ConquerPopUpsWithoutPlacement, TheAdvertButtonSaysSoAndCloses) {
    const Ref<PopCounquerSweep> window = Open("902");
    Tap("PopCounquerSweep/adBtn");
    WaitFor("msgText");
    EXPECT_THAT(TextsOf("msgText"), ElementsAre(kNoAdvert));
    EXPECT_FALSE(window->isOpen());
    EXPECT_EQ(Gold(), 0);
}

}  // namespace
