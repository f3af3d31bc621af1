#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <thread>

#include "base/ForkSafeTask.h"

using namespace lumora;

namespace {

TEST(ForkSafeTask, AForkFirstWaitsForTheRunningTasks) {
    std::atomic<bool> ended{false};
    std::future<void> task = forksafe::async([&ended] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ended = true;
    });
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(0);
    EXPECT_TRUE(ended);  // fork() returned only once the task's thread was joined
    EXPECT_EQ(forksafe::threadsKept(), 0u);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status));
    task.get();
}

TEST(ForkSafeTask, ResultsAndExceptionsReachTheFuture) {
    EXPECT_EQ(forksafe::async([] { return 42; }).get(), 42);
    std::future<int> failing = forksafe::async([]() -> int { throw std::runtime_error("no"); });
    EXPECT_THROW(failing.get(), std::runtime_error);
}

}  // namespace

TEST(ForkSafeTask, AResultAheadIsWorkedOutOnceAndTakenOnce) {
    forksafe::Ahead<int> ahead;
    EXPECT_EQ(ahead.take(), std::nullopt) << "nothing started";
    std::atomic<int> runs{0};
    ahead.start([&runs] { return ++runs * 10; });
    ahead.start([&runs] { return ++runs * 100; });  // one is pending: not started
    EXPECT_EQ(ahead.take(), 10);
    EXPECT_EQ(ahead.take(), std::nullopt) << "taken";
    ahead.start([&runs] { return ++runs * 100; });
    EXPECT_EQ(ahead.take(), 200);
    EXPECT_EQ(runs, 2);
}
