/*
 * Checks the rank-up from the arithmetic of its texts to the whole path a player taps. The first
 * tests call static helpers with plain values. The RankUpScreen tests start the game, bring the
 * player to a known level, gold and seal count with ReadyToRankUp, and walk through OpenGoldWay to
 * the promotion window. Each refusal is checked from both sides: the message or window it leads
 * to, and the gold, seals and rank it must leave alone. ReadyToRankUp has to come before
 * OpenGoldWay, since it also closes the level-up windows on the home screen.
 */
#include <gmock/gmock.h>

#include "engine/canvas/controls/button.h"
#include "engine/canvas/text.h"
#include "engine/core/loop.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/role_data.h"
#include "game/data/enums/level_enums.h"
#include "game/data/enums/screen_names.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/currency_info.h"
#include "game/items/item_system.h"
#include "game/progression/level_system.h"
#include "game/progression/player_system.h"
#include "game/shop/iap_system.h"
#include "game/startup/game_entry.h"
#include "game/support/started_game.h"
#include "support/player.h"
#include "support/ui_stage.h"
#include "ui/character/player_up_grade_panel.h"
#include "ui/character/rank_promotion_popups.h"
#include "ui/character/rank_up_properties.h"
#include "ui/showcase/preview_download.h"

namespace Game::UI {
namespace {

using Testing::IsVisible;
using Testing::Tap;
using Testing::TextsOf;
using Testing::WaitFor;

constexpr int kSeal = 1101;
// The stage that must be passed before the gold way works; the refusal names it as stage 7 of
// chapter 1.
constexpr int kGateLevel = 110107;
// The price the tests expect the window to show and charge. It is not set from here, so a change
// in the game's own data has to be followed in this constant.
constexpr int kGoldWayPrice = 1000;

// Gives the first match, or an empty string when nothing matches, so a missing widget fails the
// comparison instead of reading past an empty vector.
std::string TextOf(std::string_view name) {
    const std::vector<std::string> texts = TextsOf(name);
    return texts.empty() ? std::string() : texts.front();
}

TEST(RankUpFigures, TheBarFillsATenthALevelInsideTheRank) {
    struct Case {
        RoleRank rank;
        int level, exp, needExp;
        float fill;
    };
    // Level 15 is the fifth of the Hero's ten: half its experience adds half a tenth, 0.5 + 0.05 =
    // 0.55. A needExp of 0 must not be divided by. The share then counts as nothing, so level 12
    // with 7 experience stays at 0.2 and level 10 fills the bar.
    for (const Case& c : {Case{RoleRank::Soldier, 1, 0, 100, 0.1f}, Case{RoleRank::Hero, 15, 50, 100, 0.55f},
                          Case{RoleRank::Soldier, 10, 0, 0, 1.0f}, Case{RoleRank::Hero, 12, 7, 0, 0.2f}}) {
        EXPECT_FLOAT_EQ(PlayerUpGradePanelView::ExpFill(c.rank, c.level, c.exp, c.needExp), c.fill)
            << EnumName(c.rank) << " level " << c.level;
    }
}

TEST(RankUpFigures, GainsReadAsSharesBelowOneAndShortStringsAsZero) {
    using namespace RankUpProperties;
    // Values below 1 are read as shares and shown in per cent; 1 itself is already a plain amount,
    // hence +1 and not +100%.
    EXPECT_EQ(GainText("0.05"), "+5%");
    EXPECT_EQ(GainText("2"), "+2");
    EXPECT_EQ(GainText("1"), "+1");
    // The index counts from 0, so 1 picks 0.5 out of "10_0.5".
    EXPECT_EQ(GainText(Element("10_0.5", 1)), "+50%");
    // A string without the way's element, or with an empty one, gains nothing.
    EXPECT_EQ(Element("30_150", 3), "0");
    EXPECT_EQ(Element("", 1), "0");
    EXPECT_EQ(Element("1__3", 1), "0");
    // The "0" that stands for a missing element is below 1, so it comes out in the per cent form.
    EXPECT_EQ(GainText(Element("", 2)), "+0%");

    EXPECT_EQ(UniqueKey(RoleRank::Hero), "r_hpRevert");
    EXPECT_EQ(UniqueKey(RoleRank::Legend), "r_damageReduction");
    EXPECT_EQ(UniqueKey(RoleRank::Immortals), "r_runSpeed");
    EXPECT_EQ(UniqueKey(RoleRank::MiddleGod), "w_critDamage");
    EXPECT_EQ(UniqueKey(RoleRank::RealGod), "r_hpRevert");
    EXPECT_EQ(UniqueKey(RoleRank::PrusGod), "r_hpRevert");
    // No rank is reached from the Soldier's or from past the last: the template's label stays.
    EXPECT_EQ(UniqueKey(RoleRank::Soldier), "");
    // This value has no enumerator, so the lookup has to cope with ranks outside the enum.
    EXPECT_EQ(UniqueKey(static_cast<RoleRank>(static_cast<int>(RoleRank::PrusGod) + 1)), "");
}

/// A returning player, a Soldier at level 1, on the home screen of the packed game.
class RankUpScreen : public testing::Test {
protected:
    // Runs before each test and returns only when the home screen's upgrade button is there, so
    // the tests can open windows at once.
    RankUpScreen() {
        game_.SkipTutorial();
        game_.Start();
        GameEntry::StartGame();
        WaitFor("upGradeBtn");
    }

    static PlayerSystem& Player() { return PlayerSystem::Instance(); }
    static std::int64_t Gold() { return Player().currencyInfo()->demonGold; }
    static int Seals() { return BackPackSystem::Instance().GetItemCountById(kSeal); }

    /// At the rank's top level, with the seventh level passed, `gold` and `seals`.
    static void ReadyToRankUp(std::int64_t gold, int seals) {
        // The ASSERT stops the loop if a level-up is refused, which would otherwise repeat without
        // end. It leaves only this helper; the calling test runs on and fails at its own checks.
        while (Player().level() < Player().GetMaxLevel(RoleRank::Soldier)) {
            ASSERT_TRUE(Player().TryLevelUp(100000, true, false));
        }
        LevelSystem::Instance().UnLockLevel(kGateLevel, 1);
        LevelSystem::Instance().PassLevel(BattleMode::BattleMode_Main, kGateLevel, 1);
        if (seals > 0) BackPackSystem::Instance().TryAddItem(ItemSystem::Instance().CreateItemInfo(kSeal), seals);
        // Gold is settled after the levels and the stage, so whatever those changed is evened out.
        // Only the difference is moved: holding 1500 with 999 wanted, 501 are spent. The next line
        // then finds nothing to add.
        if (Gold() > gold) ASSERT_TRUE(Player().TryCostCurrency(CurrencyType::DemonGold, Gold() - gold));
        if (Gold() < gold) Player().AddCurrency(0, gold - Gold(), 0, 0);
        // Gives the celebration time to appear before the loop below looks for it. The loop goes
        // on until none is visible, so several in a row are closed too.
        Engine::Loop::Advance(0.5f);
        // The home screen celebrates the new level first.
        while (IsVisible("PopPlayerLevelUp/closeBtn")) {
            Tap("PopPlayerLevelUp/closeBtn");
            Engine::Loop::Advance(0.5f);
        }
    }

    // Goes from the ladder screen to the gold way's window and stops there. The tap on upBtn is
    // left to the test, since its outcome is what the tests differ in.
    static void OpenGoldWay() {
        UIMgr::OpenUI(UIName::PlayerUpGrade, true);
        WaitFor("goldAdvanceBtn");
        Tap("goldAdvanceBtn");
        WaitFor("PopPlayerUpGrade/upBtn");
        Engine::Loop::Advance(0.5f);
    }

    Testing::StartedGame game_;
};

TEST_F(RankUpScreen, BeforeTheSeventhLevelTheGoldWayOnlyToasts) {
    const std::int64_t gold = Gold();
    OpenGoldWay();
    // The player also lacks the seal, yet the toast asserted below speaks of the stage: the stage
    // is the reason reported first.
    EXPECT_EQ(TextOf("playerUpGradeItemPrefabs/countText"), "0/1");
    EXPECT_EQ(TextOf("currencyText"), std::to_string(kGoldWayPrice));
    Tap("PopPlayerUpGrade/upBtn");
    WaitFor("SystemNotifyTop/msgText", 2);
    EXPECT_EQ(TextOf("SystemNotifyTop/msgText"), "Clear stage 7 of chapter 1 first.");
    EXPECT_FALSE(IsVisible("promoteBtn"));
    EXPECT_EQ(Gold(), gold);
    EXPECT_EQ(Player().rank(), RoleRank::Soldier);
}

TEST_F(RankUpScreen, OneGoldShortTheRankUpOffersTheAdvertAndSpendsNothing) {
    // 999 gold with the seal in hand leaves the gold as the only thing missing.
    ReadyToRankUp(kGoldWayPrice - 1, 1);
    OpenGoldWay();
    Tap("PopPlayerUpGrade/upBtn");
    WaitFor("promoteBtn", 2);
    Tap("promoteBtn");
    WaitFor("PopAD/aD_NeedGold", 2);
    EXPECT_EQ(Gold(), kGoldWayPrice - 1);
    // The seal must survive too: a rank-up that took materials before checking the gold would
    // leave 0 here.
    EXPECT_EQ(Seals(), 1);
    EXPECT_EQ(Player().rank(), RoleRank::Soldier);
}

TEST_F(RankUpScreen, AMissingSealNamesItsReasonAndGoesBackToTheWay) {
    // Gold is ample and the stage is passed, so only the seal can be the reason for the refusal.
    ReadyToRankUp(5000, 0);
    OpenGoldWay();
    Tap("PopPlayerUpGrade/upBtn");
    WaitFor("promoteBtn", 2);
    Tap("promoteBtn");
    WaitFor("SystemNotifyTop/msgText", 2);
    EXPECT_EQ(TextOf("SystemNotifyTop/msgText"), "Not enough materials.");
    EXPECT_FALSE(IsVisible("promoteBtn"));
    EXPECT_TRUE(IsVisible("PopPlayerUpGrade/upBtn"));
    EXPECT_EQ(Gold(), 5000);
}

TEST_F(RankUpScreen, TheOfferToRankUpAgainShowsThePriceInTheStoresOwnCurrency) {
    // Hands in the store's answer before the window opens. The shown price must be the
    // priceCurrency string as it came, with its comma and sign, not one built from price and
    // currencyCode.
    IapSystem::Instance().OnGetIapInfo(
        R"({"sku": "torvex.rankup.king_0", "priceCurrency": "2,99 €", "currencyCode": "EUR", "price": 2.99})");
    UIMgr::Pop(PopPanel::Create(PopName::PopRankUpAgain, {RankType::Gold, RoleRank::Soldier}).SetBlur(true),
               PopType::Now);
    WaitFor("PopRankUpAgain/moneyText", 2);
    EXPECT_EQ(TextOf("PopRankUpAgain/moneyText"), "2,99 €");
    Testing::UiStage::Screenshot("pop-rank-up-again");

    // Once bought, the window shows the King way's gains alone, each beside its name.
    const Ref<PopRankUpAgain> offer = Testing::VisibleObject("PopRankUpAgain").GetComponent<PopRankUpAgain>();
    // Switches the two halves by hand in place of a purchase.
    offer->upObj->SetActive(true);
    offer->upAgainObj->SetActive(false);
    Engine::Loop::Advance(0.5f);
    // The loop indexes both lists together, so unequal lengths have to end the test here.
    ASSERT_EQ(offer->nameTextList2.size(), offer->endRankListText2.size());
    for (std::size_t i = 0; i < offer->nameTextList2.size(); ++i) {
        EXPECT_TRUE(offer->nameTextList2[i]->Owner().IsActiveInScene()) << i;
        EXPECT_TRUE(offer->endRankListText2[i]->Owner().IsActiveInScene()) << i;
        EXPECT_EQ(offer->nameTextList2[i]->GetText(), offer->nameTextList[i]->GetText()) << i;
    }
    Testing::UiStage::Screenshot("pop-rank-up-again-done");
}

// Every rank that a rank-up can leave can be raised to the King way afterwards: the last rank is never left.
TEST_F(RankUpScreen, EveryRankThatCanBeLeftHasItsOfferToRankUpAgain) {
    const auto& rows = Player().roleUpgradDatas();
    // The highest rank among the rows, found by the roleRank projection. std::ranges::max needs at
    // least one element, so the upgrade data must not be empty.
    const RoleRank last = std::ranges::max(rows, {}, &RoleUpgradData::roleRank)->roleRank;
    for (int rank = 0; rank < static_cast<int>(last); ++rank) {
        SCOPED_TRACE(rank);
        UIMgr::Pop(PopPanel::Create(PopName::PopRankUpAgain, {RankType::Gold, static_cast<RoleRank>(rank)}),
                   PopType::Now);
        WaitFor("PopRankUpAgain/upBtn", 2);
        const Ref<PopRankUpAgain> offer = Testing::VisibleObject("PopRankUpAgain").GetComponent<PopRankUpAgain>();
        ASSERT_TRUE(offer->iap);
        EXPECT_FALSE(offer->moneyText->GetText().empty());
        // The old window must be gone before the next round, or VisibleObject could find it again
        // and check the wrong rank's offer.
        offer->Close();
        Testing::WaitGone("PopRankUpAgain", 2);
    }
}

TEST_F(RankUpScreen, ThePromotionNamesTheRankAndItsTimersStartAgainAtEachOpening) {
    ReadyToRankUp(5000, 1);
    OpenGoldWay();
    Tap("PopPlayerUpGrade/upBtn");
    WaitFor("promoteBtn", 2);
    Tap("promoteBtn");
    // The longer wait covers what runs between the tap and the promotion window.
    WaitFor("PopPlayerRankUp/rankText", 20);
    EXPECT_EQ(Player().rank(), RoleRank::Hero);
    // 5000 less the price of 1000 leaves 4000, and the single seal is used up: both costs are
    // paid, once.
    EXPECT_EQ(Gold(), 5000 - kGoldWayPrice);
    EXPECT_EQ(Seals(), 0);
    EXPECT_EQ(TextOf("PopPlayerRankUp/rankText"), "You are now a Hero!");
    EXPECT_EQ(TextOf("PopPlayerRankUp/countText"), "+3");

    // Closed early and opened again, the window waits its whole five seconds before it offers to close.
    Testing::VisibleObject("PopPlayerRankUp").GetComponent<PopPlayerRankUp>()->Close();
    Engine::Loop::Advance(0.5f);
    UIMgr::Pop(PopPanel::Create(PopName::PopPlayerRankUp), PopType::Now);
    // Four seconds after reopening fall short of the five; the 1.5 that follow make 5.5, past
    // them.
    Engine::Loop::Advance(4);
    EXPECT_FALSE(IsVisible("PopPlayerRankUp/closeBtn"));
    Engine::Loop::Advance(1.5f);
    EXPECT_TRUE(IsVisible("PopPlayerRankUp/closeBtn"));
}

}  // namespace
TEST_F(RankUpScreen, EachRanksNamedButtonIsItsButtonOnTheLadder) {
    UIMgr::OpenUI(UIName::PlayerUpGrade, true);
    WaitFor("goldAdvanceBtn");
    const PlayerUpGradePanelViewComponent& view = PlayerUpGradePanelView::panelView->Widgets();
    // Listed in rank order from the Soldier at 0, because the position is compared with the index
    // into btnList. A new rank needs its button at the same place in both.
    const std::vector<Ref<Button>> named = {view.soldierBtn,   view.heroBtn,    view.legendBtn, view.immortalBtn,
                                            view.middleGodBtn, view.realGodBtn, view.oldGodBtn, view.prusGodBtn};
    ASSERT_EQ(view.btnList.size(), named.size());
    for (size_t rank = 0; rank < named.size(); ++rank) {
        EXPECT_EQ(named[rank], view.btnList[rank]) << "rank " << rank;
    }
    // The next rank takes a tap: its panes of the current rank hide.
    EXPECT_TRUE(IsVisible("PlayerUpGrade/rightObj"));
    view.heroBtn->onClick.Raise();
    Engine::Loop::Advance(0.1f);
    EXPECT_FALSE(IsVisible("PlayerUpGrade/rightObj"));

    // The download of a look that is not on the device, for people to look at.
    view.ui3DDownLoad->ShowButton();
    Engine::Loop::Step();
    Testing::UiStage::Screenshot("PlayerUpGrade_Download");
}

}  // namespace Game::UI
