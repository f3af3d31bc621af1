/*
 * Steps the queue by hand, frame by frame, with drain() taking the seconds that have passed.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/MainQueue.h"

using lumora::MainQueue;

TEST(MainQueue, DelayedTasksRunOnTheFrameTheirTimeIsReached) {
    MainQueue queue;
    std::string order;
    // Tasks with equal delays keep their posting order, so "b" comes before "c".
    queue.postAfter(0.05, [&] { order += "b"; });
    queue.post([&] { order += "a"; });
    queue.postAfter(0.05, [&] { order += "c"; });
    queue.postAfter(1.0, [&] { order += "d"; });
    queue.drain(1.0 / 60);
    EXPECT_EQ(order, "a");
    queue.drain(1.0 / 60);
    queue.drain(1.0 / 60);  // 0.05 s reached on the third frame
    EXPECT_EQ(order, "abc");
    // These bring the total to 59 frames, about 0.983 s, just short of the last task's second.
    for (int frame = 0; frame < 56; ++frame) queue.drain(1.0 / 60);
    EXPECT_EQ(order, "abc");
    queue.drain(1.0 / 60);
    EXPECT_EQ(order, "abcd");
    EXPECT_EQ(queue.pendingCount(), 0u);
}

TEST(MainQueue, TasksPostedWhileDrainingWaitForTheNextDrain) {
    MainQueue queue;
    int runs = 0;
    queue.post([&] {
        ++runs;
        // Running this in the same drain would make the first count 2.
        queue.post([&] { ++runs; });
    });
    queue.drain(0.016);
    EXPECT_EQ(runs, 1);
    queue.drain(0.016);
    EXPECT_EQ(runs, 2);
}
