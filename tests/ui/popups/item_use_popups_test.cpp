/*
 * Checks the pop-ups that spend or sell what the player holds: DNA, advert cards, soul fragments
 * and items for gold. Unlike a test on a bare UI, the fixture starts the whole game past its
 * tutorial, so screens, bag and player data are the running ones. Tests put items into the bag,
 * open a window either through a screen's button or directly, and tap its buttons. The outcome is
 * then read from the same bag and player data the windows change, after the loop has advanced to
 * let the tap take effect.
 */
#include "ui/popups/item_use_popups.h"

#include <string>
#include <vector>

#include "engine/canvas/controls/button.h"
#include "engine/canvas/text.h"
#include "engine/core/loop.h"
#include "framework/core/text/localized_text.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/enums/screen_names.h"
#include "game/data/player/player_data.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/item_show.h"
#include "game/items/item_system.h"
#include "game/progression/player_system.h"
#include "game/startup/game_entry.h"
#include "game/support/started_game.h"
#include "support/player.h"
#include "support/ui_stage.h"
#include "ui/character/item_prefab.h"
#include "ui/character/player_panel.h"
#include "ui/character/reward_list.h"
#include "ui/popups/pop_count_select.h"
#include "ui/popups/reward_popups.h"

namespace Game::UI {
namespace {

using Testing::Tap;
using Testing::UiStage;
using Testing::WaitFor;

constexpr int kFaintDna = 9101;   // the player's, 0.01 a unit
constexpr int kClearDna = 9102;   // the player's, 0.02 a unit
constexpr int kPotentDna = 9103;  // the player's
// Not the player's, so the player's DNA button must neither list it nor use it up.
constexpr int kPetDna = 9111;
// PopUseAdItem takes one of these for each grant.
constexpr int kAdCard = 9301;

class ItemUsePopUps : public testing::Test {
protected:
    // The tutorial is skipped before the game starts, and the wait for levelText keeps a test from
    // opening windows before the first screen is up.
    ItemUsePopUps() {
        game_.SkipTutorial();
        game_.Start();
        GameEntry::StartGame();
        WaitFor("levelText");
    }

    static void Add(int id, int count) {
        BackPackSystem::Instance().TryAddItem(ItemSystem::Instance().CreateItemInfo(id), count);
    }
    static int Held(int id) { return BackPackSystem::Instance().GetItemCountById(id); }
    // A fraction, not a percentage: 0.02 is shown as "2.0%".
    static float Bonus() { return PlayerSystem::Instance().playerData()->curBasePropertyEnhance; }

    Testing::StartedGame game_;
};

TEST_F(ItemUsePopUps, TheScreensDnaButtonUsesThePlayersDnaOnlyAndTakesNothingMore) {
    Add(kFaintDna, 3);
    Add(kPetDna, 2);
    UiStage::Open(UIName::Player);
    Loop::Advance(0.5f);
    // Taken just before the use, so the check below holds whatever bonus the player starts with.
    const float before = Bonus();
    Tap("dnaBtn");
    Loop::Advance(0.3f);
    UiStage::Screenshot("PopUseItem");
    Tap("yesBtn");
    Loop::Advance(0.3f);
    EXPECT_EQ(Held(kFaintDna), 0);
    EXPECT_EQ(Held(kPetDna), 2);
    // Three units of 0.01 each add 0.03. The tolerance allows for rounding when floats are added.
    EXPECT_NEAR(Bonus(), before + 3 * 0.01f, 1e-5f);
}

TEST_F(ItemUsePopUps, TheScreensDnaButtonAsksWithOneRowForEachKindOfThePlayersDna) {
    Add(kFaintDna, 3);
    Add(kClearDna, 1);
    Add(kPetDna, 2);
    UiStage::Open(UIName::Player);
    Loop::Advance(0.5f);
    Tap("dnaBtn");
    Loop::Advance(0.3f);
    // The counts differ on purpose: a row for the pet's DNA would show up as a "2", and a missing
    // row can be told by its number.
    const std::vector<std::string> counts = Testing::TextsOf("PopUseItem/itemTrans");
    EXPECT_EQ(counts, (std::vector<std::string>{"3", "1"}));
}

TEST_F(ItemUsePopUps, TheDnaChooserTakesTheFirstKindHeldAndKeepsTheCountWithinIt) {
    // kFaintDna is left out, which makes kClearDna the first kind held.
    Add(kClearDna, 3);
    Add(kPotentDna, 1);
    const auto window =
        UiStage::Pop(PopPanel::Create(PopName::PopUsePropertyDNA, {std::string("Player")})).As<PopUsePropertyDNA>();
    UiStage::Screenshot("PopUsePropertyDNA");
    // The lines below read through curDna, so the test stops here if nothing was chosen.
    ASSERT_TRUE(window->curDna);
    EXPECT_EQ(window->curDna->id, kClearDna);
    EXPECT_EQ(window->maxCount, 3);
    // The bonus reads in whole per cents, so that every kind shows what it adds.
    ASSERT_EQ(Bonus(), 0);
    // These texts hold only for a starting bonus of 0: one unit of 0.02 ends at 2.0%, and the
    // three units further down end at 6.0%.
    EXPECT_EQ(window->befoText->GetText(), "0.0%");
    EXPECT_EQ(window->endText->GetText(), "2.0%");
    // The count already stands at 1, its lower bound, and the tap must not take it to 0.
    Tap("sumBtn");
    EXPECT_EQ(window->curCount, 1);
    // The first tap goes to the 3 held, and the second must not go on to 4.
    Tap("maxBtn");
    Tap("addBtn");
    EXPECT_EQ(window->curCount, 3);
    EXPECT_EQ(window->selectCount->GetText(), "3");
    EXPECT_EQ(window->endText->GetText(), "6.0%");

    // Another kind with fewer held brings the count down to what it holds.
    window->Choose(ItemSystem::Instance().CreateItemInfo(kPotentDna));
    EXPECT_EQ(window->curCount, 1);

    // Going back to the first kind doesn't restore its earlier count, so 3 is set again by hand.
    window->Choose(ItemSystem::Instance().CreateItemInfo(kClearDna));
    window->SetCount(3);
    Tap("useBtn");
    EXPECT_EQ(Held(kClearDna), 0);
    // Using up one kind moves the window on to the next kind held; it closes by itself only after
    // the last one is gone, as the second tap shows.
    EXPECT_EQ(window->curDna->id, kPotentDna);
    EXPECT_TRUE(window->isOpen());
    Tap("useBtn");
    Loop::Advance(0.5f);
    EXPECT_EQ(Held(kPotentDna), 0);
    EXPECT_FALSE(window->isOpen());
}

// Closing gives back only the icons of its own rows, not those that the windows below it show.
TEST_F(ItemUsePopUps, ClosingTheUseWindowLeavesTheIconsOfTheWindowBelow) {
    const auto rewards =
        UiStage::Pop(PopPanel::Create(PopName::PopGetItems, {ItemShows{ItemShow::CreateItemShowByGold(5)}}))
            .As<PopGetItems>();
    // Guards the call of front() below, which needs at least one icon.
    ASSERT_EQ(rewards->transParent->Icons().size(), 1u);
    const Ref<ItemPrefab> below = rewards->transParent->Icons().front();
    const ItemShows dna = {ItemShow::CreateItemShowByItem(ItemSystem::Instance().CreateItemInfo(kFaintDna), 2)};
    UiStage::Pop(PopPanel::Create(PopName::PopUseItem, {dna}));
    Tap("PopUseItem/cancelBtn");
    Loop::Advance(0.5f);
    EXPECT_TRUE(below->Owner().IsActiveInScene());
    // Being active isn't enough: an icon given back and taken by another window could be active
    // too, so its parent is checked as well.
    EXPECT_EQ(below->Owner().Parent(), &rewards->transParent->Owner());
}

TEST_F(ItemUsePopUps, AnAdvertCardGrantsOnlyWhenOneWasTaken) {
    int grants = 0;
    const auto open = [&grants] {
        UiStage::Pop(PopPanel::Create(PopName::PopUseAdItem).AddListener(Unowned([&grants] { ++grants; })));
    };
    // Opened first with no card in the bag: yes closes nothing off but must not call the listener.
    open();
    Tap("yesBtn");
    Loop::Advance(0.5f);
    EXPECT_EQ(grants, 0);

    Add(kAdCard, 3);
    open();
    UiStage::Screenshot("PopUseAdItem");
    Tap("yesBtn");
    Loop::Advance(0.5f);
    EXPECT_EQ(grants, 1);
    // One of the three cards is taken for the one grant.
    EXPECT_EQ(Held(kAdCard), 2);
}

TEST_F(ItemUsePopUps, ASoulFragmentCostAnswersOnlyOnYes) {
    int answers = 0;
    const auto open = [&answers] {
        // The cost is passed as text and the question already translated; the window shows both as
        // they come.
        UiStage::Pop(PopPanel::Create(PopName::PopUseSoulFragment, {"30", ToLocalizationText("signin13")})
                         .AddListener(Unowned([&answers] { ++answers; })));
    };
    open();
    EXPECT_THAT(Testing::TextsOf("PopUseSoulFragment/countText"), testing::ElementsAre("30"));
    EXPECT_THAT(Testing::TextsOf("PopUseSoulFragment/showText"), testing::ElementsAre("Sign in for the missed day?"));
    UiStage::Screenshot("PopUseSoulFragment");
    // Declining closes the window without an answer, so the count of 1 further down comes from the
    // second opening alone.
    Tap("concleBtn");
    Loop::Advance(0.5f);
    EXPECT_EQ(answers, 0);
    EXPECT_FALSE(Testing::IsVisible("PopUseSoulFragment/yesBtn"));

    open();
    Tap("yesBtn");
    Loop::Advance(0.5f);
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(Testing::IsVisible("PopUseSoulFragment/yesBtn"));
}

TEST_F(ItemUsePopUps, TheCountOfASaleStaysWithinWhatTheBagHolds) {
    constexpr int kScrap = 1001;  // Green, sells for 5
    constexpr int kHeart = 1004;  // Purple
    Add(kScrap, 3);
    const auto window =
        UiStage::Pop(PopPanel::Create(PopName::PopCountSelect, {false, ItemSystem::Instance().CreateItemInfo(kScrap)}))
            .As<PopCountSelect>();
    UiStage::Screenshot("PopCountSelect");
    EXPECT_EQ(window->maxText->GetText(), "3");
    // Ten more than 1 would be 11, so the count stops at the 3 held. The button for one more goes
    // dead at that limit, and the sum is 3 * 5 = 15.
    Tap("addTenBtn");
    EXPECT_EQ(window->count, 3);
    EXPECT_FALSE(window->addOneBtn->interactable);
    EXPECT_EQ(window->goldSum->GetText(), "15");
    // Ten fewer than 3 would be negative, so the count stops at 1 and the button for one less goes
    // dead.
    Tap("decreaseTenBtn");
    EXPECT_EQ(window->count, 1);
    EXPECT_FALSE(window->decreaseOneBtn->interactable);
    // Brings the count to 2: the sale leaves 3 - 2 = 1 in the bag and pays 2 * 5 = 10.
    Tap("addOneBtn");
    const std::int64_t gold = PlayerSystem::Instance().playerData()->demonGold;
    Tap("goldBtn");
    Loop::Advance(0.5f);
    EXPECT_EQ(Held(kScrap), 1);
    EXPECT_EQ(PlayerSystem::Instance().playerData()->demonGold, gold + 10);
    EXPECT_FALSE(window->isOpen());

    // Purple and better asks first.
    Add(kHeart, 1);
    UiStage::Pop(PopPanel::Create(PopName::PopCountSelect, {false, ItemSystem::Instance().CreateItemInfo(kHeart)}));
    Tap("goldBtn");
    Loop::Advance(0.5f);
    // Still held after the tap on the sell button; the item leaves the bag only once the question
    // is answered with yes.
    EXPECT_EQ(Held(kHeart), 1);
    Tap("yesBtn");
    Loop::Advance(0.5f);
    EXPECT_EQ(Held(kHeart), 0);
}

}  // namespace
}  // namespace Game::UI
