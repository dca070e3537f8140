/*
 * Drives the bag through its public calls and checks stacks, stored rows, mail and currencies,
 * often after a Restart, which shows what was really saved. Units that find no slot go to the
 * mailbox, so the two together hold what the player owns. Listeners and log lines come in batches
 * once the loop steps, while stacks and counts are right at once. The scripted tests fix single
 * rules with worked numbers, and the model test at the end plays random steps against a separate
 * tally to catch units made or lost between those rules.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/base/random.h"
#include "engine/core/loop.h"
#include "framework/core/events/event_center.h"
#include "framework/core/game_log_capture.h"
#include "game/data/event_id.h"
#include "game/data/player/player_item_data.h"
#include "game/items/backpack/backpack.h"
#include "game/items/equipment/equipment_info.h"
#include "game/progression/role/role_system.h"
#include "game/support/player_world.h"
#include "support/expected_errors.h"

namespace Game {
namespace {

using Counts = std::vector<int>;

class BackpackTest : public Testing::PlayerWorld {
protected:
    static Ptr<Table<PlayerBackPackData>> Rows() { return DataSystem::GetPlayerTable<PlayerBackPackData>(); }

    // Maps guid to count on both sides and compares the maps, so a missing row, a leftover row and
    // a stale count all fail. The emplace checks are needed because a map would silently drop a
    // second entry with the same guid.
    void ExpectOneRowForEachStack() const {
        std::map<std::string, int> stored;
        for (const auto& row : Rows()->Rows()) {
            EXPECT_TRUE(stored.emplace(row->guid, row->count).second) << "two rows share a guid";
        }
        std::map<std::string, int> held;
        for (const auto& entry : bag.GetAllItem()) {
            EXPECT_TRUE(held.emplace(entry->guid(), entry->count).second) << "two stacks share a guid";
        }
        EXPECT_EQ(stored, held);
    }

    // Reduces the sorted list to item ids, so that tests can compare the order alone.
    std::vector<int> ShownIds(PlayerBackPackType tab, BackPackSortType order) const {
        std::vector<int> ids;
        for (const auto& entry : bag.GetSortedShowList(tab, order)) {
            ids.push_back(entry->item->id);
        }
        return ids;
    }

    // The answer has to arrive before SellItem returns. If the callback did not run, value()
    // throws and the test fails, so a missing answer is not mistaken for a refusal.
    bool Sell(const Ptr<IItemInfo>& item, int count) {
        std::optional<bool> answer;
        bag.SellItem(item, count, Unowned([&](bool isSold) { answer = isSold; }));
        return answer.value();
    }
};

TEST_F(BackpackTest, StacksFillInTurnAndSurviveARestart) {
    Start();
    Add(kScrap, 25);
    EXPECT_EQ(StacksOf(kScrap), (Counts{10, 10, 5}));
    // A removal is all or nothing. Had this refused one taken the 25 units, the next removal of 6
    // could not leave 19.
    EXPECT_FALSE(bag.RemoveItem(Make(kScrap), 26));
    EXPECT_TRUE(bag.RemoveItem(Make(kScrap), 6));

    Restart();
    // The 6 units come off the end: the stack of 5 disappears and the one before it drops from 10
    // to 9.
    EXPECT_EQ(StacksOf(kScrap), (Counts{10, 9}));
    ExpectOneRowForEachStack();
}

TEST_F(BackpackTest, OverflowWaitsInTheMailbox) {
    Start();
    // Fills every slot but one, so scrap can have a single stack. Of its 7 + 5 = 12 units, 10 fit
    // and 2 are mailed, stored as item 1 with count 2.
    Add(kCrystal, 10 * (kSlots - 1));
    Add(kScrap, 7);
    Add(kScrap, 5);
    EXPECT_EQ(StacksOf(kScrap), Counts{10});

    Restart();
    ASSERT_EQ(mailbox.mailList().size(), 1u);
    const auto mail = mailbox.mailList().front();
    EXPECT_EQ(mail->mailInfo.type(), MailType::MailDeposit);
    EXPECT_EQ(mail->mailInfo.playerMailData->items, "1_2");
    // The bag is still full, so the mail must stay unreceived and keep its items.
    mail->Receive();
    EXPECT_FALSE(mail->mailInfo.isReceived());

    // Ten crystals are one whole stack, so this frees exactly one slot. The mail is then received
    // twice, and the second time must add nothing.
    bag.RemoveItemById(kCrystal, 10);
    mail->Receive();
    mail->Receive();
    EXPECT_EQ(StacksOf(kScrap), (Counts{10, 2}));
}

TEST_F(BackpackTest, EveryUnitOfAListThatFindsNoRoomIsMailedAndNoUnitsMakeNoStack) {
    Start();
    Add(kCrystal, 10 * kSlots);
    // Nothing fits, and the list goes out as one mail with an entry for each unit: the two scraps
    // appear as 1_1 twice and are not merged into 1_2.
    bag.TryAddItem({Make(kScrap), Make(kScrap), Make(kLitter)});
    EXPECT_EQ(StacksOf(kScrap), Counts{});

    // A stack without units would hold a slot that the stored rows do not know.
    bag.RemoveItemById(kCrystal, 10);
    // Adding zero units still has to answer its caller, exactly once, though nothing is stored.
    int answers = 0;
    bag.TryAddItem(Make(kRelic), 0, false, Unowned([&] { ++answers; }));
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(StacksOf(kRelic), Counts{});
    EXPECT_EQ(bag.GetUsedBoxCount(), kSlots - 1);

    Restart();
    ASSERT_EQ(mailbox.mailList().size(), 1u);
    EXPECT_EQ(mailbox.mailList().front()->mailInfo.playerMailData->items, "1_1@1_1@3_1");
}

TEST_F(BackpackTest, EachPieceKeepsItsOwnState) {
    Start();
    const BackPackSystem::Items pieces = {Make(kWeakRifle), Make(kWeakRifle)};
    pieces[1]->enhanceLevel = 3;
    bag.TryAddItem(pieces);
    RoleSystem::Instance().LoadItem(pieces[0]);
    // Gives the same two objects again while one is worn and the other lies in the bag. Each must
    // end up under a guid of its own, because the stored rows are matched by guid.
    bag.TryAddItem(pieces);
    ExpectOneRowForEachStack();

    Restart();
    std::multiset<int> levels;
    for (const auto& entry : bag.GetAllItem()) {
        EXPECT_NE(entry->guid(), pieces[0]->guid) << "it is worn";
        if (entry->item->id == kWeakRifle) levels.insert(entry->item->enhanceLevel);
    }
    // Three rifles are held and just one has level 3, although the enhanced piece was handed in
    // twice.
    EXPECT_EQ(levels, (std::multiset{0, 0, 3}));
}

TEST_F(BackpackTest, AStackWhosePieceIsSwappedOutLeavesNoEmptyList) {
    Start();
    const auto good = Make(kGoodRifle);
    bag.TryAddItem(good, 1);
    // This rifle is worn without having been in the bag. Wearing the good one next sends it back,
    // so the bag trades its only good rifle for a weak one.
    RoleSystem::Instance().LoadItem(Make(kWeakRifle));
    RoleSystem::Instance().LoadItem(good);
    EXPECT_EQ(bag.GetItemCountById(kGoodRifle), 0);
    EXPECT_EQ(bag.GetItemCountById(kWeakRifle), 1);

    // Adds to an item id whose last stack has just gone, which must work as if the id had never
    // been held.
    Add(kGoodRifle, 1);
    EXPECT_EQ(bag.GetItemCountById(kGoodRifle), 1);
    Restart();
    EXPECT_EQ(bag.GetItemCountById(kGoodRifle), 1);
    EXPECT_EQ(bag.GetItemCountById(kWeakRifle), 1);
    ExpectOneRowForEachStack();
}

TEST_F(BackpackTest, SalesPayOnlyForWhatWasTaken) {
    Start();
    const auto rifle = Make(kWeakRifle);
    bag.TryAddItem(rifle, 3);
    Add(kScrap, 4);

    EXPECT_FALSE(Sell(Make(kScrap), 5));
    // Asks for two of a piece that does not stack, so one is sold and one is paid for. That very
    // piece is then gone, and the next sale is refused although two other rifles remain.
    EXPECT_TRUE(Sell(rifle, 2));
    EXPECT_FALSE(Sell(rifle, 1));
    EXPECT_EQ(Gold(), 30);
    // The rifle is already sold and no crystal is held, so the 5 gold come from the scrap alone.
    bag.SellItems({rifle, Make(kScrap), Make(kCrystal)});
    EXPECT_EQ(Gold(), 35);
    EXPECT_EQ(bag.GetItemCountById(kWeakRifle), 2);
}

TEST_F(BackpackTest, LoadingMendsRowsThatAreNoStacks) {
    Start();
    // The scrap rows add up to 6 + 3 + 24 = 33 units, which makes stacks of 10, 10, 10 and 3.
    // Scrap and crystal share the guid c, the litter row has no units, and no item has the id 999.
    for (const auto& [id, count, guid] : {std::tuple{kScrap, 6, "a"},
                                          {kScrap, 3, "b"},
                                          {kScrap, 24, "c"},
                                          {kCrystal, 10, "c"},
                                          {kLitter, 0, "d"},
                                          {999, 1, "unknown"}}) {
        const auto row = New<PlayerBackPackData>();
        row->itemId = id;
        row->count = count;
        row->guid = guid;
        Rows()->Insert(row);
    }

    // The second restart loads what the first one mended and must find nothing left to change.
    for (int run = 0; run < 2; ++run) {
        Restart();
        EXPECT_EQ(StacksOf(kScrap), (Counts{10, 10, 10, 3}));
        EXPECT_EQ(StacksOf(kCrystal), Counts{10});
        EXPECT_EQ(Rows()->Count(), 6) << "five stacks, and the unknown item's row";
    }
    // The unknown item's row is kept in the table but has no stack in the bag, so it has to go
    // before rows and stacks are compared.
    Rows()->Delete([](const PlayerBackPackData& row) { return row.itemId == 999; });
    ExpectOneRowForEachStack();
}

TEST_F(BackpackTest, SlotsAreBoughtWithSoul) {
    Start();
    player.AddCurrency(55, 0, 0, 0);
    std::vector<bool> answers;
    // The price is per slot: 5 slots at 10 take 50 of the 55 soul and leave 5, too little for one
    // more at 10. The 400 slots cost nothing and are refused all the same, so enough soul is not
    // the only condition.
    for (const auto& [count, price] : {std::pair{5, 10}, {1, 10}, {400, 0}}) {
        bag.TryUnlockBackPackBox(count, price, Unowned([&](bool isUnlocked) { answers.push_back(isUnlocked); }));
    }
    EXPECT_EQ(answers, (std::vector{true, false, false}));
    // The five bought slots have the indexes kSlots to kSlots + 4, so the next index is the first
    // one still locked.
    EXPECT_FALSE(bag.boxList().at(kSlots + 4).isLock);
    EXPECT_TRUE(bag.boxList().at(kSlots + 5).isLock);

    Restart();
    EXPECT_EQ(Soul(), 5);
    // The bag is empty and a relic takes a slot to itself, so the number that fits equals the
    // number of unlocked slots.
    EXPECT_TRUE(bag.CanAddItem(Make(kRelic), kSlots + 5));
    EXPECT_FALSE(bag.CanAddItem(Make(kRelic), kSlots + 6));
}

TEST_F(BackpackTest, AFramesChangesAreAnnouncedOnceAndThenConverted) {
    Start();
    int announcements = 0;
    EventCenter::AddListener(EventType::UI, EventID::BackPackDataChanged, Unowned([&] { ++announcements; }));
    // Both adds happen before the loop steps, so they must share one announcement.
    Add(kCoin, 150);
    Add(kFracture, 13);
    EXPECT_FALSE(player.TryCostResurrectionCurrency(151));

    ASSERT_TRUE(Loop::StepUntil([&] { return announcements > 0; }));
    EXPECT_EQ(announcements, 1);
    // The conversion changes the bag again after the first announcement, which calls for a second
    // one. The amounts are checked only after this, when the coins are gone and 10 of the 13
    // fractures are left.
    Loop::Advance(0.2f);
    EXPECT_EQ(announcements, 2) << "the conversions are a batch of their own";
    EXPECT_EQ(bag.GetItemCountById(kCoin), 0);
    EXPECT_EQ(bag.GetItemCountById(kFracture), 10);
    EXPECT_EQ(Soul(), 1000);
    EXPECT_EQ(Gold(), 50'000 + 150);
}

TEST_F(BackpackTest, EachBatchIsLoggedAndEachDeletedRowNamedBelowErrorLevel) {
    Start();
    Add(kScrap, 12);
    // Lets the batch of the first add finish before the capture starts, so its lines do not mix
    // with those checked below.
    Loop::Advance(0.2f);
    const std::string firstStack = bag.GetAllItem().front()->guid();
    const std::string secondStack = bag.GetAllItem().back()->guid();

    Testing::GameLogCapture log;
    Testing::ExpectedErrors errors;
    Add(kScrap, 1);
    EXPECT_TRUE(Backpack::IsExitGuidGroup(secondStack));
    // The stacks now hold 10 and 2 + 1 = 3, so removing 13 empties both. Their guids are gone at
    // once, before the loop steps.
    ASSERT_TRUE(bag.RemoveItem(Make(kScrap), 13));
    EXPECT_FALSE(Backpack::IsExitGuidGroup(firstStack));
    EXPECT_FALSE(Backpack::IsExitGuidGroup(secondStack));
    Loop::Advance(0.2f);

    std::vector<std::string> lines;
    // Keeps just the batch markers and the deletions. The stack at the end is emptied first, so
    // its guid is logged before the first stack's.
    std::ranges::copy_if(log.lines, std::back_inserter(lines), [](const std::string& line) {
        return line.find("isRunning : ") != std::string::npos || line.find("remove:") != std::string::npos;
    });
    EXPECT_THAT(
        lines, testing::ElementsAre(testing::EndsWith("isRunning : True"), testing::EndsWith("remove:" + secondStack),
                                    testing::EndsWith("remove:" + firstStack), testing::EndsWith("isRunning : False")));
    EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

TEST_F(BackpackTest, TheBackupBagTakesNoSlot) {
    Start();
    Add(kSkinKey, 2);
    bag.TryAddItem({Make(kSkinKey), Make(kSkinKey)});
    // Two units, two more from the list and one taken off leave 3, all in a single row.
    bag.RemoveItemFromBackupBag(Make(kSkinKey), 1);

    Restart();
    EXPECT_EQ(bag.GetUsedBoxCount(), 0);
    const auto backup = DataSystem::GetPlayerTable<PlayerBackupBackpackData>();
    EXPECT_EQ(backup->First()->count, 3);
    // Unlike RemoveItem, this takes what is there when asked for too much: 4 wanted from 3 leaves
    // no row.
    bag.RemoveItemFromBackupBag(Make(kSkinKey), 4);
    EXPECT_EQ(backup->Count(), 0);
}

TEST_F(BackpackTest, ListsFollowTheTabAndTheOrder) {
    Start();
    // Added in an order that none of the expected lists repeats, so a list that was not sorted
    // would show.
    for (const int id : {kLitter, kWeakRifle, kScrap, kSniper, kCrystal, kGoodRifle}) {
        Add(id, 1);
    }
    using enum PlayerBackPackType;
    EXPECT_EQ(ShownIds(All, BackPackSortType::Default),
              (Counts{kGoodRifle, kWeakRifle, kSniper, kCrystal, kScrap, kLitter}));
    EXPECT_EQ(ShownIds(Material, BackPackSortType::Price), (Counts{kCrystal, kLitter, kScrap}));
    EXPECT_EQ(ShownIds(Weapon, BackPackSortType::Score), (Counts{kSniper, kGoodRifle, kWeakRifle}));
    EXPECT_EQ(ShownIds(Other, BackPackSortType::Quality), Counts{});
}

// The rifles go in as weak, good, sniper and come out as weak, sniper, good. Another sorting
// method would break this order even though it compares the same keys.
TEST_F(BackpackTest, EqualKeysKeepTheOrderThatTheQuickSortLeaves) {
    Start();
    for (const int id : {kWeakRifle, kGoodRifle, kSniper}) {
        Add(id, 1);
    }
    // All three are Blue. A stable sort would keep them as they came.
    EXPECT_EQ(ShownIds(PlayerBackPackType::Weapon, BackPackSortType::Quality),
              (Counts{kWeakRifle, kSniper, kGoodRifle}));
}

TEST_F(BackpackTest, EquipmentIsJudgedAgainstWhatIsWorn) {
    Start();
    for (const int id : {kWeakRifle, kSniper, kScrap, kLitter}) {
        Add(id, 1);
    }
    EXPECT_TRUE(bag.IsBestEquiped()) << "the sniper rifle is above the player's level";
    Add(kGoodRifle, 1);
    EXPECT_FALSE(bag.IsBestEquiped());
    EXPECT_EQ(bag.weaponInfoList().size(), 2u);

    // The rifles are all Blue, so Purple takes in the weak one. Asking for Blue leaves a single
    // piece, as the given quality itself is not included.
    const auto junk = bag.GetWeaponsAndArmorBuyQuailty(Quality::Purple);
    ASSERT_EQ(junk.size(), 2u);
    EXPECT_EQ(junk[0]->id, kLitter);
    EXPECT_EQ(junk[1]->id, kWeakRifle);
    EXPECT_EQ(bag.GetWeaponsAndArmorBuyQuailty(Quality::Blue).size(), 1u);
}

/// Plays at random beside a plain tally of what the player should own, in the bag and in the mail together.
class BackpackModelTest : public BackpackTest {
protected:
    // The weak rifle is the only equipment here, and Dismantle counts on that when it books the
    // loss. Another piece of equipment in this list would need its own entry there.
    static constexpr int kIds[] = {kScrap, kCrystal, kRelic, kWeakRifle};

    void AddSome(int id, int count) {
        // A full mailbox drops its oldest mail, by design.
        if (mailbox.IsMaxMail() || mailbox.IsMaxMailItem()) return;

        if (random.Range(0, 2) == 0) {
            Add(id, count);
        } else {
            // The list repeats one object count times, so the bag has to tell the units apart
            // itself, whereas Add passes a count.
            bag.TryAddItem(BackPackSystem::Items(count, Make(id)));
        }
        owned[id] += count;
    }

    void Pay(int id, int count) {
        const int price = random.Range(0, 100);
        // Worked out before the attempt, from the bag's count and the tallied gold. A payment
        // short of either must take neither.
        const bool isAffordable = bag.GetItemCountById(id) >= count && gold >= price;
        const auto cost = ItemSystem::Instance().GetNeedItems(Format("{0}_{1}", id, count), price, 0, 0);
        ASSERT_EQ(cost->TryConsumeItems(true), isAffordable);
        if (!isAffordable) return;

        owned[id] -= count;
        gold -= price;
    }

    void SellSome(const Ptr<IItemInfo>& item, int count) {
        // A piece that does not stack is sold singly whatever the count, so the tally has to
        // expect one as well.
        if (item->stackMax() == 1) count = 1;
        const bool isHeld = bag.GetItemCountById(item->id) >= count;
        ASSERT_EQ(Sell(item, count), isHeld);
        if (!isHeld) return;

        owned[item->id] -= count;
        gold += static_cast<std::int64_t>(count) * item->price();
    }

    void Dismantle(const Ptr<IEquipmentInfo>& piece) {
        if (!piece || mailbox.IsMaxMail() || mailbox.IsMaxMailItem()) return;

        // A failed ASSERT leaves only this helper. The loop in the test stops because it checks
        // HasFailure before each step.
        ASSERT_TRUE(bag.RemoveItem(piece));
        for (const auto& [id, count] : piece->Dismantle().materials) {
            Add(id, count);
        }
        --owned[kWeakRifle];
        // The yield is written out here and not read from the materials, so a changed yield shows
        // up as a mismatch.
        owned[kScrap] += 3;
    }

    void TakeAStep() {
        const int id = kIds[random.Range(0, 4)];
        // Range leaves its upper bound out, so this gives 1 or 2 for single pieces and 1 to 11 for
        // the rest, which can go past a full stack of 10.
        const int count = random.Range(1, Make(id)->stackMax() == 1 ? 3 : 12);
        const BackpackEntries entries = bag.GetAllItem();
        const auto held = entries.empty() ? nullptr : entries[random.Range(0, static_cast<int>(entries.size()))]->item;
        const int roll = random.Range(0, 100);
        if (roll < 35) return AddSome(id, count);
        if (roll < 55) return Pay(id, count);
        // With an empty bag there is nothing to sell, and rolls from 55 to 74 fall through to
        // Dismantle, which returns when it gets no piece.
        if (roll < 75 && held) return SellSome(held, count);
        if (roll < 85) return Dismantle(held.As<IEquipmentInfo>());

        // Deleting the read mail makes room in the mailbox, without which AddSome and Dismantle
        // would soon do nothing.
        mailbox.ReceiveAllMail();
        mailbox.DeleteAllHaveReadMail();
    }

    int CountOwned(int id) const {
        int count = bag.GetItemCountById(id);
        for (const auto& mail : mailbox.mailList()) {
            // The items of a received mail are already in the bag and would be counted twice.
            if (mail->mailInfo.isReceived()) continue;
            for (const auto& item : mail->mailInfo.GetItem<MailItem_Item>()->itemInfos) {
                // Adds one for each entry, which relies on a mail listing every unit separately.
                count += item->id == id;
            }
        }
        return count;
    }

    // The fixed seed repeats the same game on each run, so a failing step can be reached again. An
    // extra draw anywhere changes all that follows.
    Random random{7};
    std::map<int, int> owned;
    std::int64_t gold = 0;
};

TEST_F(BackpackModelTest, NothingIsMadeOrLost) {
    Start();
    for (int step = 0; step < 1000 && !HasFailure(); ++step) {
        SCOPED_TRACE(step);
        TakeAStep();
        // Restarts about once in 20 steps, before the loop has run, so changes must already be
        // stored when the step that made them returns.
        if (random.Range(0, 20) == 0) Restart();
        Loop::Step();

        for (const int id : kIds) {
            EXPECT_EQ(CountOwned(id), owned[id]) << "item " << id;
        }
        EXPECT_EQ(Gold(), gold);
        EXPECT_LE(bag.GetUsedBoxCount(), kSlots);
        ExpectOneRowForEachStack();
    }
}

}  // namespace
}  // namespace Game
