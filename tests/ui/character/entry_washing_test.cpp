/*
 * Drives the entry-washing window through its buttons: re-rolling a rifle's random entries for
 * recast cards, locking entries, and keeping or leaving the result. A re-roll leaves a pending
 * result in lastEntryInfo(); confirming the keep button moves it to entryInfo, while going back or
 * closing drops it. The fixture places one window, and Open() gives the rifle and its cards before
 * Init() shows them.
 */
#include "ui/character/entry_washing.h"

#include <gmock/gmock.h>

#include "engine/canvas/controls/button.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_rect.h"
#include "engine/core/loop.h"
#include "game/data/config/equipment_data.h"
#include "game/data/config/item_data.h"
#include "game/items/equipment/equipment_info.h"
#include "game/items/item_world.h"
#include "game/support/game_ui.h"

namespace Game::UI {
namespace {

using namespace Testing;
using testing::ElementsAre;

/// A rifle of one base and two random entries whose price rises five times: 1 card, 2 for each lock, 1 per re-roll.
constexpr int kWashRifle = 105;
/// The same with three effects.
constexpr int kNarrowRifle = 106;

// Null places in the entry list are not counted, as they get no row in the list of all entries.
size_t RowsOf(const IEquipmentInfo& item) {
    return std::ranges::count_if(item.equipAllEntrys(), [](const auto& entry) { return entry != nullptr; });
}

// Defines the two rifles and holds the window that the tests open on them.
class Washing : public ItemWorld {
protected:
    Washing() {
        data.AddRows<ItemData>(
            "ID,type,quality,name,stackMax,itemAddType\n105,Weapon,Blue,rifle,1,InBag\n106,Weapon,Blue,rifle,1,InBag");
        // The rifles share their prices and differ in the effect list, five against three.
        data.AddRows<WeaponData>(
            "ID,weaponType,quality,w_damage,combatScore,entrySlot,entryQuality,leastEntryCountAndQuality,entryEffect,"
            "initCostGold,lockCostSoul,costSoul,maxRandomEntryCount\n"
            "105,Rifle,Blue,50,100,2_1,3_1,3,a@b@c@d@e,1,2,1,5\n"
            "106,Rifle,Blue,50,100,2_1,3_1,3,a@b@c,1,2,1,5");
        Start();
        washing = Testing::PlaceWidget<EntryWashing>("EntryWashing");
    }

    // isOpen is static and would otherwise carry over into the next test when this one ends with
    // the window open.
    ~Washing() override {
        if (EntryWashing::isOpen) washing->OnClose();
    }

    // With 0 cards none are given, which is how a test starts without the means to pay.
    Ptr<IEquipmentInfo> Open(int cards) {
        const auto rifle = Give<IEquipmentInfo>(kWashRifle);
        if (cards > 0) Give(kRecastCard, cards);
        washing->Init(true, rifle);
        Loop::Step();
        return rifle;
    }

    // Reads the price from the window's text, so the tests compare what the player sees.
    int Price() const { return std::stoi(washing->countText->GetText()); }

    /// Taps a lock toggle of the first set.
    void TapLock(size_t slot) {
        TapAt(washing->btnList.at(slot)->Owner().GetComponent<UIRect>()->ScreenRect().Center());
    }

    /// Answers the question that keeping or leaving asks.
    static void Confirm() {
        WaitFor("PopSelect");
        Tap("yesBtn");
        Loop::Step();
    }

    GameUi ui_;
    Ref<EntryWashing> washing;
};

// Going back after a re-roll leaves the stored entries alone but does not take back the price
// rise.
TEST_F(Washing, ReRollsCostMoreUpToTheCapAndOnlyKeepingStoresTheEntries) {
    const auto rifle = Open(100);
    const std::string stored = rifle->entryInfo;
    ui_.Screenshot("entry-washing-before");

    std::vector<int> prices;
    // Seven rounds go one past the cap: the price starts at 1, rises by 1 five times to 6, and the
    // seventh round costs 6 again.
    for (int i = 0; i < 7; ++i) {
        prices.push_back(Price());
        Tap("changeBtn");
        ASSERT_EQ(washing->pageIndex, 2);
        if (i == 0) ui_.Screenshot("entry-washing-after-reroll");
        Tap("befoBtn");
        Confirm();
        EXPECT_EQ(rifle->entryInfo, stored);
    }
    EXPECT_THAT(prices, ElementsAre(1, 2, 3, 4, 5, 6, 6));
    EXPECT_EQ(washing->entryCount, 7);

    Tap("changeBtn");
    // Read before keeping, because keeping empties the pending result.
    const std::string rolled = rifle->lastEntryInfo();
    Tap("endBtn");
    Confirm();
    EXPECT_EQ(rifle->entryInfo, rolled);
    EXPECT_FALSE(IsVisible("endBtn"));
    EXPECT_TRUE(rifle->lastEntryInfo().empty());

    washing->OnClose();
    // The restart shows that the kept entries and the spent cards were saved, not just held in
    // memory.
    Restart();
    EXPECT_EQ(InBag(kWashRifle)->entryInfo, rolled);
    // Eight re-rolls were paid, seven dropped and one kept: 33 cards, which leaves 67.
    EXPECT_EQ(Count(kRecastCard), 100 - (1 + 2 + 3 + 4 + 5 + 6 + 6 + 6));
}

TEST_F(Washing, LocksLeaveOneEntryOpenAndTheirPriceGoesWhenTheResultIsKept) {
    const auto rifle = Open(100);
    // One base entry and two random ones. As one random entry must stay open, a single lock is
    // available.
    ASSERT_EQ(washing->allCount, 3);
    ASSERT_EQ(rifle->entries[0]->entryType, EntryGroupType::Equip_Base);
    EXPECT_FALSE(washing->btnList[0]->Owner().IsActive()) << "a base entry has no lock";
    EXPECT_EQ(washing->canLockCount->GetText(), "Locks left: 1");
    EXPECT_EQ(washing->curEntryTextList.at(1)->GetText(), washing->curEntryETextList2.at(1)->GetText());
    EXPECT_THAT(washing->curEntryTextList.at(1)->GetText(), testing::MatchesRegex("[A-Za-z ]+:.+"));

    TapLock(1);
    EXPECT_TRUE(rifle->entries[1]->isLock);
    // 1 card for the first re-roll and 2 for the lock.
    EXPECT_EQ(Price(), 1 + 2);
    EXPECT_EQ(washing->canLockCount->GetText(), "Locks left: 0");
    TapLock(2);
    EXPECT_THAT(TextsOf("SystemNotifyTop"), ElementsAre("At least one entry must stay unlocked."));
    EXPECT_FALSE(rifle->entries[2]->isLock);

    // The entry's ID is noted before the re-roll so that it can be recognised in the result and
    // again after keeping.
    const int kept = rifle->entries[1]->entryData->ID;
    Tap("changeBtn");
    ASSERT_EQ(washing->endEntrys.size(), 3u);
    EXPECT_EQ(washing->endEntrys[1]->entryData->ID, kept) << "the last lock keeps its line";
    Tap("endBtn");
    Confirm();
    EXPECT_EQ(rifle->entries[1]->entryData->ID, kept);
    EXPECT_FALSE(rifle->entries[1]->isLock);
    // The second re-roll costs 1 + 1 cards, and the 2 for the lock are gone with it.
    EXPECT_EQ(Price(), 2) << "the unlocked price of the next re-roll";
    EXPECT_EQ(washing->canLockCount->GetText(), "Locks left: 1");
}

TEST_F(Washing, WithoutCardsNothingIsSpentAndLeavingAPendingResultDropsIt) {
    const auto rifle = Open(0);
    Tap("changeBtn");
    EXPECT_THAT(TextsOf("SystemNotifyTop"), ElementsAre("Not enough recast cards."));
    EXPECT_EQ(washing->pageIndex, 1);
    // The refused tap counts neither toward the price nor in the rifle's own re-roll count.
    EXPECT_EQ(washing->entryCount, 1);
    EXPECT_EQ(rifle->randomEntryCount, 0);

    // A single card pays for the first re-roll, which leaves a result pending and makes closing
    // ask first.
    Give(kRecastCard, 1);
    Tap("changeBtn");
    ASSERT_FALSE(rifle->lastEntryInfo().empty());
    Tap("closeBtn");
    WaitFor("PopSelect");
    EXPECT_TRUE(EntryWashing::isOpen);
    Confirm();
    EXPECT_FALSE(EntryWashing::isOpen);
    EXPECT_FALSE(washing->Owner().IsActive());
    EXPECT_TRUE(rifle->lastEntryInfo().empty());
}

TEST_F(Washing, TheListOfAllEntriesReusesItsRows) {
    const auto rifle = Open(0);
    Tap("showAllBtn");
    Loop::Step();
    ui_.Screenshot("entry-washing-all");
    // The row count after the first filling is the baseline: a shorter list must hide rows, not
    // remove them.
    const size_t all = washing->entryAll->entryPrefabs.size();
    EXPECT_EQ(all, RowsOf(*rifle));
    EXPECT_THAT(washing->entryAll->entryPrefabs[0]->descText->GetText(), testing::HasSubstr("\uFF1A"));

    const auto fewer = Give<IEquipmentInfo>(kNarrowRifle);
    // Filled directly for the second rifle, without reopening the window.
    washing->entryAll->Init(fewer);
    EXPECT_EQ(washing->entryAll->entryPrefabs.size(), all);
    EXPECT_EQ(
        std::ranges::count_if(washing->entryAll->entryPrefabs, [](const auto& row) { return row->Owner().IsActive(); }),
        static_cast<std::ptrdiff_t>(RowsOf(*fewer)));
}

}  // namespace
}  // namespace Game::UI
