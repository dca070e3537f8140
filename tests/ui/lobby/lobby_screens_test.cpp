/*
 * Plays the lobby through named controls, with taps and key presses, and reads the texts and
 * windows that result. The fixture starts the whole game past its tutorial and waits for the home
 * screen; from there a test opens the chapter map, pushes a window or changes a player record, and
 * runs the loop until delays and animations are over. Where a rule cannot be seen on the screen,
 * tests reach into view fields, singletons and static flags. The tests outside the fixture either
 * need their own start sequence or call a plain function.
 */
#include <gmock/gmock.h>

#include "engine/animation/tween_animation.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/scroll_bar.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_rect.h"
#include "engine/core/loop.h"
#include "engine/host/host.h"
#include "engine/host/screen.h"
#include "engine/scene/scene.h"
#include "framework/core/config/game_config.h"
#include "framework/data/cache_data_mgr.h"
#include "framework/ui/effects/blur.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/cameras/main_scene_camera.h"
#include "game/data/config/common_data.h"
#include "game/data/player/player_data.h"
#include "game/data/player/player_level_data.h"
#include "game/items/currency_info.h"
#include "game/items/item_show.h"
#include "game/items/item_system.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_property_change.h"
#include "game/progression/unlock_function_system.h"
#include "game/progression/vigor_system.h"
#include "game/shop/ad_system.h"
#include "game/shop/gift_pack_push_system.h"
#include "game/shop/iap.h"
#include "game/shop/iap_gift_package.h"
#include "game/startup/common_system.h"
#include "game/startup/game_entry.h"
#include "game/support/started_game.h"
#include "support/player.h"
#include "support/ui_stage.h"
#include "ui/levels/battle_level_prefab.h"
#include "ui/levels/chained_res_downloader.h"
#include "ui/levels/level_chose_panel.h"
#include "ui/levels/level_info_panel.h"
#include "ui/levels/lord_challenge_prefab.h"
#include "ui/lobby/main_panel.h"
#include "ui/lobby/pop_player_level_up.h"
#include "ui/lobby/top_menu_panel.h"
#include "ui/shop/gift_package_popups.h"

namespace Game::UI {
namespace {

using testing::ElementsAre;
using Testing::IsVisible;
using Testing::Tap;
using Testing::TextsOf;
using Testing::WaitFor;

// Gives the first text found under the name, or an empty string when there is none, so that a
// missing object fails the comparison and does not read past an empty list.
std::string TextOf(std::string_view name) {
    const std::vector<std::string> texts = TextsOf(name);
    return texts.empty() ? std::string() : texts.front();
}

/// A returning player on the home screen of the packed game.
class LobbyScreens : public testing::Test {
protected:
    // The tutorial is skipped before the start, and the lobby is entered after it. The final wait
    // makes sure the home screen is there, so test bodies can tap at once.
    LobbyScreens() {
        game_.SkipTutorial();
        game_.Start();
        GameEntry::StartGame();
        WaitFor("levelText");
    }

    static PlayerSystem& Player() { return PlayerSystem::Instance(); }

    // Needs the home screen in front, since it taps the start button there, and returns once the
    // button of the first level has appeared.
    static void OpenMap() {
        Tap("startBtn");
        WaitFor("1/btn");
    }

    // Belongs to the fixture object, so every test gets a newly started game that ends with it.
    Testing::StartedGame game_;
};

TEST_F(LobbyScreens, TheBlurTakesTheCameraOfTheLobby) {
    const Ref<MainSceneCamera> lobby = Scene::FindComponent<MainSceneCamera>();
    // Both references are checked first, because two null cameras would compare equal below.
    ASSERT_TRUE(lobby && lobby->mainCamera);
    EXPECT_EQ(BlurUIManager::Instance().worldCamera, lobby->mainCamera);
}

TEST_F(LobbyScreens, AGainOfSeveralCurrenciesRollsTheFirstAndWritesTheOthersAtOnce) {
    Player().AddCurrency(7, 120, 0, 0);
    Loop::Advance(0.1f);
    // The gold already stands in full after a tenth of a second, while the soul fragments, as the
    // first currency of the gain, are still announced as "+7" and reach their counter later.
    EXPECT_EQ(TextOf("demonGoldCount"), "120");
    EXPECT_EQ(TextOf("soul"), "+7");
    Loop::Advance(1.5f);
    EXPECT_EQ(TextOf("soulCount"), "7");

    Player().AddCurrency(0, 200000000, 0, 0);
    Loop::Advance(0.5f);
    // Read halfway through the roll, when the counter must show neither its old value nor its
    // final one. The balance is then 200000120, but the display stops at 99999999.
    const std::string rolling = TextOf("demonGoldCount");
    EXPECT_NE(rolling, "120");
    EXPECT_NE(rolling, "99999999");
    Loop::Advance(1);
    EXPECT_EQ(TextOf("demonGoldCount"), "99999999");

    ASSERT_TRUE(Player().TryCostCurrency(CurrencyType::SoulFragment, 3));
    Loop::Advance(1.5f);
    EXPECT_EQ(TextOf("soulCount"), "4");
}

TEST_F(LobbyScreens, TheVigorBoxCountsToTheNextPointAndToAFullBar) {
    // 70 of the 300 seconds for a point have passed, which leaves 230, or 3:50. From 5 to 8 three
    // points are missing, so the full bar takes 230 + 2 x 300 = 830 seconds, or 13:50.
    const VigorTimes times = GetVigorTimes(70, 300, 5, 8);
    EXPECT_EQ(VigorClock(times.next), "00:03:50");
    EXPECT_EQ(VigorClock(times.total), "00:13:50");
    // From 7 to 8 only the next point is missing, so both times are the same.
    EXPECT_EQ(VigorClock(GetVigorTimes(70, 300, 7, 8).total), "00:03:50");
    // Whole days are dropped.
    EXPECT_EQ(VigorClock(90061), "01:01:01");

    // A full bar has nothing to wait for, though the configured cap lies higher.
    PlayerVigorData& record = *VigorSystem::Instance().playerVigorData;
    ASSERT_EQ(record.curVigor, record.maxVigor);
    // Makes the case a telling one: counting towards the configured cap would give a time above
    // zero, and counting towards the player's own maximum gives none.
    ASSERT_LT(record.maxVigor, CommonSystem::Instance().commonData->vigorMaxCount);
    Tap("vigorBtn");
    WaitFor("vigorNextTime");
    EXPECT_EQ(TextOf("vigorNextTime"), "00:00:00");
    EXPECT_EQ(TextOf("vigorAllTime"), "00:00:00");
    Tap("vigorCloseBtn");
    EXPECT_FALSE(IsVisible("vigorNextTime"));
}

TEST_F(LobbyScreens, EscapeClosesThePopUpThenStepsBackAScreenAndAtTheRootAsksToQuit) {
    OpenMap();
    EXPECT_TRUE(IsVisible("backBtn"));
    // The first chapter has nothing to its left.
    EXPECT_FALSE(Testing::VisibleObject("leftBtn").GetComponent<Button>()->IsInteractable());
    EXPECT_TRUE(Testing::VisibleObject("rightBtn").GetComponent<Button>()->IsInteractable());
    Tap("1/btn");
    WaitFor("playBtn");
    EXPECT_THAT(TextsOf("playerText"), ElementsAre("Free to play"));
    // Laid over the level screen, so that the next Escape has both a window to close and a screen
    // to leave, and must choose the window.
    UIMgr::Pop(PopPanel::Create(PopName::PopSelect, {"Leave?"}), PopType::Now);
    WaitFor("PopSelect");

    Testing::PressKey("Escape");
    // The window has to go with the key press itself, whereas the steps back between screens take
    // time and are waited for.
    EXPECT_FALSE(IsVisible("PopSelect"));
    EXPECT_TRUE(IsVisible("playBtn"));
    Testing::PressKey("Escape");
    WaitFor("1/btn");
    Testing::PressKey("Escape");
    WaitFor("Main/startBtn");
    EXPECT_TRUE(IsVisible("settingBtn"));
    EXPECT_FALSE(IsVisible("backBtn"));

    Testing::PressKey("Escape");
    WaitFor("PopExit/exitBtn");
    // At the root a second Escape takes back the question; it does not count as consent to quit.
    Testing::PressKey("Escape");
    EXPECT_FALSE(IsVisible("PopExit"));
    EXPECT_TRUE(IsVisible("Main/startBtn"));
}

/// A placement at its daily limit, for a player who holds an advert card.
class PlacementAtItsLimit final : public ADItem {
public:
    bool IsCanPlay(const Args&) override { return true; }
    bool IsCanJump(const Args&) override { return true; }
    // This is the limit. Playing and jumping are allowed, so the refusal must come from asking
    // about the reward before anything else is offered.
    bool IsCanReward(const Args&) override { return false; }
    // Counts the attempt and reports failure without calling back, so an attempted claim shows up
    // in the counter.
    bool GetReward(const Callback<void(const ItemShows&)>&) override {
        ++claims;
        return false;
    }
    int claims = 0;
};

TEST_F(LobbyScreens, AnAdvertAtItsDailyLimitTakesNoCardAndGrantsNothing) {
    const Ref<MainPanelView> home = MainPanelView::staView;
    ASSERT_TRUE(home);
    const Ptr<PlacementAtItsLimit> placement = New<PlacementAtItsLimit>();
    // Puts the test's placement in the home panel and shows the button by hand, so the result does
    // not hang on which advert is on offer.
    home->adItem = placement;
    home->Widgets().ad1Btn->Owner().SetActive(true);
    Tap("ad1Btn");
    EXPECT_THAT(TextsOf("msgText"), testing::Contains("No advert is available right now"));
    EXPECT_FALSE(IsVisible("PopUseAdItem"));
    EXPECT_EQ(placement->claims, 0);
}

TEST_F(LobbyScreens, TheEndOfADownloadKeepsTheFirstChapterFromGoingLeft) {
    OpenMap();
    const auto map = Testing::VisibleObject("mainStory").GetComponent<BattleLevel_MainStory>();
    ASSERT_TRUE(map);
    // The call asks for both buttons to be enabled, but the first chapter still has to keep the
    // left one off.
    map->SetBtnInter(true);
    EXPECT_FALSE(Testing::VisibleObject("leftBtn").GetComponent<Button>()->IsInteractable());
    EXPECT_TRUE(Testing::VisibleObject("rightBtn").GetComponent<Button>()->IsInteractable());
    // A tap on the disabled button must leave the chapter number alone as well.
    Tap("leftBtn");
    EXPECT_EQ(BattleLevel_MainStory::curChapterId, 1);
}

// A chapter whose chain was marked complete before, as under an earlier version of the app, comes again: the chain
// has nothing new to announce, and the bar alone ends the wait.
TEST_F(LobbyScreens, TheBarOfACompletedDownloadLetsTheMapOpenOnTheNewestChapterAgain) {
    OpenMap();
    const auto map = Testing::VisibleObject("mainStory").GetComponent<BattleLevel_MainStory>();
    ASSERT_TRUE(map);
    const Ref<LevelChosePanelView> panel = UIMgr::GetUIView<LevelChosePanelView>(UIName::LevelChose);
    // The chain for chapter 2 is marked complete, with a cached value, before the item starts.
    // That order matters: Init must already find it finished.
    CacheDataMgr::SetBool(ChainedResDownloader::CompleteKey(2), true);
    CacheDataMgr::SetString(ChainedResDownloader::CacheKey(2), "done");
    // Set by hand as during a running download; the item has to clear it when its bar is done.
    panel->isDownLoad = true;
    map->downLoadItem->Init(ChainedResDownloader::Allocate(2), map, 2);
    // The item must be seen active first, otherwise the checks after the wait would pass without
    // the bar ever having run.
    ASSERT_TRUE(map->downLoadItem->Owner().IsActive());
    Loop::Advance(1);
    EXPECT_FALSE(map->downLoadItem->Owner().IsActive());
    EXPECT_FALSE(panel->isDownLoad);
}

TEST_F(LobbyScreens, TheLevelStripComesInWhenThePlayerStepsToAnotherChapterButNotOnOpening) {
    OpenMap();
    const auto map = Testing::VisibleObject("mainStory").GetComponent<BattleLevel_MainStory>();
    ASSERT_TRUE(map);
    ASSERT_EQ(map->levelAnimation.size(), 2u);
    // On opening, the two animations last a hundredth of a second, so the strip is there
    // practically at once. Stepping to another chapter raises this to half a second.
    for (const Ref<TweenAnimation>& animation : map->levelAnimation)
        EXPECT_FLOAT_EQ(animation->duration, 0.01f);

    const int chapter = BattleLevel_MainStory::curChapterId;
    Tap("rightBtn");
    ASSERT_EQ(BattleLevel_MainStory::curChapterId, chapter + 1);
    for (const Ref<TweenAnimation>& animation : map->levelAnimation)
        EXPECT_FLOAT_EQ(animation->duration, 0.5f);
    const Ref<FadeGroup> strip = map->scrollRect->Owner().GetComponent<FadeGroup>();
    ASSERT_TRUE(strip);
    // Read straight after the tap, with no wait in between, while the fade must still be in its
    // first half.
    EXPECT_LT(strip->alpha, 0.5f);
    Testing::UiStage::Screenshot("level-map-chapter-coming-in");

    // Just longer than the animation of half a second, so both the strip and the scroll bar must
    // be fully opaque afterwards.
    Loop::Advance(0.6f);
    EXPECT_FLOAT_EQ(strip->alpha, 1.f);
    EXPECT_FLOAT_EQ(map->horizontalScor->Owner().GetComponent<FadeGroup>()->alpha, 1.f);
    Testing::UiStage::Screenshot("level-map-chapter-in");
}

// The progress bar runs from the first level's centre to the last one's, and goes along with the strip as it scrolls:
// on the first chapter, which just fills the view, and on the second, which runs far past it.
TEST_F(LobbyScreens, TheChapterMapsProgressBarFollowsTheLevelStrip) {
    OpenMap();
    const auto map = Testing::VisibleObject("mainStory").GetComponent<BattleLevel_MainStory>();
    ASSERT_TRUE(map);
    // Measured on the screen and not within the strip, so the result contains the scroll offset
    // that the bar has to follow.
    const auto centre = [](const Ref<BattleLevelPrefab>& node) {
        return UIRect::Of(node->Owner()).ScreenRect().Center().x;
    };
    for (const int chapter : {1, 2}) {
        // Sets the chapter directly and then loads and refreshes in that order, which keeps the
        // navigation buttons out of this test.
        BattleLevel_MainStory::curChapterId = chapter;
        map->OnLoadEnd();
        map->RefreshItem();
        Loop::Advance(1);
        ASSERT_TRUE(map->sliderRectTrans);
        // The list can hold more nodes than the chapter uses. The active ones are taken to stand
        // at its front, so the last drawn level is at index drawn - 1.
        const auto drawn =
            std::ranges::count_if(map->battleLevelPrefabs, [](const auto& node) { return node->Owner().IsActive(); });
        // With a single level both ends of the bar would fall on the same point and the comparison
        // would say nothing.
        ASSERT_GT(drawn, 1);
        for (const float value : {0.f, 0.5f, 1.f}) {
            SCOPED_TRACE(testing::Message() << "chapter " << chapter << " at " << value);
            // The positions are read only after a loop step, as the strip and the bar need a frame
            // to take up the new scroll value.
            map->horizontalScor->SetValue(value);
            Loop::Step();
            const Rect bar = UIRect::Of(*map->sliderRectTrans).ScreenRect();
            EXPECT_NEAR(bar.Min().x, centre(map->battleLevelPrefabs.front()), 1);
            EXPECT_NEAR(bar.Max().x, centre(map->battleLevelPrefabs.at(static_cast<size_t>(drawn - 1))), 1);
        }
    }
}

TEST_F(LobbyScreens, OnlyTheFirstLobbyScreenAfterABattleTriesTheGiftPush) {
    // The state after a battle: the exit flag is set and the push has not been tried. The first
    // screen opened uses up the exit flag as it sets the other, so a later screen finds no exit to
    // react to.
    BattleMediation::isExitBattle = true;
    BattleMediation::isTryPopGiftPackOnBattleResult = false;
    OpenMap();
    EXPECT_TRUE(BattleMediation::isTryPopGiftPackOnBattleResult);
    EXPECT_FALSE(BattleMediation::isExitBattle);
}

TEST_F(LobbyScreens, TheTopBarOffersTheGoldPackOnOpeningToAPlayerRichInPointsAndShortOfGold) {
    // The packaged rule: more than three divine-skill points and less than 500 gold, once a start.
    constexpr int kGoldShortPack = 130402;
    // Passing this level is what makes the push system active; without it no case below could lead
    // to an offer.
    UnlockFunctionSystem::Instance().TryUnlockFunction(UnlockType::PassLevel, "110103");
    ASSERT_TRUE(GiftPackPushSystem::Instance().IsActive());
    PlayerData& player = *Player().playerData();
    // The offer is made when the bar opens, so each case needs a real closing and opening. The
    // waits let the bar go first and then give the window time to appear.
    const auto reopenTopBar = [] {
        UIMgr::CloseUI(UIName::TopMenu);
        Loop::Advance(0.5f);
        UIMgr::OpenUI(UIName::TopMenu, true);
        Loop::Advance(1);
    };
    struct Case {
        int points;
        std::int64_t gold;
        bool isOffered;
    };
    // Three points are not more than three, and 500 gold is not less than 500, so the first two
    // cases miss by one. Four points with 499 gold meet both conditions. The same values again
    // must be refused because the offer is made once a start, so the order of the last two cases
    // matters.
    for (const Case& each : {Case{3, 0, false}, Case{4, 500, false}, Case{4, 499, true}, Case{4, 499, false}}) {
        SCOPED_TRACE(testing::Message() << each.points << " points, " << each.gold << " gold");
        player.divineSkillCount = each.points;
        player.demonGold = each.gold;
        reopenTopBar();
        ASSERT_EQ(IsVisible("PopNewGiftPackage"), each.isOffered);
        if (!each.isOffered) continue;
        const Ref<PopNewGiftPackage> shown =
            Testing::VisibleObject("PopNewGiftPackage").GetComponent<PopNewGiftPackage>();
        EXPECT_EQ(shown->iap_GiftPackage->iapData->ID, kGoldShortPack);
        Testing::UiStage::Screenshot("top-bar-gold-short-pack");
        // The window must be gone before the next case, which expects to see none.
        Tap("PopNewGiftPackage/closeBtn");
        Loop::Advance(1);
    }
}

TEST_F(LobbyScreens, TheTaskScreenOpensTheTopBarWhichShowsTheGoldEarnedWhileItWasClosed) {
    UIMgr::CloseUI(UIName::TopMenu);
    Loop::Advance(0.5f);
    ASSERT_FALSE(IsVisible("demonGoldCount"));
    // Earned while the bar is closed, so the counter has to be read from the player's balance on
    // opening and cannot rely on having seen the change.
    Player().AddCurrency(0, 1000, 0, 0);
    UIMgr::OpenUI(UIName::Task, true);
    Loop::Advance(1);
    EXPECT_EQ(TextOf("demonGoldCount"), std::to_string(Player().currencyInfo()->demonGold));
}

TEST_F(LobbyScreens, ALockedLevelRefusesItsTap) {
    OpenMap();
    Tap("2/btn");
    EXPECT_THAT(TextsOf("msgText"), ElementsAre("This level is not open yet."));
    EXPECT_FALSE(IsVisible("playBtn"));
}

TEST_F(LobbyScreens, TheStarBoxIsClaimedWhileStarsSufficeAndAConfiguredBoxRemains) {
    // Twenty stars make a box, and three boxes are configured.
    CommonSystem::Instance().commonData->mainStarLimit = 20;
    // One box at 20 stars is already claimed, which leaves 25 of the 45. The text stops at the
    // price of a box and reads 20/20.
    Player().SetStarCount(45);
    Player().SetGetStarBoxCount(1);
    OpenMap();
    EXPECT_EQ(TextOf("residueText"), "20/20");
    ASSERT_TRUE(IsVisible("getBtn"));
    EXPECT_FALSE(IsVisible("rewardShowBtn"));

    // The interstitial in front of the box claims it once, whatever it reports.
    Tap("getBtn");
    Tap("SandboxAdvertWindow/closeBtn");
    EXPECT_EQ(Player().getStarBoxCount(), 2);
    // Two boxes have now used 40 of the 45 stars, and the remaining 5 are not enough for a third.
    EXPECT_EQ(TextOf("residueText"), "5/20");
    EXPECT_TRUE(IsVisible("rewardShowBtn"));
    // Escape closes an open window before it leaves a screen, so the reward window has to go
    // before the map can be left below.
    Tap("PopGetItems/yesBtn");

    // Past the last configured box there is nothing to claim, whatever the stars.
    Player().SetStarCount(100);
    // 100 stars would pay for five boxes, so with three claimed there are 40 to spare. Only the
    // number of configured boxes can stop the claim.
    Player().SetGetStarBoxCount(3);
    // Leaving the map and opening it again makes it take up the changed counts.
    Testing::PressKey("Escape");
    OpenMap();
    EXPECT_FALSE(IsVisible("getBtn"));
    EXPECT_EQ(Player().getStarBoxCount(), 3);
}

TEST_F(LobbyScreens, TheLevelUpWindowUsesASecondColumnBeyondFiveChanges) {
    // Six distinct names, one for each possible row; the loop below uses the first five or all
    // six.
    constexpr const char* kProperties[] = {"r_maxHp",    "r_maxArmor", "w_damage",
                                           "w_critProb", "r_hpRevert", "w_accuracy"};
    // Five is the last number that fits one column, and six the first that needs two.
    for (const int changes : {5, 6}) {
        SCOPED_TRACE(changes);
        RolePropertyChange change;
        for (int i = 0; i < changes; ++i) {
            change.differences[kProperties[i]] = 1;
            // Supplies the 120 that the window shows as its end value.
            change.after.SetMaxHp(120);
        }
        const Ref<PopPlayerLevelUp> pop =
            UIMgr::Pop(PopPanel::Create(PopName::PopPlayerLevelUp, {Value::Box(change)}), PopType::Now)
                .As<PopPlayerLevelUp>();
        Loop::Advance(0.5f);
        ASSERT_TRUE(pop);
        EXPECT_EQ(TextOf("endText"), "120");
        EXPECT_EQ(pop->grid->ConstraintCount(), changes > 5 ? 2 : 1);
        // Counts the rows that are active, so that spare ones kept in the list are left out.
        EXPECT_EQ(
            std::ranges::count_if(pop->playerLevelUPPrefabs, [](const auto& row) { return row->Owner().IsActive(); }),
            std::min(changes, 6));
        Testing::UiStage::Screenshot("pop-player-level-up-" + std::to_string(changes) + "-20x9");
        Screen::SetSize(1440, 810);
        Loop::Step();
        Testing::UiStage::Screenshot("pop-player-level-up-" + std::to_string(changes) + "-16x9");
        Screen::SetSize(1600, 720);
        // Closes this window so that the next round reads its texts and rows from its own.
        Tap("closeBtn");
    }
}

TEST_F(LobbyScreens, TheLevelUpAdvertPaysItsPlacementsRewardForEachOfItsCounts) {
    const Ptr<ADItem> advert = ADSystem::Instance().GetItemBuyType(ADType::AD_LevelUp);
    ASSERT_TRUE(advert && advert->adData);
    const std::int64_t gold = Player().currencyInfo()->demonGold;
    advert->GetReward();
    // Compares the gain and not the balance. The 500 is paid once for each count, so a rewardCount
    // of 2 would give 1000.
    EXPECT_EQ(Player().currencyInfo()->demonGold - gold, 500 * advert->adData->rewardCount);
}

TEST_F(LobbyScreens, ALordChallengeCardComesFromItsPoolAndShowsItsDifficulty) {
    const Ref<LordChallengePrefab> card = LordChallengePrefab::Allocate();
    ASSERT_TRUE(card);
    card->SetModeIcon(HardMode::Hard);
    // Locking hides the object that carries the difficulty, but the text set before remains and
    // shows again once the card is unlocked.
    card->Lock();
    EXPECT_EQ(card->modeText->GetText(), "Hard");
    EXPECT_FALSE(card->modeObj->IsActive());
    card->Unlock();
    EXPECT_TRUE(card->modeObj->IsActive());
    EXPECT_TRUE(card->DoRecycle());
    // The pool hands out the very card just returned, so a reference kept after DoRecycle points
    // to a card that the next caller is using.
    EXPECT_EQ(LordChallengePrefab::Allocate(), card);
}

TEST_F(LobbyScreens, TheMerchantOpenedOverAScreenAboveTheMallClosesTheMallToo) {
    UIMgr::OpenUI(UIName::Mall);
    WaitFor("Mall/openChestBtn", 5);
    // A screen opened over the mall without the top bar's switch leaves the mall open beneath it.
    UIMgr::OpenUI(UIName::Mail);
    Loop::Advance(1);
    // The mall must still be open beneath the mail, otherwise its closing below would prove
    // nothing.
    ASSERT_TRUE(UIMgr::GetUI(UIName::Mall)->View()->IsActive());

    TopMenuPanelView::topMenuPanelView->OpenDealShop(UISubPage::Gift, 0);
    Loop::Advance(1);
    EXPECT_FALSE(UIMgr::GetUI(UIName::Mall)->View()->IsActive());
    EXPECT_FALSE(UIMgr::GetUI(UIName::Mail)->View()->IsActive());
    EXPECT_TRUE(UIMgr::GetUI(UIName::Deal)->View()->IsActive());
}

TEST_F(LobbyScreens, TheMonthCardRewardListMergesItsRowsAndKeepsTheExperienceItGrants) {
    constexpr int kScrap = 1001;
    // Creates new item information on every call, so the two rows of scrap can be merged only by
    // what they are and not by being the same object.
    const auto scrap = [](int count) {
        return ItemShow::CreateItemShowByItem(ItemSystem::Instance().CreateItemInfo(kScrap), count);
    };
    const ItemShows rows = {ItemShow::CreateItemShowBySoul(10),
                            scrap(2),
                            ItemShow::CreateItemShowByGold(5),
                            ItemShow::CreateItemShowBySoul(20),
                            scrap(3),
                            ItemShow::CreateItemShowByType(ItemShowType::Skin, Quality::Red, 1),
                            ItemShow::CreateItemShowByExp(7)};
    std::vector<std::pair<ItemShowType, int>> shown;
    // The soul fragments add up to 10 + 20 = 30 and the scrap to 2 + 3 = 5. The result does not
    // keep the order given: the skin comes first and the material last.
    for (const Ptr<ItemShow>& row : TopMenuPanelView::topMenuPanelView->SetSpecialList(rows)) {
        shown.emplace_back(row->itemShowType, row->count);
    }
    // The experience is granted with the rest, so the list of what was granted names it.
    EXPECT_THAT(shown, ElementsAre(std::pair(ItemShowType::Skin, 1), std::pair(ItemShowType::Soul, 30),
                                   std::pair(ItemShowType::Gold, 5), std::pair(ItemShowType::Exp, 7),
                                   std::pair(ItemShowType::Material, 5)));
}

TEST_F(LobbyScreens, WithoutACommunityAddressTheHomeScreenShowsNoCommunityButton) {
    ASSERT_TRUE(GameConfig::Config().communityUrl.empty());
    EXPECT_FALSE(IsVisible("discoreBtn"));
}

TEST(CommunityLink, TheHomeScreenOpensTheConfiguredInvitationInTheBrowser) {
    constexpr char kInvitation[] = "https://example.org/invite";
    // The fixture runs both start calls in its constructor and leaves no room between them. The
    // address has to be set there, before the home screen is built, so this test starts a game of
    // its own.
    Testing::StartedGame game;
    game.SkipTutorial();
    game.Start();
    GameConfig::Config().communityUrl = kInvitation;
    GameEntry::StartGame();
    WaitFor("levelText");

    Tap("discoreBtn");
    EXPECT_THAT(Host::OpenedUrls(), testing::Contains(kInvitation));
}

TEST(LevelDrops, ComeAsWeaponsThenConsumablesThenTheRest) {
    const auto row = [](ItemShowType type) {
        // The rows differ in nothing but their type, so the type alone can decide the order.
        return Engine::New<ItemShow>(type, Quality::White, false, "", "", "", 1);
    };
    const ItemShows ordered = OrderDrops(
        {row(ItemShowType::Gold), row(ItemShowType::Consumables), row(ItemShowType::Medal), row(ItemShowType::Weapon)});
    std::vector<ItemShowType> types;
    for (const Ptr<ItemShow>& shown : ordered) {
        types.push_back(shown->itemShowType);
    }
    // Four rows go in and three come out: the weapon moves from last to first, the gold goes to
    // the end, and the medal is left out.
    EXPECT_THAT(types, ElementsAre(ItemShowType::Weapon, ItemShowType::Consumables, ItemShowType::Gold));
}

}  // namespace
}  // namespace Game::UI
