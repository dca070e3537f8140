/*
 * Pops the windows that show received items, dismantling yields, a single item, tower buffs and a
 * PVP chest, over a fixture world with a player. Item rows are built by hand, passed as window
 * arguments and read back from the icons the window made. Listeners added to a panel count how
 * often a window reports back. Several tests pop the same window twice and go on using the first
 * reference, which relies on the panel object being reused.
 */
#include "ui/popups/reward_popups.h"

#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/loop.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/time/time_util.h"
#include "game/battle/battle_mediation.h"
#include "game/data/config/entry_data.h"
#include "game/data/config/reward_data.h"
#include "game/modes/pvp/pvp_chest.h"
#include "game/support/game_ui.h"
#include "game/support/player_world.h"
#include "ui/character/item_prefab.h"
#include "ui/character/reward_list.h"

using namespace Game;
using namespace Game::UI;
using namespace Testing;
using testing::ElementsAre;

namespace {

// The reward row with ID 7461 exists for the chest test, whose chest pays it out.
class RewardPopUps : public PlayerWorld {
protected:
    RewardPopUps() {
        // Doubled quotes inside a quoted CSV field stand for one quote, so the cell reads
        // {"gold":1}. The row is added before Start.
        data.AddRows<RewardData>(R"(ID,reward
            7461,"{""gold"":1}")");
        Start();
    }

    // Only type, quality, count and sometimes the name matter to the tests; the other values are
    // fixed.
    static Ptr<ItemShow> Row(ItemShowType type, Quality quality, int count, std::string name = "uist80") {
        return New<ItemShow>(type, quality, false, std::move(name), "coin", "", count);
    }

    // Keeps the order of the icons on screen, so comparing the result also checks the sorting.
    static std::vector<Quality> QualitiesOf(const RewardList& list) {
        std::vector<Quality> qualities;
        for (const Ref<ItemPrefab>& icon : list.Icons()) {
            qualities.push_back(icon->itemShow->quality);
        }
        return qualities;
    }

    GameUi ui_;
    int closings_ = 0;
};

TEST_F(RewardPopUps, RowsShowBestFirstWithoutWeekCardsAndExperienceAtTheTop) {
    // The rows come in as gray, pink, blue and red. The red week card would lead the list if it
    // were not left out, so the expected order is pink, blue, gray.
    const ItemShows rows{Row(ItemShowType::Gold, Quality::Gray, 120), Row(ItemShowType::Soul, Quality::Pink, 1),
                         Row(ItemShowType::Medal, Quality::Blue, 3),
                         Row(ItemShowType::MonthCard_Week, Quality::Red, 1)};
    const auto window = ui_.Pop(PopPanel::Create(PopName::PopGetItems, {rows})).As<PopGetItems>();
    Loop::Advance(0.5F);
    ui_.Screenshot("PopGetItems");
    EXPECT_THAT(QualitiesOf(*window->transParent), ElementsAre(Quality::Pink, Quality::Blue, Quality::Gray));
    // The best row is the single soul, and this list leaves a count of one blank.
    EXPECT_EQ(window->transParent->Icons().at(0)->itemCount->GetText(), "");
    // A reward row only shows what was given: a tap on it opens nothing.
    for (const Ref<ItemPrefab>& icon : window->transParent->Icons()) {
        EXPECT_FALSE(icon->btn->interactable);
    }
    EXPECT_THAT(TextsOf("tatleText"), ElementsAre("You got"));
    EXPECT_FALSE(IsVisible("adBtn"));
    EXPECT_FALSE(IsVisible("rankInfoText"));
    // Closes the window so that the next Pop fills it afresh; the checks after that still read
    // through the same reference.
    UIMgr::TryBackUI();

    const int top = player.GetOpenMaxLevel();
    // At the highest open level experience is of no more use, so its row is dropped and only the
    // gold remains.
    player.playerData()->curLevel = top;
    // The third argument replaces the default title and the fourth fills the rank line, which
    // stayed hidden when only rows were passed.
    ui_.Pop(PopPanel::Create(PopName::PopGetItems, {ItemShows{Row(ItemShowType::Exp, Quality::White, 50),
                                                              Row(ItemShowType::Gold, Quality::Gray, 5)},
                                                    "no reward", "Season rewards", "Rank 12"}));
    EXPECT_THAT(QualitiesOf(*window->transParent), ElementsAre(Quality::Gray));
    EXPECT_THAT(TextsOf("tatleText"), ElementsAre("Season rewards"));
    EXPECT_THAT(TextsOf("rankInfoText"), ElementsAre("Rank 12"));
}

TEST_F(RewardPopUps, TheBackKeyRunsTheCallbackOnceAndGivesBackOnlyItsOwnIcons) {
    const ItemShows yield{Row(ItemShowType::Gold, Quality::Gray, 30)};
    const auto dismantle =
        ui_.Pop(PopPanel::Create(PopName::PopShowDismantleItem, {yield, Make(kWeakRifle)})).As<PopShowDismantleItem>();
    ui_.Screenshot("PopShowDismantleItem");
    // An icon of the lower window, held to see whether closing the upper one takes it away.
    const Ref<ItemPrefab> below = dismantle->itemTrans->Icons().at(0);

    const auto window =
        ui_.Pop(PopPanel::Create(PopName::PopGetItems, {ItemShows{Row(ItemShowType::Soul, Quality::Purple, 2)}})
                    .AddListener(Unowned([this] { ++closings_; })))
            .As<PopGetItems>();
    // The back key acts on the top window only, so the dismantling window below has to stay open.
    UIMgr::TryBackUI();
    Loop::Step();
    EXPECT_EQ(closings_, 1);
    EXPECT_FALSE(window->isOpen());
    EXPECT_TRUE(window->transParent->Icons().empty());
    EXPECT_TRUE(below->Owner().IsActiveInScene());
    // Had the upper window returned more than its own icons, this one would now be marked as
    // recycled and gone from the lower window.
    EXPECT_FALSE(below->IsRecycled);
    EXPECT_TRUE(dismantle->isOpen());
}

TEST_F(RewardPopUps, DismantlingAsksAndCountsGoldPackagesByTheirGold) {
    int answers = 0;
    const ItemShows yield{Row(ItemShowType::Gold, Quality::Gray, 30), Row(ItemShowType::Consumables, Quality::Green, 2),
                          Row(ItemShowType::Medal, Quality::Blue, 1)};
    const auto window = ui_.Pop(PopPanel::Create(PopName::PopShowDismantleItem, {yield, Make(kWeakRifle)})
                                    .AddListener(Unowned([&answers] { ++answers; })))
                            .As<PopShowDismantleItem>();
    // Unlike the reward list, this window keeps the order it was given: the gray gold stays first,
    // ahead of the blue medal.
    EXPECT_EQ(window->itemTrans->Icons().at(0)->itemCount->GetText(), "30");
    EXPECT_TRUE(window->itemTrans->Icons().at(1)->textBg->IsActive());
    // Its yield writes every count, a single one too, where the reward list leaves a single one unwritten.
    EXPECT_EQ(window->itemTrans->Icons().at(2)->itemCount->GetText(), "1");
    EXPECT_FALSE(window->itemTrans->Icons().at(2)->textBg->IsActive());
    for (const Ref<ItemPrefab>& icon : window->itemTrans->Icons()) {
        EXPECT_FALSE(icon->btn->interactable);
    }
    // Declining closes the question without running the listener, so the counter stays at 0.
    Tap("concleBtn");
    EXPECT_EQ(answers, 0);
    // Both listeners raise the same counter. A total of 1 after the yes therefore also shows that
    // the declined one did not run late.
    ui_.Pop(PopPanel::Create(PopName::PopShowDismantleItem, {yield, Make(kWeakRifle)}).AddListener(Unowned([&answers] {
        ++answers;
    })));
    Tap("yesBtn");
    EXPECT_EQ(answers, 1);
    // The icons are given back on closing, so the window holds none until it is filled again.
    EXPECT_TRUE(window->itemTrans->Icons().empty());
}

TEST_F(RewardPopUps, AGiftTicketTakesItsQualitysLook) {
    // The quality of the row picks the coloured object, the name's colour and the wording of the
    // description.
    const auto window =
        ui_.Pop(PopPanel::Create(PopName::PopShowGetItem,
                                 {Row(ItemShowType::Consumables, Quality::Red, 1, "gift_ticket_title")}))
            .As<PopShowGetItem>();
    ui_.Screenshot("PopShowGetItem");
    EXPECT_TRUE(IsVisible("red"));
    EXPECT_FALSE(IsVisible("pink"));
    EXPECT_EQ(window->nameText->color, window->redColor1);
    EXPECT_THAT(TextsOf("descText"), ElementsAre("A red gift ticket: trade it in the gift shop for a red pack."));
    Tap("closeBtn");
    EXPECT_FALSE(window->isOpen());
}

}  // namespace

namespace {

TEST_F(RewardPopUps, TowerBuffsHoldTheBattleAndShowTheirValuesForTheirLayers) {
    // The argument is the number of growth points, shown in the curSp text.
    const auto window = ui_.Pop(PopPanel::Create(PopName::PopShowGetBuff, {4}).SetBlur(true)).As<PopShowGetBuff>();
    // The pause flag is static and shared with the battle: opening the window sets it and closing
    // must clear it, or the battle would stand still.
    EXPECT_TRUE(BattleMediation::isPause);
    EXPECT_THAT(TextsOf("curSp"), ElementsAre("Growth points held: 4"));

    const auto buff = New<BuffData>();
    buff->name = "tower_buffs_title";
    buff->describe = "uic27";
    buff->args = "0.2_0.5";
    buff->showWay = true;
    // Chooses which value grows with the layers. With 2 it is the second: 0.5 times 3 layers,
    // written as a percentage, gives 150, while the first stays 0.2.
    buff->indexLayer = 2;
    ShowGetBuffPrefab& row = *window->showGetBuffPrefabs.at(0);
    row.Init(buff, window->itemTrans, 3);
    GameObjectEx::Show(&row.Owner());
    ui_.Screenshot("PopShowGetBuff");
    EXPECT_FLOAT_EQ(row.num1, 0.2F);
    EXPECT_FLOAT_EQ(row.num2, 150);

    // Without showWay the result stays a plain number: 0.2 times 3 layers is 0.6.
    buff->showWay = false;
    buff->args = "0.2";
    buff->indexLayer = 1;
    row.Init(buff, window->itemTrans, 3);
    EXPECT_FLOAT_EQ(row.num1, 0.6F);
    // The same row is filled again, so the 150 of the first filling must not linger when there is
    // no second value.
    EXPECT_FLOAT_EQ(row.num2, 0);

    Tap("closeBtn");
    EXPECT_FALSE(BattleMediation::isPause);
}

}  // namespace

namespace {

TEST_F(RewardPopUps, APvpChestThatIsNotReadyOnlyClosesAndRefreshesTheSlots) {
    const auto box = New<PVPChestBox>();
    const auto info = New<PVPChestInfo>();
    // The spare 30 seconds keep the time left above three hours while the window opens, so the
    // text reads 3h.
    info->targetTime = TimeUtil::NetNow().AddHours(3).AddSeconds(30);
    // The wide level range makes this entry fit the player's level, and its reward is one time the
    // fixture's row 7461.
    info->levels.push_back({.rank = RoleRank::Soldier, .minLevel = 0, .maxLevel = 999, .rewards = {{7461, 1}}});
    // Box and chest refer to each other, so the box has to exist before the chest is made.
    box->chest = New<PVPChest>(info, box);
    box->chest->Info->icon = "pvpbox3";
    box->chest->Info->costSoul = 60;
    int refreshes = 0;
    const auto window =
        ui_.Pop(PopPanel::Create(PopName::PopShowPvpChest, {box, false}).AddListener(Unowned([&refreshes] {
               ++refreshes;
           })))
            .As<PopShowPvpChest>();
    ui_.Screenshot("PopShowPvpChest");
    EXPECT_THAT(TextsOf("nameText"), ElementsAre("Golden chest"));
    EXPECT_THAT(TextsOf("goldText"), ElementsAre("60"));
    EXPECT_THAT(TextsOf("timeText"), ElementsAre("3h"));
    EXPECT_TRUE(IsVisible("image2"));
    EXPECT_FALSE(IsVisible("adText"));
    ASSERT_EQ(window->itemTrans->Icons().size(), 1U);
    EXPECT_EQ(window->itemTrans->Icons().at(0)->itemCount->GetText(), "1") << "a single item's count is written";

    // This button reports to the listener but leaves the window open, whereas gBtn below reports
    // and closes it.
    Tap("ybtn");
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(window->isOpen());
    Tap("gBtn");
    EXPECT_EQ(refreshes, 2);
    EXPECT_FALSE(window->isOpen());
    EXPECT_TRUE(PopPanel::pops().empty());

    // The flag alone makes the chest count as ready; the target time still lies three hours ahead.
    box->chest->timeEnd = true;
    box->chest->Info->icon = "pvpbox1";
    ui_.Pop(PopPanel::Create(PopName::PopShowPvpChest, {box, false}));
    EXPECT_FALSE(IsVisible("gBtn"));
    EXPECT_TRUE(IsVisible("adText"));
    EXPECT_FALSE(IsVisible("image2"));
    // Read through the reference from the first Pop, since the second one filled the same window.
    EXPECT_EQ(window->image1->color, window->color2);
}

}  // namespace
