/*
 * Checks how charges opened on one shared budget take, move and give back bytes. Every step is
 * read through the budget's own total, so a charge that is refused, shrunk, moved or ended shows
 * there at once.
 */
#include "server/byte_budget.h"

#include <gtest/gtest.h>

#include <utility>

namespace Server {
namespace {

TEST(ByteBudget, TakesOnlyWhatFitsWithTheRoomAskedForAndGetsItBackAsChargesEnd) {
    ByteBudget budget(100);
    ByteBudget::Charge first = budget.Open();
    EXPECT_TRUE(first.TryAdd(60));
    // 60 held, 30 asked and 20 of spare room make 110, past 100; with 10 spare the same 30 fits
    // exactly.
    EXPECT_FALSE(first.TryAdd(30, 20));
    EXPECT_TRUE(first.TryAdd(30, 10));
    EXPECT_FALSE(first.TryAdd(11));
    EXPECT_EQ(budget.Held(), 90);
    {
        ByteBudget::Charge second = budget.Open();
        second.Add(50);
        EXPECT_EQ(budget.Held(), 140);
        // Add has gone past the limit to 140, and then even a request for nothing is refused.
        EXPECT_FALSE(second.TryAdd(0));
        const ByteBudget::Charge moved = std::move(second);
        EXPECT_EQ(moved.Bytes(), 50);
        EXPECT_EQ(budget.Held(), 140);
    }
    EXPECT_EQ(budget.Held(), 90);
    first.ShrinkTo(40);
    EXPECT_EQ(budget.Held(), 40);
    first = budget.Open();
    EXPECT_EQ(budget.Held(), 0);
}

TEST(ByteBudget, TakesAsMuchAsFitsBetweenTheLeastAndTheMostAsked) {
    ByteBudget budget(100);
    ByteBudget::Charge held = budget.Open();
    held.Add(50);
    ByteBudget::Charge charge = budget.Open();
    EXPECT_EQ(charge.TryAddUpTo(30, 10), 30);
    // 80 are held and 5 must stay free, so 15 of the 30 fit.
    EXPECT_EQ(charge.TryAddUpTo(30, 10, 5), 15);
    EXPECT_EQ(charge.TryAddUpTo(30, 1), 5);
    EXPECT_EQ(charge.TryAddUpTo(30, 1), 0);
    charge.GiveBack();
    EXPECT_EQ(charge.TryAddUpTo(40, 45, 10), 0);
    EXPECT_EQ(budget.Held(), 50);
    held.Add(60);
    EXPECT_EQ(charge.TryAddUpTo(1, 1), 0);
}

TEST(ByteBudget, TellsOfRoomOnlyOnceBytesComeBackAfterAChargeWasRefused) {
    ByteBudget budget(10);
    int told = 0;
    budget.SetRoomListener([&] { ++told; });
    ByteBudget::Charge charge = budget.Open();
    ASSERT_TRUE(charge.TryAdd(8));
    charge.ShrinkTo(6);
    EXPECT_EQ(told, 0);
    // This refusal makes the next return of bytes tell the listener, once.
    EXPECT_FALSE(charge.TryAdd(5));
    charge.ShrinkTo(5);
    charge.ShrinkTo(4);
    EXPECT_EQ(told, 1);
}

}  // namespace
}  // namespace Server
