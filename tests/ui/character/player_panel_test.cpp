/*
 * Drives the character and backpack screen inside a running game and checks cells, texts,
 * currencies and animations against what the bag and role hold. Most tests set capacity and fill
 * the bag, open the screen, act through widgets or direct calls, then advance the loop so timed
 * and deferred work can finish before the checks. The screen's cells and its view are static
 * members, and list rows share a static data list, so state is reachable without a panel reference
 * but also outlives a single widget. The later tests place a row outside the screen and fill that
 * shared list by hand.
 */
#include "ui/character/player_panel.h"

#include <gmock/gmock.h>

#include "engine/assets/assets.h"
#include "engine/assets/template.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/scroll_bar.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_rect.h"
#include "engine/core/loop.h"
#include "engine/input/input.h"
#include "framework/core/text/number_ex.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/player/player_data.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/equipment/equipment_info.h"
#include "game/items/item_system.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_system.h"
#include "game/startup/game_entry.h"
#include "game/support/started_game.h"
#include "support/player.h"
#include "support/ui_stage.h"
#include "ui/character/backpack_cells.h"
#include "ui/character/equipment_sale.h"
#include "ui/character/player_slect_item.h"
#include "ui/showcase/preview_download.h"
#include "ui/showcase/ui3d_models.h"
#include "ui/showcase/ui3d_show_system.h"

namespace Game::UI {
namespace {

using Testing::Drag;
using Testing::MoveMouse;
using Testing::PressKey;
using Testing::Tap;
using Testing::TextsOf;
using Testing::TouchPointOf;
using Testing::WaitFor;

constexpr int kGreenPistol = 31001201;
constexpr int kGreenRifle = 31101201;
constexpr int kBlueRifle = 31101301;
constexpr int kBluePistol = 31001301;
constexpr int kOrangeRifle = 31101501;
constexpr int kGreenSniper = 31401201;
constexpr int kGreenHeadCore = 21001201;
constexpr int kHorn = 1201;  // litter
// Sits on the material tab together with kHorn, but the selection bar refuses it. The secondary
// button on a list row still sells it, so the two ways of selling follow different rules.
constexpr int kScrap = 1001;
constexpr int kRoleDna = 9101;
constexpr int kPetDna = 9111;

/// A returning player on the home screen of the packed game, with a bag emptied of what the start gave.
class PlayerScreen : public testing::Test {
protected:
    // The tutorial is skipped before the start, and the wait for levelText holds the test back
    // until the home screen is up. Emptying the bag matters because the tests assert exact counts
    // such as "3/40", which any item granted at the start would shift.
    PlayerScreen() {
        game_.SkipTutorial();
        game_.Start();
        GameEntry::StartGame();
        WaitFor("levelText");
        BackPackSystem& bag = BackPackSystem::Instance();
        for (const Ptr<WzBackPackItem>& entry : bag.GetAllItem())
            bag.RemoveItem(entry->item, entry->count);
    }

    // Adds one unit per call, each with a new item info. Equipment therefore fills one cell per
    // unit, so 30 rifles take 30 cells, while stackable items merge, so 10 horns end as a single
    // entry that one tap picks.
    static void Add(int id, int count = 1) {
        for (int i = 0; i < count; ++i) {
            BackPackSystem::Instance().TryAddItem(ItemSystem::Instance().CreateItemInfo(id), 1);
        }
    }

    // Writes straight into the player data without telling an open screen, so call it before Open.
    // Cells with an index from the unlocked count up to the maximum are drawn with a lock.
    static void SetCapacity(int unlocked, int max) {
        PlayerData& data = *PlayerSystem::Instance().playerData();
        data.backpackUnlock = unlocked;
        data.backpackMax = max;
    }

    // The half second lets the screen open and fill its first cells before the static view is
    // dereferenced. The returned reference is of use only until the screen is closed with Destroy.
    static PlayerPanelView& Open() {
        Testing::UiStage::Open(UIName::Player);
        Loop::Advance(0.5f);
        return *PlayerPanelView::staticView;
    }

    /// Opens the selection bar and picks, by tapping its cell, the first entry of the item of that id.
    static PlayerSlectItem& Pick(PlayerPanelView& panel, int id) {
        // Searches only cells that have been built, so an entry further down than the grid has
        // grown is not found. In that case nothing is picked and nothing is reported, which is why
        // callers assert the size of selectIteminfos before they sell.
        PlayerSlectItem& bar = *panel.Widgets().slectItem;
        bar.OnUpBtn();
        Loop::Advance(0.5f);
        for (const Ref<BackItemPrefab>& cell : PlayerPanelView::backItems) {
            if (cell->backPackItem && cell->backPackItem->item->id == id) {
                // Raises the click directly instead of tapping the screen, so the cell need not be
                // scrolled into view.
                cell->btn->onClick.Raise();
                break;
            }
        }
        return bar;
    }

    /// Sells and dismantles what is picked, as the confirmation of the sale does.
    static void SellPicked(PlayerPanelView& panel, PlayerSlectItem& bar) {
        // The bar has a selection list of its own, so the panel's picks are copied over before
        // Sell. No dialog appears on this path, and callers have nothing to confirm.
        bar.selectInfos = panel.selectIteminfos;
        bar.Sell();
        Loop::Advance(0.5f);
    }

    // This check and the next use at(), so an index beyond the cells built so far fails instead of
    // reading a wrong cell. Scroll first to reach cell 25 or higher.
    static bool ShowsItem(int cell) { return PlayerPanelView::backItems.at(cell)->itemPrefab->Owner().IsActive(); }
    static bool IsLocked(int cell) { return PlayerPanelView::backItems.at(cell)->box->boxLock->Owner().IsActive(); }

    // Constructed before the constructor body that starts it, and destroyed with the fixture.
    // GoogleTest builds a new fixture for each test, so each one gets its own game.
    Testing::StartedGame game_;
};

TEST_F(PlayerScreen, TheGridGrowsByTwentyFiveCellsOnceScrolledBelowEightTenths) {
    SetCapacity(40, 100);
    // Thirty entries overfill the first batch of 25 cells by five, so the second batch holds all
    // three kinds of cell: 25 to 29 with items, 30 to 39 empty but unlocked, 40 to 49 locked.
    Add(kGreenRifle, 30);
    PlayerPanelView& panel = Open();
    ASSERT_EQ(PlayerPanelView::backItems.size(), 25u);
    for (int i = 0; i < 25; ++i)
        EXPECT_TRUE(ShowsItem(i)) << i;

    // The scroll value is 1 at the top and falls while scrolling down. 0.85 and 0.79 lie on either
    // side of the 0.8 threshold, so the first must leave the grid alone and the second must add
    // exactly one batch.
    panel.Widgets().vecScor->SetValue(0.85f);
    Loop::Advance(0.2f);
    EXPECT_EQ(PlayerPanelView::backItems.size(), 25u);
    panel.Widgets().vecScor->SetValue(0.79f);
    Loop::Advance(0.5f);
    ASSERT_EQ(PlayerPanelView::backItems.size(), 50u);
    for (int i = 25; i < 30; ++i)
        EXPECT_TRUE(ShowsItem(i)) << i;
    for (int i = 30; i < 40; ++i)
        EXPECT_TRUE(!ShowsItem(i) && !IsLocked(i)) << i;
    for (int i = 40; i < 50; ++i)
        EXPECT_TRUE(!ShowsItem(i) && IsLocked(i)) << i;
}

TEST_F(PlayerScreen, AScreenMadeAgainAfterItsDestructionFillsCellsOfItsOwn) {
    SetCapacity(40, 100);
    Add(kGreenRifle, 3);
    Open();
    // Destroy removes the screen's objects, while backItems is static and stays reachable. The new
    // screen has to replace the old cells: a count of 50 would mean that it had appended to them.
    UIMgr::CloseUI(UIName::Player, UICloseMode::Destroy);
    Loop::Advance(0.5f);

    PlayerPanelView& panel = Open();
    ASSERT_EQ(PlayerPanelView::backItems.size(), 25u);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(ShowsItem(i)) << i;
    EXPECT_TRUE(!ShowsItem(3) && !IsLocked(3));
    EXPECT_EQ(panel.Widgets().unlockInfoText->GetText(), "3/40");
}

TEST_F(PlayerScreen, BoughtBoxesPlayTheirUnlockAndTheCapacityFollows) {
    SetCapacity(40, 100);
    Add(kGreenRifle, 3);
    PlayerPanelView& panel = Open();
    // Cells 40 to 42, the ones being bought, belong to the second batch, so the grid has to grow
    // before their unlock effects can be looked at.
    panel.Widgets().vecScor->SetValue(0.79f);
    Loop::Advance(0.5f);
    ASSERT_EQ(PlayerPanelView::backItems.size(), 50u);
    // The player data is raised first, as Unlock is told only how many boxes were bought. With 43
    // unlocked and 3 new, the effect belongs on cells 40, 41 and 42. The loop also checks two
    // neighbours on each side.
    PlayerSystem::Instance().playerData()->backpackUnlock = 43;
    panel.Unlock(3);
    for (int i = 38; i < 45; ++i) {
        EXPECT_EQ(PlayerPanelView::backItems[i]->box->unlock->IsActive(), i >= 40 && i < 43) << i;
    }
    EXPECT_EQ(panel.Widgets().unlockInfoText->GetText(), "3/43");
    // The capacity text has changed at once, while the effect needs this time to switch itself
    // off.
    Loop::Advance(0.6f);
    EXPECT_FALSE(PlayerPanelView::backItems[41]->box->unlock->IsActive());
}

TEST_F(PlayerScreen, ASlotScrollsTheGridToTheRowOfItsFirstItem) {
    SetCapacity(40, 100);
    // The rifles sort first.
    Add(kGreenRifle, 9);
    Add(kGreenPistol, 21);
    PlayerPanelView& panel = Open();
    const auto& shown = PlayerPanelView::backPackItemList;
    const auto firstPistol = std::ranges::find_if(
        shown, [](const Ptr<WzBackPackItem>& entry) { return entry->item->subTypeString() == "Pistol"; });
    // Guards the arithmetic below. If the sort order changed, the pistols would start elsewhere
    // and the expected scroll value would be wrong.
    ASSERT_EQ(firstPistol - shown.begin(), 9);
    panel.SelectItem("Pistol");
    Loop::Advance(0.6f);
    // Seven rows of 175 as the grid stood when the slot was chosen; passing 0.8 on the way grew the grid.
    EXPECT_FLOAT_EQ(panel.gridHeight, 1210);
    // Index 9 has two full rows above it at four cells a row, the width at which 25 cells make
    // seven rows. The target is thus 2 * 175 = 350 down a height of 1210, or about 1 - 0.289 =
    // 0.711. That lies under 0.8, hence the 50 cells.
    EXPECT_NEAR(panel.Widgets().vecScor->GetValue(), 1 - 175.f / 1210 * 2, 1e-3f);
    EXPECT_EQ(PlayerPanelView::backItems.size(), 50u);
}

TEST_F(PlayerScreen, BestGearFillsEachSlotWithItsTopScoreAndRollsTheGain) {
    Add(kGreenRifle);
    Add(kBlueRifle);
    PlayerPanelView& panel = Open();
    ASSERT_TRUE(panel.Widgets().bestEquipBtn->Owner().IsActive());
    const float before = RoleSystem::Instance().GetRoleCombatScore();
    // The expected score is the maximum over the bag and the gear already worn, since a worn rifle
    // may beat those in the bag. It is taken before the tap, because equipping moves items between
    // the two.
    float best = 0;
    for (const Ptr<WzBackPackItem>& entry : BackPackSystem::Instance().GetItem(ItemType::Weapon)) {
        if (entry->item->subTypeString() == "Rifle") best = std::max(best, entry->combatScore());
    }
    for (const Ptr<IItemInfo>& worn : RoleSystem::Instance().equippedItems) {
        if (worn->subTypeString() == "Rifle") best = std::max(best, worn.As<IEquipmentInfo>()->combatScore);
    }
    Tap("bestEquipBtn");
    Loop::Advance(0.2f);
    EXPECT_FALSE(panel.Widgets().bestEquipBtn->Owner().IsActive());
    for (const Ref<PlayerEquipBox>& box : panel.Widgets().playerEquipList) {
        if (box->subTypeString != "Rifle") continue;
        EXPECT_TRUE(box->item->Owner().IsActive());
        EXPECT_FALSE(box->bgIcon->Owner().IsActive());
        EXPECT_FLOAT_EQ(box->combatScore, best);
    }
    Testing::UiStage::Screenshot("PlayerPanel_BestGear");
    // The shown text must match the difference between the role's total scores, not the score of
    // the new rifle, because a replaced item takes its own score away.
    const float gain = RoleSystem::Instance().GetRoleCombatScore() - before;
    EXPECT_GT(gain, 0);
    EXPECT_EQ(panel.Widgets().showChangeText->GetText(), "+" + FloatEx::ToFastString(gain, 1));
}

TEST_F(PlayerScreen, BestGearLightsEverySlotItFillsForASecond) {
    Add(kBlueRifle);
    Add(kBluePistol);
    PlayerPanelView& panel = Open();
    ASSERT_TRUE(panel.Widgets().bestEquipBtn->Owner().IsActive());
    Tap("bestEquipBtn");
    Loop::Advance(0.2f);
    const auto& boxes = panel.Widgets().playerEquipList;
    const auto& effects = panel.Widgets().effectList;
    std::vector<size_t> lit;
    // Boxes and effects are parallel lists matched by index, and the loop stops at the shorter
    // one. The assertion on two entries keeps the later loops from passing with nothing to check.
    for (size_t i = 0; i < boxes.size() && i < effects.size(); ++i) {
        const std::string& slot = boxes[i]->subTypeString;
        if (slot == "Rifle" || slot == "Pistol") lit.push_back(i);
    }
    ASSERT_EQ(lit.size(), 2u);
    for (const size_t i : lit)
        EXPECT_TRUE(effects[i]->IsActive()) << boxes[i]->subTypeString;
    Testing::UiStage::Screenshot("PlayerPanel_BestGearLit");

    // Together with the 0.2 seconds above, 1.2 seconds have passed since the tap, just beyond the
    // second for which the effects stay lit.
    Loop::Advance(1);
    for (const size_t i : lit)
        EXPECT_FALSE(effects[i]->IsActive()) << boxes[i]->subTypeString;
    Testing::UiStage::Screenshot("PlayerPanel_BestGearSettled");
}

TEST_F(PlayerScreen, TheDnaMarksShowOnlyForTheDnaThatTheButtonUses) {
    Add(kPetDna, 2);
    PlayerPanelView& panel = Open();
    // Reads both marks anew on each call, so the same lambda serves before and after the bag
    // changes.
    const auto marks = [&panel] {
        return std::vector<bool>{panel.Widgets().dnaIcon->IsActive(), panel.Widgets().dnaIcon2->IsActive()};
    };
    EXPECT_THAT(marks(), testing::Each(false)) << "a pet's DNA is not the role's";
    Testing::UiStage::Screenshot("PlayerPanel_PetDnaOnly");
    Tap("dnaBtn");
    Loop::Advance(0.5f);
    EXPECT_FALSE(Testing::IsVisible("PopUseItem"));

    // Added while the screen is open and without reopening it, so the marks have to follow the bag
    // by themselves.
    Add(kRoleDna);
    Loop::Advance(0.2f);
    EXPECT_THAT(marks(), testing::Each(true));
    Testing::UiStage::Screenshot("PlayerPanel_RoleDna");
    Tap("dnaBtn");
    WaitFor("PopUseItem", 2);
}

TEST_F(PlayerScreen, TheScoreChangeIsCutToOneDecimalAndNotRounded) {
    PlayerPanelView& panel = Open();
    // The shown gain is the current score minus befoScore, so lowering befoScore fakes a gain of
    // 12.38. Rounding would give "+12.4", and cutting gives "+12.3".
    panel.befoScore = RoleSystem::Instance().GetRoleCombatScore() - 12.38f;
    panel.CalculatePlayerCombatScore();
    EXPECT_EQ(panel.Widgets().showChangeText->GetText(), "+12.3");
}

TEST_F(PlayerScreen, TheFirstGainsSecondHidesTheGainEvenWhenALaterGainShowedItAgain) {
    PlayerPanelView& panel = Open();
    const Ref<SceneObject> gain = panel.Widgets().scoreObj;
    panel.befoScore = RoleSystem::Instance().GetRoleCombatScore() - 5;
    panel.CalculatePlayerCombatScore();
    ASSERT_TRUE(gain->IsActive());
    Loop::Advance(0.6f);
    // The second gain comes at 0.6 seconds, and its own second would run until 1.6. The check at
    // 1.1 finds the object hidden, because the timer of the first gain still runs out at 1.0 and
    // is not restarted.
    panel.CalculatePlayerCombatScore();
    ASSERT_TRUE(gain->IsActive());
    Loop::Advance(0.5f);
    EXPECT_FALSE(gain->IsActive());

    // Ten outweighs the five taken off above, so befoScore ends above the current score whether or
    // not the earlier calls moved it, and the change counts as a fall.
    panel.befoScore += 10;
    panel.CalculatePlayerCombatScore();
    EXPECT_FALSE(gain->IsActive()) << "a fall shows no gain";
}

TEST_F(PlayerScreen, ALitterStackSellsOnceWhateverItsCount) {
    Add(kHorn, 10);
    Add(kScrap, 3);
    PlayerPanelView& panel = Open();
    PlayerSlectItem& bar = Pick(panel, kHorn);
    ASSERT_EQ(panel.selectIteminfos.size(), 1u);
    const std::int64_t gold = PlayerSystem::Instance().playerData()->demonGold;
    SellPicked(panel, bar);
    EXPECT_EQ(BackPackSystem::Instance().GetItemCountById(kHorn), 0);
    EXPECT_EQ(BackPackSystem::Instance().GetItemCountById(kScrap), 3);
    // One tap picks the whole stack, so all ten units are paid at 15 each: 150 gold. Multiplying
    // by the count a second time would pay 1500. The untouched scrap shows that only the picked
    // entry was sold.
    EXPECT_EQ(PlayerSystem::Instance().playerData()->demonGold, gold + std::int64_t{10} * 15);
}

TEST_F(PlayerScreen, TheSoldToastFollowsOnlyASaleThatTookEverythingPicked) {
    const auto soldToasts = [] { return std::ranges::count(Testing::VisibleTexts(), "Sold."); };
    Add(kHorn, 2);
    Add(kGreenRifle);
    PlayerPanelView& panel = Open();

    // The weapon goes first, so that no toast left over from the horn sale can be on screen when
    // zero is expected.
    PlayerSlectItem& bar = Pick(panel, kGreenRifle);
    ASSERT_EQ(panel.selectIteminfos.size(), 1u);
    SellPicked(panel, bar);
    ASSERT_EQ(BackPackSystem::Instance().GetItemCountById(kGreenRifle), 0);
    EXPECT_EQ(soldToasts(), 0) << "a dismantled weapon was not sold";

    Pick(panel, kHorn);
    ASSERT_EQ(panel.selectIteminfos.size(), 1u);
    SellPicked(panel, bar);
    EXPECT_EQ(BackPackSystem::Instance().GetItemCountById(kHorn), 0);
    EXPECT_EQ(soldToasts(), 1);
}

TEST_F(PlayerScreen, OneClickSellsALitterOfTwoStacksOnceAndShowsTheGoldItPaid) {
    BackPackSystem::Instance().TryAddItem(ItemSystem::Instance().CreateItemInfo(kHorn), 1200);
    const int stacks = static_cast<int>(std::ranges::count_if(
        BackPackSystem::Instance().GetAllItem(), [](const Ptr<WzBackPackItem>& e) { return e->item->id == kHorn; }));
    // Both stacks are needed here: with a single one, paying the full count once per stack would
    // give the same sum as paying it once overall.
    ASSERT_EQ(stacks, 2);
    const std::int64_t gold = PlayerSystem::Instance().playerData()->demonGold;
    PlayerPanelView& panel = Open();
    panel.Widgets().slectItem->oneclicksalebtn->onClick.Raise();
    Loop::Advance(0.3f);
    Tap("PopSelect/yesBtn");
    Loop::Advance(0.5f);
    EXPECT_EQ(BackPackSystem::Instance().GetItemCountById(kHorn), 0);
    EXPECT_EQ(PlayerSystem::Instance().playerData()->demonGold, gold + std::int64_t{1200} * 15);
    EXPECT_THAT(TextsOf("PopGetItems"), testing::Contains("18000"));
    // 1200 units at 15 make 18000. A total of 36000 would mean that the full count was added once
    // for each of the two stacks.
    EXPECT_THAT(TextsOf("PopGetItems"), testing::Not(testing::Contains("36000")));
}

TEST_F(PlayerScreen, ASelectedEnhancedWeaponGivesBackItsMithrilOreWhenDismantled) {
    Add(kOrangeRifle);
    // Kept in a local because the iterator from find_if must stay valid and be compared with the
    // end of the same list.
    const BackpackEntries weapons = BackPackSystem::Instance().GetItem(ItemType::Weapon);
    const auto entry =
        std::ranges::find_if(weapons, [](const Ptr<WzBackPackItem>& each) { return each->item->id == kOrangeRifle; });
    ASSERT_NE(entry, weapons.end());
    const Ptr<IItemInfo> rifle = (*entry)->item;
    // Set on the item held by the bag, not on a new one, so the later dismantling sees level 3.
    rifle.As<IEquipmentInfo>()->enhanceLevel = 3;
    // The expected yield is worked out beforehand from the same item. This call only returns the
    // amounts: the rifle is still in the bag afterwards, as the pick below relies on. The check
    // above zero keeps the final comparison from holding trivially.
    const int mithril = CurrenciesOf(rifle.As<IEquipmentInfo>()->Dismantle()).mithril;
    ASSERT_GT(mithril, 0);
    PlayerPanelView& panel = Open();
    PlayerSlectItem& bar = Pick(panel, kOrangeRifle);
    ASSERT_EQ(panel.selectIteminfos.size(), 1u);
    const std::int64_t before = PlayerSystem::Instance().playerData()->mithrilOre;
    SellPicked(panel, bar);
    EXPECT_EQ(BackPackSystem::Instance().GetItemCountById(kOrangeRifle), 0);
    EXPECT_EQ(PlayerSystem::Instance().playerData()->mithrilOre, before + mithril);
}

TEST_F(PlayerScreen, EveryWeaponKindAndCoreThatTheBagCountsHasItsBoxOnEachTab) {
    SetCapacity(40, 100);
    for (const int id : {kGreenPistol, kGreenRifle, 31201201, 31301201, kGreenSniper}) {
        Add(id);
    }
    for (const int id : {kGreenHeadCore, 21101201, 21201201, 21301201, 21401201}) {
        Add(id);
    }
    PlayerPanelView& panel = Open();
    const auto shownIds = [] {
        std::vector<int> ids;
        for (int i = 0; i < static_cast<int>(PlayerPanelView::backItems.size()); ++i) {
            // Empty cells have no entry to read an id from, so the check for a shown item must
            // come before the dereference.
            if (ShowsItem(i)) ids.push_back(PlayerPanelView::backItems[i]->backPackItem->item->id);
        }
        return ids;
    };
    EXPECT_EQ(panel.Widgets().unlockInfoText->GetText(), "10/40");
    EXPECT_EQ(shownIds().size(), 10u);
    EXPECT_THAT(shownIds(), testing::Contains(kGreenSniper));
    Testing::UiStage::Screenshot("PlayerPanel_EveryKind");

    Tap("weaponBtn");
    Loop::Advance(0.3f);
    // Compared without regard to order, since this test is about which kinds get a cell and not
    // about how they are sorted.
    EXPECT_THAT(shownIds(), testing::UnorderedElementsAre(kGreenPistol, kGreenRifle, 31201201, 31301201, kGreenSniper));
    Tap("armorcoreBtn");
    Loop::Advance(0.3f);
    EXPECT_EQ(shownIds().size(), 5u);
}

TEST_F(PlayerScreen, EachTabShowsItsOwnItemsAndTheSelectionDimsWhatCannotBePicked) {
    Add(kGreenRifle, 2);
    Add(kHorn, 10);
    Add(kScrap, 5);
    Add(21001201);
    PlayerPanelView& panel = Open();
    Testing::UiStage::Screenshot("PlayerPanel_All");
    const struct {
        const char* tab;
        PlayerBackPackType type;
        // Counts entries, not units: two rifles are two entries, while ten horns are one. Horn and
        // scrap thus make two on the material tab, and the tab for other items stays empty.
        size_t items;
    } tabs[] = {{"weaponBtn", PlayerBackPackType::Weapon, 2},
                {"armorcoreBtn", PlayerBackPackType::ArmorCore, 1},
                {"otherBtn", PlayerBackPackType::Other, 0},
                {"material", PlayerBackPackType::Material, 2}};
    for (const auto& tab : tabs) {
        Tap(tab.tab);
        Loop::Advance(0.3f);
        EXPECT_EQ(panel.curType, tab.type);
        EXPECT_EQ(PlayerPanelView::backPackItemList.size(), tab.items) << tab.tab;
        Testing::UiStage::Screenshot(std::string("PlayerPanel_") + EnumName(tab.type));
    }
    // Returning to the tab with all items puts the rifles, core, horn and scrap side by side, so
    // the selection can be checked on pickable and refused items at once.
    Tap("allBtn");
    Tap("upBtn");
    Loop::Advance(0.5f);
    for (const Ref<BackItemPrefab>& cell : PlayerPanelView::backItems) {
        if (!cell->backPackItem) continue;
        const int id = cell->backPackItem->item->id;
        EXPECT_EQ(cell->group->alpha, id == kScrap ? panel.Widgets().alpha : 1.f) << id;
        EXPECT_EQ(cell->btn->interactable, id != kScrap) << id;
    }
    Testing::UiStage::Screenshot("PlayerPanel_MultiSelect");
    Tap("upBtn");
    Loop::Advance(0.5f);
    // Closing the bar must restore all cells, empty ones included, so this loop skips none, unlike
    // the one above.
    for (const Ref<BackItemPrefab>& cell : PlayerPanelView::backItems) {
        EXPECT_EQ(cell->group->alpha, 1.f);
        EXPECT_TRUE(cell->btn->interactable);
    }

    // The download of a look that is not on the device, for people to look at.
    panel.Widgets().ui3DDownLoad->ShowButton();
    Loop::Step();
    Testing::UiStage::Screenshot("PlayerPanel_Download");
    EXPECT_TRUE(panel.Widgets().downBtn->Owner().IsActiveInScene());
}

TEST_F(PlayerScreen, AScrollListRowDrawsAnyBoxAndKeepsItsSelection) {
    Add(kGreenRifle, 1);
    Add(kHorn, 2);
    // The list is static and shared by all rows, so entries left from earlier use are dropped
    // before indexes are handed out.
    BackItem::dataList.clear();
    int index = 0;
    for (const Ptr<WzBackPackItem>& entry : BackPackSystem::Instance().GetAllItem()) {
        const auto data = New<WzBackPackData>();
        data->box.index = index++;
        data->item = entry;
        BackItem::dataList.push_back(data);
    }
    // An entry without an item stands for an empty box. After the loop, index is its position in
    // the list.
    const auto empty = New<WzBackPackData>();
    empty->box.index = index;
    BackItem::dataList.push_back(empty);
    const Ref<SceneObject> row = Assets::Load<Template>("BackItem")->Instantiate(SceneObject::World());
    BackItem& item = *row->GetComponent<BackItem>();

    const int rifle = std::ranges::find_if(BackItem::dataList,
                                           [](const Ptr<WzBackPackData>& data) {
                                               return data->item && data->item->item->id == kGreenRifle;
                                           }) -
                      BackItem::dataList.begin();
    item.UpdateView(rifle);
    EXPECT_TRUE(item.item->Owner().IsActive());
    // The icon stands on its quality's colour, which the row's normal tint leaves as it is.
    const Color quality = ItemSystem::GetColorByQuality(BackItem::dataList[rifle]->item->item->quality());
    // The colour is compared with alpha forced to 1 on both sides, because the fill is meant to be
    // translucent. Its real alpha is checked on its own line.
    const Color frame = item.item->itemQualityImage->color;
    EXPECT_EQ(Color(frame.r, frame.g, frame.b, 1), Color(quality.r, quality.g, quality.b, 1));
    EXPECT_LT(frame.a, 1) << "a see-through fill";
    // A higher or lower arrow needs worn gear to compare with, so its absence is accepted only
    // when nothing is equipped.
    EXPECT_TRUE(item.highImage->Owner().IsActive() || item.lowImage->Owner().IsActive() ||
                RoleSystem::Instance().equippedItems.empty());
    EXPECT_EQ(item.redKey(), std::to_string(kGreenRifle));

    item.btn->onClick.Raise();
    EXPECT_EQ(item.id, rifle);
    // The same row now draws the empty box and then the rifle again. The selection belongs to the
    // data index, not to the widget, so the frame must come back with the rifle.
    item.UpdateView(index);
    EXPECT_FALSE(item.item->Owner().IsActive());
    EXPECT_EQ(item.redKey(), "-1");
    item.UpdateView(rifle);
    EXPECT_TRUE(item.item->itemFrame->Owner().IsActive());

    // A second tap on the selected row clears the selection.
    item.btn->onClick.Raise();
    EXPECT_EQ(item.id, -1);
    // Lies far beyond the list, so drawing it must neither fail nor replace the row held in the
    // static backItem.
    item.UpdateView(99);
    EXPECT_EQ(BackItem::backItem.Get(), &item);
    // The row was created directly in the world and belongs to no screen, so the test removes it
    // itself.
    row->Destroy();
}

/// A row of another list drawing the one entry of the bag; the entry is that of `id`.
Ref<BackItem> PlaceRowOf(int id) {
    BackItem::dataList.clear();
    for (const Ptr<WzBackPackItem>& entry : BackPackSystem::Instance().GetAllItem()) {
        // Filtering leaves only matching entries, so index 0 below is the wanted item. The item
        // must be in the bag, or there is no entry to draw. The caller destroys the returned row.
        if (entry->item->id != id) continue;
        const auto data = New<WzBackPackData>();
        data->item = entry;
        BackItem::dataList.push_back(data);
    }
    const Ref<BackItem> row = Testing::PlaceWidget<BackItem>("BackItem");
    row->UpdateView(0);
    Loop::Step();
    return row;
}

TEST_F(PlayerScreen, TheSecondaryButtonOnARowSellsOneUnitAtOnce) {
    Add(kScrap, 3);
    const Ref<BackItem> row = PlaceRowOf(kScrap);
    const std::int64_t gold = PlayerSystem::Instance().playerData()->demonGold;

    // MoveMouse takes an offset, so the current position is subtracted to land on the row.
    MoveMouse(TouchPointOf(row->Owner().Name()) - Input::MousePosition());
    PressKey(std::string(Input::kMouseRight));
    EXPECT_EQ(BackPackSystem::Instance().GetItemCountById(kScrap), 2);
    EXPECT_GT(PlayerSystem::Instance().playerData()->demonGold, gold);

    // The pointer is still on the row, so only the button differs between the two presses. The
    // count must stay at the 2 left by the first.
    PressKey(std::string(Input::kMouseLeft));
    EXPECT_EQ(BackPackSystem::Instance().GetItemCountById(kScrap), 2) << "the primary button only selects";
    row->Owner().Destroy();
}

TEST_F(PlayerScreen, BoxesBoughtFromARowOfAnotherListRedrawThePlayersScreen) {
    SetCapacity(10, 20);
    PlayerSystem::Instance().playerData()->soulFragment = 300;
    Add(kScrap, 1);
    PlayerPanelView& panel = Open();
    const Ref<BackItem> row = PlaceRowOf(kScrap);
    // Moves the page away from its top on purpose. Without this, the position would be near 0
    // anyway and would not prove a redraw.
    panel.Widgets().trans->SetAnchoredPosition(Vector2(0, 300));

    // The purchase starts from the lone row and passes through two popups, each awaited before it
    // is tapped. One box raises the capacity from 10 to 11, and the open screen must pick that up
    // although the click did not come from it.
    row->box->boxLock->onClick.Raise();
    WaitFor("PopUnLock", 2);
    Tap("click1Btn");
    WaitFor("PopSelect", 2);
    Tap("PopSelect/yesBtn");
    Loop::Advance(0.5f);
    EXPECT_EQ(PlayerSystem::Instance().playerData()->backpackUnlock, 11);
    EXPECT_NEAR(panel.Widgets().trans->AnchoredPosition().y, 0, 1) << "the page is drawn again from its top";
    EXPECT_EQ(panel.Widgets().unlockInfoText->GetText(), "1/11");
    row->Owner().Destroy();
}

// The stage behind the screen turns the role under a drag, either way; a tap on it still closes an item's detail.
TEST_F(PlayerScreen, ADragOverTheStageTurnsTheRoleEitherWay) {
    Open();
    const Ref<UI3DPlayer> role = UI3DShowSystem::Instance().cur3DPlayer;
    // Stops the test here if no role model is on the stage, before its angles are read.
    ASSERT_TRUE(role);
    const float start = role->Owner().LocalEulerAngles().y;

    Drag("popCloseBtn", {-300, 0});
    const float turnedLeft = role->Owner().LocalEulerAngles().y;
    EXPECT_GT(turnedLeft, start + 1);

    // Measured against the angle after the first drag, not the starting one, so the second drag
    // has to turn the role back whatever the exact amount. The margin of one degree rules out mere
    // jitter.
    Drag("popCloseBtn", {300, 0});
    EXPECT_LT(role->Owner().LocalEulerAngles().y, turnedLeft - 1);
}

}  // namespace
}  // namespace Game::UI
