/*
 * Runs slow work beside a second callable through forksafe::runBeside and checks that the work's
 * thread is joined before fork() returns and before a result or exception reaches the caller. The
 * work sleeps, then sets a flag as its last step, so a missing join would likely find the flag
 * still false. threadsKept() tells whether the thread is still held.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "base/ForkSafeTask.h"

using namespace lumora;

namespace {

void sleepBriefly() {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

TEST(ForkSafeTask, AForkMeanwhileFirstWaitsForTheWork) {
    std::atomic<bool> ended{false};
    forksafe::runBeside(
        [&ended] {
            sleepBriefly();
            ended = true;
        },
        [&ended] {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            // _exit runs no exit handlers and flushes no stdio buffers copied from the parent.
            if (child == 0) _exit(0);
            EXPECT_TRUE(ended);  // fork() returned only once the work's thread was joined
            EXPECT_EQ(forksafe::threadsKept(), 0u);
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status));
        });
    EXPECT_EQ(forksafe::threadsKept(), 0u);
}

// The work's thread is joined before the call returns, however either part ends.
TEST(ForkSafeTask, TheWorkIsJoinedBeforeItsResultOrExceptionIsHandedOn) {
    std::atomic<bool> ended{false};
    const auto slowAnswer = [&ended] {
        sleepBriefly();
        ended = true;
        return 42;
    };
    EXPECT_EQ(forksafe::runBeside(slowAnswer, [] { EXPECT_EQ(forksafe::threadsKept(), 1u); }), 42);
    EXPECT_TRUE(ended);
    EXPECT_EQ(forksafe::threadsKept(), 0u);

    EXPECT_THROW(forksafe::runBeside([]() -> int { throw std::runtime_error("work"); }, [] {}),
                 std::runtime_error);
    // The first call left the flag true, which would let the check below pass without a join.
    ended = false;
    EXPECT_THROW(forksafe::runBeside(slowAnswer, [] { throw std::logic_error("meanwhile"); }),
                 std::logic_error);
    EXPECT_TRUE(ended);
    EXPECT_EQ(forksafe::threadsKept(), 0u);
}

}  // namespace
