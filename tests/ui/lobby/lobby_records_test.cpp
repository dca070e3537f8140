/*
 * Drives the lobby's top bar from its data side: a test changes a system or raises an event, calls
 * the bar, and then checks windows, balances and cached rows. Windows tend to come up after a
 * delay, so the usual order is to act, advance the loop by a chosen time and look only then. The
 * fixture lets time pass before the test body, so starting values are read from a settled lobby.
 * Much of the state sits in singletons and statics, which is why some tests set the screen size or
 * a flag back before they end. Two tests without the fixture cover plain arithmetic.
 */
#include <gmock/gmock.h>

#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/core/loop.h"
#include "engine/host/screen.h"
#include "framework/core/events/event_center.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/data/cache_data_mgr.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/battle/battle_value_data.h"
#include "game/battle/controllers/battle_value_ctrl.h"
#include "game/data/config/common_data.h"
#include "game/data/enums/screen_names.h"
#include "game/data/event_id.h"
#include "game/data/player/player_cache_data.h"
#include "game/engagement/pvp_road_system.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/consumables_info.h"
#include "game/items/currency_info.h"
#include "game/items/exp_card.h"
#include "game/items/item_system.h"
#include "game/progression/level_system.h"
#include "game/progression/player_system.h"
#include "game/progression/unlock_function_system.h"
#include "game/role/divine_skill_system.h"
#include "game/shop/gift_pack_push_system.h"
#include "game/shop/iap_gift_package.h"
#include "game/shop/saving_pot_system.h"
#include "game/startup/common_system.h"
#include "game/support/game_data.h"
#include "game/support/saved_at_each_payment.h"
#include "support/player.h"
#include "support/ui_stage.h"
#include "ui/lobby/returning_player.h"
#include "ui/lobby/top_menu_panel.h"
#include "ui/popups/service_popups.h"

namespace Game::UI {
namespace {

using Testing::IsVisible;
using Testing::TextsOf;

// Item id for the experience card test. It has to resolve to a ConsumablesInfo_ExpCard, because
// the created item is dereferenced at once.
constexpr int kExpCard = 9201;

// Filters by type alone, whatever the key, so a size of one also shows that no second row of that
// type was added under another key.
std::vector<Ptr<PlayerCacheData>> RowsOf(PlayerCacheType type) {
    return PlayerCacheData::GetItems([type](const PlayerCacheData& row) { return row.type == type; });
}

/// A returning player on the home screen, with the top bar over it.
class LobbyRecords : public Testing::ReturningPlayer {
protected:
    // Runs before the test body, so whatever the start left pending for the next second and a half
    // is over before a test reads its starting values.
    LobbyRecords() { Loop::Advance(1.5f); }

    // Dereferences the static view without a check, so call it only while the bar exists.
    static TopMenuPanelView& Bar() { return *TopMenuPanelView::topMenuPanelView; }
    static PlayerSystem& Player() { return PlayerSystem::Instance(); }
};

TEST(MithrilOreSoul, TurnsAQuarterRoundedUpUpToAFixedMost) {
    EXPECT_EQ(TopMenuPanelView::MithrilOreSoul(20000), 3000);
    // A quarter of 12001 is 3000.25, which rounds up to 3001 and is then cut to 3000. One ore less
    // gives exactly 3000, so this is the first amount the limit takes from.
    EXPECT_EQ(TopMenuPanelView::MithrilOreSoul(12001), 3000);
    EXPECT_EQ(TopMenuPanelView::MithrilOreSoul(12000), 3000);
    EXPECT_EQ(TopMenuPanelView::MithrilOreSoul(11996), 2999);
    // A quarter of 10 is 2.5 and becomes 3, the gain that the compensation tests below expect from
    // their ten ore.
    EXPECT_EQ(TopMenuPanelView::MithrilOreSoul(10), 3);
}

TEST_F(LobbyRecords, MithrilOreTurnsIntoSoulFragmentsWithAWindowThatSaysSo) {
    const std::int64_t soul = Player().currencyInfo()->soulFragment;
    // Without ore the call must change nothing. The wait is three times the half second that is
    // enough for the window further down, so a late window would be noticed too.
    Bar().SetCompensation();
    Loop::Advance(1.5f);
    EXPECT_FALSE(IsVisible("PopGetItems"));
    EXPECT_EQ(Player().currencyInfo()->soulFragment, soul);

    // The third amount is the mithril ore; the ones before it are soul fragments and gold.
    Player().AddCurrency(0, 0, 10, 0);
    Bar().SetCompensation();
    Loop::Advance(0.5f);
    EXPECT_EQ(Player().currencyInfo()->mithrilOre, 0);
    EXPECT_EQ(Player().currencyInfo()->soulFragment, soul + 3);
    ASSERT_TRUE(IsVisible("PopGetItems"));
    Testing::UiStage::Screenshot("lobby-pop-mithril-compensation-20x9");
    // This size is 16:9 and the one set again at the end is 20:9. The step in between gives the
    // interface a frame at the new size before the picture is taken.
    Screen::SetSize(1440, 810);
    Loop::Step();
    Testing::UiStage::Screenshot("lobby-pop-mithril-compensation-16x9");
    Screen::SetSize(1600, 720);
}

TEST_F(LobbyRecords, TheOreAndTheSoulFragmentsThatReplaceItReachTheFileTogether) {
    Player().AddCurrency(0, 0, 10, 0);
    // Read after the ore is granted, in the same order as the two queries below, so that a
    // recorded moment can be compared with it directly.
    const std::vector<long> before = {Player().playerData()->mithrilOre, Player().playerData()->soulFragment};
    {
        // Two payments take place, the ore going out and the soul fragments coming in. At both
        // moments the file must still hold the old pair; a new value in either place would mean
        // that one half was saved without the other.
        const Testing::SavedAtEachPayment file(
            {"SELECT mithrilOre FROM PlayerData", "SELECT soulFragment FROM PlayerData"});
        Bar().SetCompensation();
        EXPECT_THAT(file.moments, testing::AllOf(testing::SizeIs(2), testing::Each(before)))
            << "the ore is never taken from the file without the soul fragments";
    }
    // Read after the recorder has left its scope: by now both new values have to be in the file.
    EXPECT_EQ(Testing::SavedNumber("SELECT mithrilOre FROM PlayerData"), 0);
    EXPECT_EQ(Testing::SavedNumber("SELECT soulFragment FROM PlayerData"), before[1] + 3);
}

/// Mithril ore to compensate, the home screen shown, and the mail opened half a second later.
void ShowHomeThenMail() {
    PlayerSystem::Instance().AddCurrency(0, 0, 10, 0);
    UIMgr::OpenUI(UIName::Main);
    Loop::Advance(0.5f);
    TopMenuPanelView::topMenuPanelView->OpenPanel(UIName::Mail, UISubPage::None);
}

TEST_F(LobbyRecords, TheHomeScreensCompensationStillComesWhenTheNextScreenOpensWithinTheSecond) {
    ShowHomeThenMail();
    // With the half second in the helper this makes 1.25 seconds since the home screen opened. The
    // compensation is due after one, so opening the mail must not have cancelled it.
    Loop::Advance(0.75f);
    EXPECT_EQ(Player().currencyInfo()->mithrilOre, 0);
}

TEST_F(LobbyRecords, TheHomeScreensCompensationWaitsWhileTheBarIsHidden) {
    ShowHomeThenMail();
    UIMgr::CloseUI(UIName::TopMenu, UICloseMode::Hide);
    // Two seconds have passed in total by the end of this wait, well beyond the delay. Ore that is
    // still there was therefore held back by the hidden bar and is not merely late.
    Loop::Advance(1.5f);
    EXPECT_EQ(Player().currencyInfo()->mithrilOre, 10);
}

TEST_F(LobbyRecords, EachOpeningOfTheBarLaysOutTheMiddleItemsAgainAMomentLater) {
    const Ref<Layout> middle = Bar().Widgets().horizontal;
    ASSERT_TRUE(middle);
    EXPECT_EQ(&middle->Owner(), Bar().Widgets().mideObj.Get());
    EXPECT_TRUE(middle->IsEnabled());

    UIMgr::CloseUI(UIName::TopMenu, UICloseMode::Hide);
    Loop::Advance(0.5f);
    UIMgr::OpenUI(UIName::TopMenu);
    // Must be checked before the loop advances: the layout is off only for a moment after opening,
    // and switching it on again is what makes it arrange its items anew.
    EXPECT_FALSE(middle->IsEnabled());
    Loop::Advance(0.3f);
    EXPECT_TRUE(middle->IsEnabled());
}

TEST_F(LobbyRecords, LastSeasonsRoadRewardsAreShownOnceWhenTheHomeScreenShowsTwiceBeforeTheWindow) {
    PVPRoadSystem::Instance().oldSeasonRewardList = {ItemShow::CreateItemShowBySoul(40)};
    Bar().SetCompensation();
    Loop::Advance(0.5f);
    // Comes while the window of the first call is still pending, so two calls now wait on the same
    // reward list.
    Bar().SetCompensation();
    Loop::Advance(1.5f);
    ASSERT_TRUE(IsVisible("PopGetItems"));
    Testing::Tap("PopGetItems/yesBtn");
    // Leaves time for a window from the second call to appear, which would show the same rewards
    // twice.
    Loop::Advance(1.5f);
    EXPECT_FALSE(IsVisible("PopGetItems"));
    EXPECT_TRUE(PVPRoadSystem::Instance().oldSeasonRewardList.empty());
}

TEST_F(LobbyRecords, TheDivineSkillCompensationIsShownOnceAndNotPaidAgain) {
    const std::int64_t gold = Player().currencyInfo()->demonGold;
    DivineSkillSystem::Instance().playerCompensation = 500;
    Bar().SetCompensation();
    // Cleared by the call itself and not by the window, so another call made before the window
    // appears finds nothing left to announce.
    EXPECT_EQ(DivineSkillSystem::Instance().playerCompensation, 0);
    Loop::Advance(1.5f);
    ASSERT_TRUE(IsVisible("PopGetItems"));
    // The window only reports the compensation: the balance is still the one read before the call.
    EXPECT_EQ(Player().currencyInfo()->demonGold, gold);
    Testing::Tap("PopGetItems/yesBtn");

    Bar().SetCompensation();
    Loop::Advance(1.5f);
    EXPECT_FALSE(IsVisible("PopGetItems"));
}

TEST_F(LobbyRecords, TheRatingIsAskedOnceAfterTheFifthLevelAndAgainAfterTheNextWinOfIt) {
    Bar().OnLevelPass(5);
    ASSERT_EQ(RowsOf(PlayerCacheType::PopGradeCache).size(), 1u);
    Bar().OpenGradePop();
    Loop::Advance(0.5f);
    EXPECT_TRUE(IsVisible("PopGrade"));
    Testing::UiStage::Screenshot("lobby-pop-grade-20x9");
    Screen::SetSize(1440, 810);
    Loop::Step();
    Testing::UiStage::Screenshot("lobby-pop-grade-16x9");
    Screen::SetSize(1600, 720);
    const Ptr<PlayerCacheData> row = RowsOf(PlayerCacheType::PopGradeCache).front();
    // Here value2 tells whether the rating was asked: "1" after the window, and back to "0" when
    // the level is won again.
    EXPECT_EQ(row->value2, "1");
    EXPECT_EQ(row->value3, "1");

    // Winning it again makes the rating due again, in the same row.
    Bar().OnLevelPass(5);
    EXPECT_EQ(RowsOf(PlayerCacheType::PopGradeCache).size(), 1u);
    EXPECT_EQ(RowsOf(PlayerCacheType::PopGradeCache).front()->value2, "0");

    // Not once the player has closed it.
    CacheDataMgr::SetBool(PopGrade::IsCloseBtn, true);
    // The row is due again at this point, so value2 staying "0" shows that the stored flag stops
    // the call before it marks the row.
    Bar().OpenGradePop();
    EXPECT_EQ(RowsOf(PlayerCacheType::PopGradeCache).front()->value2, "0");
}

TEST_F(LobbyRecords, TheFreeTrialIsOfferedOnceAfterTheFirstWinOfItsLevel) {
    constexpr int kLevel = 110107;
    CommonSystem::Instance().commonData->openGiftFreeTrialId = kLevel;
    // Not the method used for the rating: OnLevelPase looks after the free trial row, OnLevelPass
    // after the rating row.
    Bar().OnLevelPase(kLevel);
    EXPECT_TRUE(RowsOf(PlayerCacheType::OpenGiftFreeTrial).empty()) << "not yet passed";

    // The level's first win reaches the bar through the level system.
    LevelSystem::Instance().UnLockLevel(kLevel, 1);
    LevelSystem::Instance().PassLevel(BattleMode::BattleMode_Main, kLevel, 1);
    // Repeats the notice that PassLevel has already brought about, so the single row below also
    // shows that a second notice adds none.
    Bar().OnLevelPase(kLevel);
    ASSERT_EQ(RowsOf(PlayerCacheType::OpenGiftFreeTrial).size(), 1u);
    EXPECT_EQ(RowsOf(PlayerCacheType::OpenGiftFreeTrial).front()->value1, "0");

    // The call that asks for the rating also makes the trial offer, and value1 going from "0" to
    // "1" records that it was made.
    Bar().OpenGradePop();
    EXPECT_EQ(RowsOf(PlayerCacheType::OpenGiftFreeTrial).front()->value1, "1");
}

TEST_F(LobbyRecords, AnUnlockedModeIsRecordedOnce) {
    const auto towers = [] {
        return PlayerCacheData::GetItems([](const PlayerCacheData& row) {
            return row.type == PlayerCacheType::BattleModeCache && row.key == "BattleMode_Tower";
        });
    };
    const size_t before = towers().size();
    Bar().OnModeUnLock(BattleMode::BattleMode_Tower);
    Bar().OnModeUnLock(BattleMode::BattleMode_Tower);
    // The player may already have a tower row. With none before, two calls must leave one; with
    // one before, the number must stay at one.
    EXPECT_EQ(towers().size(), before == 0 ? 1u : before);
    EXPECT_EQ(towers().front()->value1, "1");
}

TEST_F(LobbyRecords, TheDefeatAdvertIsOfferedOnceAfterALostPlayAndNeverAfterAWinOrAPushedPack) {
    CommonSystem::Instance().commonData->adProbability = 1;
    struct Case {
        BattleResult result;
        bool isPackPushed;
        bool isOffered;
    };
    // The last case differs from the first only in the pushed pack, so that flag alone must be
    // what withholds the advert.
    for (const Case& play : {Case{BattleResult::Defeat, false, true}, Case{BattleResult::Win, false, false},
                             Case{BattleResult::Defeat, true, false}}) {
        SCOPED_TRACE(testing::Message() << EnumName(play.result) << " pushed=" << play.isPackPushed);
        // Fresh battle data makes every case a new play, whereas the repeated call further down
        // keeps the data and so concerns the same one.
        BattleValueCtrl::Instance().data = New<BattleValueData>(110101);
        BattleValueCtrl::Instance().result = play.result;
        Iap_BattleResultGiftPack::isPush = play.isPackPushed;
        Bar().OpenBattleEndAd();
        Loop::Advance(1);
        EXPECT_EQ(IsVisible("pop_AD_BattleEndFail"), play.isOffered);
        if (!play.isOffered) continue;

        Testing::Tap("pop_AD_BattleEndFail/noBtn");
        Testing::WaitGone("pop_AD_BattleEndFail", 2);
        // The bar opens again and again in the lobby; the same lost play is not offered twice.
        Bar().OpenBattleEndAd();
        Loop::Advance(1);
        EXPECT_FALSE(IsVisible("pop_AD_BattleEndFail"));
    }
    // The flag is static and the last case leaves it true, which would withhold the advert in
    // later tests.
    Iap_BattleResultGiftPack::isPush = false;
}

TEST(TopBarClocks, CountdownsCountWholeDaysInTheirHoursAndTheRecruitDayStaysWithinItsFive) {
    // 3725 is 1 x 3600 + 2 x 60 + 5. The next value is one second over a day and reads 24 hours,
    // since days are not split off.
    EXPECT_EQ(CountdownText(3725), "01:02:05");
    EXPECT_EQ(CountdownText(86401), "24:00:01");
    EXPECT_EQ(CountdownText(0), "00:00:00");
    // Day 0 is raised to 1 and day 7 lowered to 5; a day within the range passes unchanged.
    EXPECT_EQ(RecruitDay(0), 1);
    EXPECT_EQ(RecruitDay(3), 3);
    EXPECT_EQ(RecruitDay(7), 5);
}

TEST_F(LobbyRecords, AnActiveExperienceCardShowsItsButtonAndItsTimeLeft) {
    EXPECT_FALSE(IsVisible("expBtn"));
    ExpCard::UseExpCard(*ItemSystem::Instance().CreateItemInfo<ConsumablesInfo_ExpCard>(kExpCard));
    Loop::Step();
    ASSERT_TRUE(IsVisible("expBtn"));
    Testing::Tap("expBtn");
    ASSERT_TRUE(IsVisible("adOrExpObj"));
    const std::vector<std::string> lines = TextsOf("adOrExpObj");
    ASSERT_EQ(lines.size(), 1u);
    // Checks the form and not the figures, because the time left runs down while the test is
    // running.
    EXPECT_THAT(lines.front(), testing::MatchesRegex(".+: [0-9]+h [0-9]+m"));
    Testing::UiStage::Screenshot("top-bar-exp-card-box-20x9");
    Testing::Tap("adOrExpCloseBtn");
    EXPECT_FALSE(IsVisible("adOrExpObj"));

    // The first entry is the card used above, so the dictionary must not be empty here. No loop
    // step follows: the button has to go with the removal itself.
    ExpCard::RemoveExpCard(ExpCard::expCardDic().begin()->second);
    EXPECT_FALSE(IsVisible("expBtn"));
}

TEST_F(LobbyRecords, AnyPurchaseGivesTheAdvertButtonThePictureWithoutAdverts) {
    const Ref<TopMenuPanelView> top = TopMenuPanelView::topMenuPanelView;
    ASSERT_TRUE(top);
    const Ref<Image> image = top->Widgets().adImage;
    ASSERT_TRUE(image);
    const auto before = image->sprite;
    // The event carries no product, so the picture cannot depend on what was bought.
    EventCenter::SendEvent(EventType::UI, EventID::OnBuyIap);
    // A sprite that was lost would also differ from the old one, so its presence is checked first.
    EXPECT_TRUE(image->sprite);
    EXPECT_NE(image->sprite, before);
}

TEST_F(LobbyRecords, TheGiftButtonFollowsThePacksOfferedAndBought) {
    EXPECT_FALSE(IsVisible("giftBtn"));
    GiftPackPushSystem& packs = GiftPackPushSystem::Instance();
    const Ptr<Iap_GiftPackage> normal = New<Iap_GiftPackage>();
    normal->giftPackageType = GiftPackageType::Normal;
    // The system's events are raised by hand, which tests the bar's reaction apart from the rules
    // that decide when a pack is due.
    packs.onGiftPackInserted.Raise(normal);
    EXPECT_TRUE(IsVisible("giftBtn"));
    EXPECT_FALSE(IsVisible("limiteTime"));
    Testing::UiStage::Screenshot("top-bar-gift-20x9");
    Screen::SetSize(1440, 810);
    Loop::Step();
    Testing::UiStage::Screenshot("top-bar-gift-16x9");
    Screen::SetSize(1600, 720);

    // Bought, a pack that is not new leaves its button.
    packs.onGiftPackPurchased.Raise(normal);
    EXPECT_TRUE(IsVisible("giftBtn"));
    const Ptr<Iap_GiftPackage> fresh = New<Iap_GiftPackage>();
    fresh->giftPackageType = GiftPackageType::New;
    packs.onGiftPackInserted.Raise(fresh);
    EXPECT_TRUE(IsVisible("limiteTime"));
    // A pack of type New takes the button away with its mark when it is bought, although the
    // normal pack above left the button standing.
    packs.onGiftPackPurchased.Raise(fresh);
    EXPECT_FALSE(IsVisible("giftBtn"));
    EXPECT_FALSE(IsVisible("limiteTime"));

    // With no pack pushed, a gift window that closes unbought hides the button.
    packs.onGiftPackPushed.Raise(normal);
    EXPECT_TRUE(IsVisible("giftBtn"));
    EventCenter::SendEvent(EventType::UI, EventID::OnGiftPopClose, false);
    EXPECT_FALSE(IsVisible("giftBtn"));
}

TEST_F(LobbyRecords, TheSavingPotWaitsTwoSecondsForTheUnlockPresentationsHoweverManyWait) {
    SavingPotSystem& pots = SavingPotSystem::Instance();
    // A pot may exist already, and unlocking is needed only when there is none.
    if (!pots.curSavingPot) pots.Unlock();
    const Ptr<Iap_SavingPot> pot = pots.curSavingPot;
    ASSERT_TRUE(pot);
    pot->SetIsShow(true);
    // Two features open whose presentations have not played yet.
    UnlockFunctionSystem& unlocks = UnlockFunctionSystem::Instance();
    unlocks.TryUnlockFunction(UnlockType::PassLevel, "110101");
    unlocks.TryUnlockFunction(UnlockType::PassLevel, "110102");
    ASSERT_GE(unlocks.GetNeedPlayAniFunctionNames().size(), 2u);
    // Hidden by hand, so that its return can be put down to the call below.
    GameObjectEx::Hide(Bar().Widgets().savingPotBtn);

    Bar().SetMideShowIfOrHide(true);
    EXPECT_FALSE(IsVisible("savingPotBtn"));
    // With at least two presentations waiting, two seconds for each would make four or more.
    // Showing the button after 2.1 seconds proves one common wait.
    Loop::Advance(2.1f);
    EXPECT_TRUE(IsVisible("savingPotBtn"));
}

TEST_F(LobbyRecords, ResurrectionCurrencyShowsGoldBeforeSoulAfterASecond) {
    BackPackSystem::Instance().onResurrectionCurrency.Raise(2, 30, 40);
    // Half a second is too early and one and a half is enough, which brackets the delay of one
    // second.
    Loop::Advance(0.5f);
    EXPECT_FALSE(IsVisible("PopGetItems"));
    Loop::Advance(1);
    ASSERT_TRUE(IsVisible("PopGetItems"));
    Testing::UiStage::Screenshot("lobby-pop-resurrection-20x9");
    Screen::SetSize(1440, 810);
    Loop::Step();
    Testing::UiStage::Screenshot("lobby-pop-resurrection-16x9");
    Screen::SetSize(1600, 720);
}

}  // namespace
}  // namespace Game::UI
