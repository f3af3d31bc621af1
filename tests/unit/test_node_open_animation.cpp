/*
 * Checks the numbers that drive a node's opening, closing and going-home animations. A
 * NodeOpenParameters value starts at rest and is changed in place by static functions, which take
 * elapsed seconds and, for opening and closing, a layout that selects the limits. Closing and
 * going home need their start call first, since it puts the values where the run begins. Steps
 * that overshoot must land on the end values.
 */
#include <gtest/gtest.h>

#include "layout/NodeOpenAnimation.h"

namespace lumora {
namespace {

// Three steps of 0.5 s run past the one second an opening takes, so the values are held at their
// limits. The turn goes towards a negative destination, so its limit has to work downwards as
// well.
TEST(NodeOpenAnimation, OpeningStopsAtItsLimits) {
    NodeOpenParameters p;
    NodeOpenAnimation::setBigIconDestRotate(p, -2.0f, true);
    const NodeOpenLayout layout{false, false, true};
    for (int i = 0; i < 3; ++i) NodeOpenAnimation::advanceOpening(p, 0.5f, layout);
    EXPECT_FLOAT_EQ(p.shrink, 0.7f);
    EXPECT_FLOAT_EQ(p.blue, 0.5f);
    EXPECT_FLOAT_EQ(p.fade, 1);
    EXPECT_FLOAT_EQ(p.rowDrop, 0.25f);
    EXPECT_FLOAT_EQ(p.radialShift, 0.14f);
    EXPECT_FLOAT_EQ(p.sink, 0.515f);
    EXPECT_FLOAT_EQ(p.bigIconRise, 0.45f);
    EXPECT_FLOAT_EQ(p.bigIconSlide, 0.85f);
    EXPECT_FLOAT_EQ(p.bigIconGrowth, 0.3f);
    EXPECT_FLOAT_EQ(p.bigIconRotate, -2.0f);  // a negative turn stops at its destination
}

// Halfway, shrink is half of 0.7 and blue has gone from 1 to 0.75. EXPECT_EQ at the end asks for
// the limit itself, without leftover rounding.
TEST(NodeOpenAnimation, OpeningTwoHalfSecondsReachesTheLimitsExactly) {
    NodeOpenParameters p;
    NodeOpenAnimation::advanceOpening(p, 0.5f, {true, false, false});
    EXPECT_FLOAT_EQ(p.shrink, 0.35f);
    EXPECT_FLOAT_EQ(p.blue, 0.75f);
    NodeOpenAnimation::advanceOpening(p, 0.5f, {true, false, false});
    EXPECT_EQ(p.shrink, 0.7f);
    EXPECT_EQ(p.blue, 0.5f);
    EXPECT_FLOAT_EQ(p.sink, 0.265f);
    EXPECT_FLOAT_EQ(p.bigIconSlide, 0.25f);
}

// In these rows the first flag lowers rowDrop and radialShift. The first or second flag gives the
// smaller sink and the larger rise, and the third lengthens the slide.
TEST(NodeOpenAnimation, LimitsByLayout) {
    struct Case {
        NodeOpenLayout layout;
        float rowDrop, radialShift, sink, rise, slide;
    };
    const Case cases[] = {
        {{true, false, false}, 0.15f, 0.03f, 0.265f, 0.7f, 0.25f},
        {{false, true, true}, 0.25f, 0.14f, 0.265f, 0.7f, 0.85f},
        {{false, false, false}, 0.25f, 0.14f, 0.515f, 0.45f, 0.25f},
    };
    for (const Case& c : cases) {
        const NodeOpenParameters limits = NodeOpenAnimation::openingLimits(c.layout);
        EXPECT_FLOAT_EQ(limits.rowDrop, c.rowDrop);
        EXPECT_FLOAT_EQ(limits.radialShift, c.radialShift);
        EXPECT_FLOAT_EQ(limits.sink, c.sink);
        EXPECT_FLOAT_EQ(limits.bigIconRise, c.rise);
        EXPECT_FLOAT_EQ(limits.bigIconSlide, c.slide);
    }
}

TEST(NodeOpenAnimation, ClosingRunsBackToRest) {
    NodeOpenParameters p;
    const NodeOpenLayout layout{false, false, false};
    NodeOpenAnimation::startClosing(p, layout);
    // With false as the last argument the turn itself is set to 1.2 at once, ready to run back to
    // 0.
    NodeOpenAnimation::setBigIconDestRotate(p, 1.2f, false);
    EXPECT_FLOAT_EQ(p.bigIconRise, 0.45f);
    EXPECT_FLOAT_EQ(p.blue, 0.5f);
    EXPECT_FLOAT_EQ(p.fade, 1);
    EXPECT_FLOAT_EQ(p.bigIconRotate, 1.2f);

    NodeOpenAnimation::advanceClosing(p, 0.5f, layout);
    EXPECT_FLOAT_EQ(p.bigIconRise, 0.225f);
    EXPECT_FLOAT_EQ(p.blue, 0.75f);
    EXPECT_FLOAT_EQ(p.bigIconRotate, 0.6f);
    // The two steps add up to 1.1 s. Values must stop at rest and not go past it: 0 for most, but
    // 1 for blue.
    NodeOpenAnimation::advanceClosing(p, 0.6f, layout);
    EXPECT_EQ(p.bigIconRise, 0);
    EXPECT_EQ(p.shrink, 0);
    EXPECT_EQ(p.sink, 0);
    EXPECT_EQ(p.fade, 0);
    EXPECT_EQ(p.blue, 1);
    EXPECT_EQ(p.bigIconRotate, 0);
}

// Going home puts the big icon at its end position straight away and then changes fade, which
// stops at 1 after 0.4 + 0.7 s. The red and turn values are set to something other than 0
// beforehand, so that the last two checks can show rest() leaving them alone.
TEST(NodeOpenAnimation, GoingHomeFadesOnlyAndRestKeepsTurnAndRed) {
    NodeOpenParameters p;
    p.redForPurple = 0.5f;
    p.bigIconRotate = 0.3f;
    NodeOpenAnimation::startGoingHome(p, false);
    EXPECT_FLOAT_EQ(p.bigIconGrowth, 0.3f);
    EXPECT_FLOAT_EQ(p.bigIconRise, 0.7f);
    EXPECT_FLOAT_EQ(p.bigIconSlide, 0.85f);
    NodeOpenAnimation::advanceGoingHome(p, 0.4f);
    NodeOpenAnimation::advanceGoingHome(p, 0.7f);
    EXPECT_EQ(p.fade, 1);
    EXPECT_FLOAT_EQ(p.bigIconGrowth, 0.3f);
    EXPECT_EQ(p.shrink, 0);

    NodeOpenAnimation::rest(p);
    EXPECT_EQ(p.fade, 0);
    EXPECT_EQ(p.bigIconGrowth, 0);
    EXPECT_EQ(p.blue, 1);
    EXPECT_FLOAT_EQ(p.redForPurple, 0.5f);
    EXPECT_FLOAT_EQ(p.bigIconRotate, 0.3f);
}

}  // namespace
}  // namespace lumora
