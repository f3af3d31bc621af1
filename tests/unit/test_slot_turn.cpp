/*
 * Feeds SlotTurn with whole slots and takes the turn back in per-frame parts, checking their sum,
 * their number and their easing. Slots added during a turn join what is left of it, and cancel
 * drops the rest.
 */
#include <gtest/gtest.h>

#include "layout/SlotTurn.h"

using namespace lumora;

namespace {

// Runs frames until the turn ends; answers the sum of the parts and the frames taken.
std::pair<float, int> runOut(SlotTurn& turn, float dt) {
    float sum = 0;
    int frames = 0;
    // The limit makes a turn that never ends fail on its frame count instead of hanging the test.
    while (turn.active() && frames < 1000) {
        sum += turn.advance(dt);
        ++frames;
    }
    return {sum, frames};
}

TEST(SlotTurn, HandsOutTheWholeTurnWithinItsTimeEasingOut) {
    const float step = 0.7853975f;
    for (const int slots : {1, -1, 3}) {
        SlotTurn turn;
        turn.add(slots, step);
        const float first = turn.advance(1.0f / 60);
        const float second = turn.advance(1.0f / 60);
        EXPECT_GT(std::abs(first), std::abs(second)) << "it starts fast and slows down";
        EXPECT_EQ(first > 0, slots > 0);
        auto [sum, frames] = runOut(turn, 1.0f / 60);
        sum += first + second;
        EXPECT_NEAR(sum, float(slots) * step, 1e-5f);
        // 0.25 * 60 = 15 frames, of which two were taken before runOut began counting.
        EXPECT_EQ(frames + 2, 15) << "a quarter of a second at 60 frames a second";
        EXPECT_EQ(turn.advance(1.0f / 60), 0.0f) << "nothing more once done";
    }
}

TEST(SlotTurn, SlotsAskedOnTheWayJoinTheTurn) {
    const float step = 1.0471966f;
    SlotTurn turn;
    turn.add(1, step);
    float sum = turn.advance(0.1f);
    turn.add(1, step);
    EXPECT_TRUE(turn.active());
    const auto [rest, frames] = runOut(turn, 0.1f);
    EXPECT_NEAR(sum + rest, 2 * step, 1e-5f);
    // After the first 0.1 seconds only 0.15 were left, which two frames would cover. Three are
    // needed because adding a slot starts the quarter second anew: 0.3 is the first multiple of
    // 0.1 past 0.25.
    EXPECT_EQ(frames, 3) << "the joined turn takes its whole time again";
    turn.add(-1, step);
    turn.cancel();
    EXPECT_FALSE(turn.active());
    EXPECT_EQ(turn.advance(0.1f), 0.0f);
}

}  // namespace
