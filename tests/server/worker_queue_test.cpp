/*
 * Fills one lane of a queue to its limits by keeping places, trades a kept place for a real task,
 * and then checks that a stopped queue takes nothing more.
 */
#include "server/worker_queue.h"

#include <gmock/gmock.h>

#include <chrono>
#include <future>

namespace Server {
namespace {

using Lane = WorkerQueue::Lane;

TEST(AWorkerQueue, APlaceKeptForATaskThatWaitsElsewhereCountsInItsLaneUntilTheTaskIsAdded) {
    WorkerQueue queue({.workers = 1, .requests = 8, .bytes = 1000}, {.workers = 1, .requests = 8, .bytes = 1000},
                      {.workers = 1, .requests = 2, .bytes = 100});
    EXPECT_TRUE(queue.TryKeepPlace(Lane::Files, 60));
    // 60 + 60 would pass the lane's 100 bytes, while 60 + 10 fits.
    EXPECT_FALSE(queue.TryKeepPlace(Lane::Files, 60));
    EXPECT_TRUE(queue.TryKeepPlace(Lane::Files, 10));
    // Two places are kept, so even a task of 0 bytes exceeds the limit of two requests.
    EXPECT_FALSE(queue.TryAdd(Lane::Files, 0, [] {}));
    // The other lanes are bounded apart.
    EXPECT_TRUE(queue.TryKeepPlace(Lane::Short, 600));

    std::promise<void> ran;
    ASSERT_TRUE(queue.AddInPlace(Lane::Files, 60, [&ran] { ran.set_value(); }));
    ASSERT_EQ(ran.get_future().wait_for(std::chrono::seconds(5)), std::future_status::ready);
    // Its place was given back once a worker took it; the other is still kept.
    EXPECT_TRUE(queue.TryKeepPlace(Lane::Files, 90));
    // The bytes stand at 10 + 90 = 100 and the places at two again.
    EXPECT_FALSE(queue.TryKeepPlace(Lane::Files, 0));

    queue.Stop();
    bool isRun = false;
    EXPECT_FALSE(queue.AddInPlace(Lane::Files, 10, [&isRun] { isRun = true; }));
    EXPECT_FALSE(queue.TryKeepPlace(Lane::Short, 0));
    EXPECT_FALSE(isRun);
}

}  // namespace
}  // namespace Server
