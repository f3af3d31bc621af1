#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "layout/RingNavigator.h"

using namespace lumora;

namespace {

constexpr double kTurn = 6.28318;
constexpr float kFrame = 1.0f / 60;
const RingShape kSingleRow{false};
const RingShape kDoubleRow{true};

// Where the way back shows the parent's items, from the one after the opened slot on.
const std::vector<double> kWayBackSingleRow{3.1, 3.45, 3.8, 4.15, 4.5};
const std::vector<double> kWayBackDoubleRow{2.4, 2.75, 3.1, 3.45, 3.8, 4.15, 4.5};

double ringAngle(const RingPosition& ring, int slot, RingShape shape) {
    return ring.rotation + slot * shape.step() - kTurn / 8;
}

double inOneTurn(double angle) {
    return std::fmod(std::fmod(angle, kTurn) + kTurn, kTurn);
}

// Runs frames of the first transition under way until it reports its end; answers how many.
int framesUntilDone(RingNavigator& navigator, bool atRoot) {
    for (int frame = 1; frame <= 200; ++frame) {
        if (navigator.advance(kFrame, kFrame, atRoot)) return frame;
    }
    return -1;
}

void expectSame(const RingPosition& actual, const RingPosition& expected) {
    EXPECT_EQ(actual.rotation, expected.rotation);
    EXPECT_EQ(actual.offset, expected.offset);
    EXPECT_EQ(actual.rowBit, expected.rowBit);
}

// A navigator at rest on a ring of itemCount items turned to about `rotation`, its items moved
// along by `shifts` slots from where the root's start position folds to.
RingNavigator restingAt(float rotation, int shifts, int itemCount, bool doubleRow) {
    RingNavigator navigator;
    navigator.reset();
    navigator.fold(itemCount, doubleRow);
    navigator.turn(rotation - navigator.current().rotation);
    for (int k = 0; k < shifts; ++k) navigator.shiftOneSlot(1, itemCount, doubleRow);
    return navigator;
}

}  // namespace

TEST(RingNavigator, OpeningFromEverySlotSendsTheOthersToTheWayBack) {
    struct Case {
        RingShape shape;
        const std::vector<double>& wayBack;
    };
    for (const Case& c :
         {Case{kSingleRow, kWayBackSingleRow}, Case{kDoubleRow, kWayBackDoubleRow}}) {
        const int n = c.shape.slotCount();
        for (int slot = 0; slot < n; ++slot) {
            SCOPED_TRACE(testing::Message() << n << " slots, opening slot " << slot);
            RingNavigator navigator = restingAt(0.3f, 2, 9, c.shape.doubleRow);
            const RingPosition before = navigator.current();
            navigator.startOpening(slot, c.shape, 3);
            EXPECT_TRUE(navigator.underWay(Transition::Opening));
            EXPECT_EQ(navigator.openingSlot(), slot);
            expectSame(navigator.current(), before);
            EXPECT_NEAR(
                inOneTurn(ringAngle(before, slot, c.shape) + navigator.openingNodeTurn(c.shape)),
                4.712385, 1e-5);  // facing the viewer

            ASSERT_EQ(framesUntilDone(navigator, true), 61);  // 1.01 s at 60 frames a second
            // Just before the end every other slot has reached its place in the way back; the
            // opening slot and the slots a single row lacks do not move.
            const auto& extra = navigator.extraAngles();
            for (int k = 1; k < n; ++k) {
                const int j = (slot + k) % n;
                EXPECT_NEAR(inOneTurn(ringAngle(before, j, c.shape) + extra[size_t(j)]),
                            c.wayBack[size_t(k - 1)], 1e-4)
                    << "slot " << j;
            }
            EXPECT_EQ(extra[size_t(slot)], 0.0f);
            for (int j = n; j < 8; ++j) EXPECT_EQ(extra[size_t(j)], 0.0f);

            const RingPosition children = navigator.next();
            navigator.completeOpening();
            EXPECT_TRUE(navigator.idle());
            EXPECT_EQ(navigator.openingSlot(), RingNavigator::kNoSlot);
            expectSame(navigator.current(), children);
            ASSERT_EQ(navigator.levels().size(), 1u);
            expectSame(navigator.levels().top().ring, before);
            EXPECT_EQ(navigator.levels().top().selectedSlot, slot);
            for (float angle : navigator.extraAngles()) EXPECT_EQ(angle, 0.0f);
        }
    }
}

TEST(RingNavigator, ChildrensRingStartsFoldedWithTheDockStep) {
    // 1.42 pi less four sixths of a turn, the offset back by four, the row bit kept.
    struct Case {
        int items;
        int offset;
    };
    for (const Case& c : {Case{3, 2}, Case{5, 1}, Case{12, 8}}) {
        for (RingShape shape : {kSingleRow, kDoubleRow}) {
            RingNavigator navigator = restingAt(0.2f, 0, 6, shape.doubleRow);
            navigator.startOpening(0, shape, c.items);
            EXPECT_NEAR(navigator.next().rotation, 4.4610577 - 4 * (kTurn / 6), 1e-6);
            EXPECT_EQ(navigator.next().offset, c.offset) << c.items;
            EXPECT_EQ(navigator.next().rowBit, 1);
        }
    }
}

TEST(RingNavigator, DockSinksAndFaceBrightensOnlyWhenOpeningFromTheRoot) {
    for (bool atRoot : {true, false}) {
        RingNavigator navigator = restingAt(0.2f, 0, 6, true);
        navigator.startOpening(4, kDoubleRow, 4);
        framesUntilDone(navigator, atRoot);
        navigator.completeOpening();
        EXPECT_EQ(navigator.dockHeight(), atRoot ? 0.92f : 0.0f);
        EXPECT_EQ(navigator.faceExtraAlpha(), atRoot ? 0.4f : 0.0f);
    }
}

TEST(RingNavigator, ClosingComesBackFromTheWayBackToTheParentsRing) {
    for (RingShape parent : {kSingleRow, kDoubleRow}) {
        const int n = parent.slotCount();
        const std::vector<double>& wayBack =
            parent.doubleRow ? kWayBackDoubleRow : kWayBackSingleRow;
        for (int slot = 0; slot < n; ++slot) {
            SCOPED_TRACE(testing::Message() << n << " slots, closing to slot " << slot);
            RingNavigator navigator = restingAt(0.45f, 3, 7, parent.doubleRow);
            const RingPosition parentRing = navigator.current();
            navigator.startOpening(slot, parent, 4);
            framesUntilDone(navigator, false);
            navigator.completeOpening();
            navigator.turn(0.3f);  // the child's ring turned before going back
            navigator.fold(4, false);
            const RingPosition childRing = navigator.current();

            ASSERT_TRUE(navigator.canClose());
            navigator.startClosing(parent);
            EXPECT_TRUE(navigator.underWay(Transition::Closing));
            expectSame(navigator.current(), parentRing);
            expectSame(navigator.next(), childRing);
            EXPECT_EQ(navigator.openingSlot(), slot);
            EXPECT_TRUE(navigator.levels().empty());
            // The items start where the way back showed them.
            for (int k = 1; k < n; ++k) {
                const int j = (slot + k) % n;
                EXPECT_NEAR(inOneTurn(ringAngle(parentRing, j, parent) +
                                      navigator.extraAngles()[size_t(j)]),
                            wayBack[size_t(k - 1)], 1e-4);
            }

            ASSERT_EQ(framesUntilDone(navigator, false), 61);
            for (float angle : navigator.extraAngles()) EXPECT_EQ(angle, 0.0f);
            navigator.completeClosing();
            EXPECT_TRUE(navigator.idle());
            EXPECT_EQ(navigator.openingSlot(), RingNavigator::kNoSlot);
            expectSame(navigator.current(), parentRing);
            EXPECT_FALSE(navigator.canClose());
        }
    }
}

TEST(RingNavigator, GoingHomeFromTwoLevelsDown) {
    RingNavigator navigator = restingAt(0.5f, 1, 10, true);
    navigator.startOpening(6, kDoubleRow, 5);
    framesUntilDone(navigator, true);
    navigator.completeOpening();
    navigator.startOpening(5, kSingleRow, 3);
    framesUntilDone(navigator, false);
    navigator.completeOpening();
    ASSERT_EQ(navigator.levels().size(), 2u);
    ASSERT_EQ(navigator.dockHeight(), 0.92f);

    navigator.startGoingHome(12);
    EXPECT_TRUE(navigator.underWay(Transition::GoingHome));
    // The start rotation on two rows: five folds leave 0.4 of a step, the offset back by five
    // and the row bit flipped five times.
    const RingPosition home = navigator.next();
    EXPECT_NEAR(home.rotation, 0.4 * kTurn / 8, 1e-5);
    EXPECT_EQ(home.offset, 7);
    EXPECT_EQ(home.rowBit, 0);

    const int frames = framesUntilDone(navigator, false);
    EXPECT_GE(frames, 60);  // a second, whatever the sum of the frames rounds to
    EXPECT_LE(frames, 61);
    EXPECT_NEAR(navigator.dockHeight(), 0.0f, 1e-6);
    EXPECT_NEAR(navigator.faceExtraAlpha(), 0.0f, 1e-6);
    navigator.completeGoingHome();
    EXPECT_TRUE(navigator.idle());
    EXPECT_TRUE(navigator.levels().empty());
    EXPECT_EQ(navigator.openingSlot(), RingNavigator::kNoSlot);
    expectSame(navigator.current(), home);
}

TEST(RingNavigator, TransitionStartedDuringAnotherTakesItsTurnInOrder) {
    RingNavigator navigator = restingAt(0.5f, 0, 6, true);
    navigator.startOpening(7, kDoubleRow, 4);
    framesUntilDone(navigator, true);
    navigator.completeOpening();
    navigator.startClosing(kDoubleRow);
    for (int frame = 0; frame < 30; ++frame) navigator.advance(kFrame, kFrame, true);

    navigator.startOpening(2, kDoubleRow, 4);  // goes first; the closing waits
    ASSERT_EQ(navigator.advancing(), Transition::Opening);
    EXPECT_EQ(framesUntilDone(navigator, true), 61);
    navigator.completeOpening();
    ASSERT_EQ(navigator.advancing(), Transition::Closing);
    navigator.startGoingHome(8);  // waits for the closing
    ASSERT_EQ(navigator.advancing(), Transition::Closing);
    EXPECT_EQ(framesUntilDone(navigator, true), 31);  // the rest of its 1.01 s
    navigator.completeClosing();
    ASSERT_EQ(navigator.advancing(), Transition::GoingHome);
    navigator.startOpening(2, kDoubleRow, 4);  // goes before the going home
    ASSERT_EQ(navigator.advancing(), Transition::Opening);
    EXPECT_EQ(framesUntilDone(navigator, true), 61);
    navigator.completeOpening();
    EXPECT_EQ(navigator.advancing(), Transition::GoingHome);
    EXPECT_GE(framesUntilDone(navigator, true), 60);  // it had not moved meanwhile
}

TEST(RingNavigator, EveryClosingRunsItsFullTime) {
    RingNavigator navigator = restingAt(0.5f, 0, 6, true);
    for (int level = 0; level < 2; ++level) {
        navigator.startOpening(6, kDoubleRow, 4);
        framesUntilDone(navigator, false);
        navigator.completeOpening();
    }
    for (int level = 0; level < 2; ++level) {
        navigator.startClosing(kSingleRow);
        EXPECT_EQ(framesUntilDone(navigator, false), 61) << level;
        navigator.completeClosing();
    }
    EXPECT_FALSE(navigator.canClose());
}

TEST(RingNavigator, ShiftingOneSlotMovesEveryItemAlongAsAWholeStepFolds) {
    for (RingShape shape : {kSingleRow, kDoubleRow}) {
        for (int direction : {1, -1}) {
            RingNavigator shifted = restingAt(0.3f, 2, 5, shape.doubleRow);
            RingNavigator turned = shifted;
            const RingPosition before = shifted.current();
            shifted.shiftOneSlot(direction, 5, shape.doubleRow);
            turned.turn(float(direction * shape.step()));
            turned.fold(5, shape.doubleRow);
            EXPECT_EQ(shifted.current().offset, turned.current().offset);
            EXPECT_EQ(shifted.current().rowBit, turned.current().rowBit);
            EXPECT_EQ(shifted.current().rotation, before.rotation);
            // Slot j shows what its neighbour behind showed.
            for (int j = 0; j < shape.slotCount(); ++j) {
                const int from = j - direction;
                if (from < 0 || from >= shape.slotCount()) continue;
                EXPECT_EQ(shifted.current().itemIn(j, 5), before.itemIn(from, 5)) << j;
            }
        }
    }
    RingNavigator empty = restingAt(0.3f, 0, 5, true);
    const RingPosition before = empty.current();
    empty.shiftOneSlot(1, 0, true);  // a level without items has nothing to move
    expectSame(empty.current(), before);
}

TEST(RingNavigator, ResetRestsAtTheRootAndKeepsTheNextRing) {
    RingNavigator navigator = restingAt(0.5f, 2, 9, true);
    navigator.startOpening(3, kDoubleRow, 6);
    for (int frame = 0; frame < 20; ++frame) navigator.advance(kFrame, kFrame, true);
    const RingPosition next = navigator.next();
    navigator.reset();
    EXPECT_TRUE(navigator.idle());
    EXPECT_EQ(navigator.openingSlot(), RingNavigator::kNoSlot);
    expectSame(navigator.current(), {kRootRingRotation, 0, 1});
    expectSame(navigator.next(), next);
    EXPECT_EQ(navigator.dockHeight(), 0.0f);
    EXPECT_EQ(navigator.faceExtraAlpha(), 0.0f);
    for (float angle : navigator.destExtraAngles()) EXPECT_EQ(angle, 0.0f);
    // An opening afterwards runs its full time again.
    navigator.startOpening(3, kDoubleRow, 6);
    EXPECT_EQ(framesUntilDone(navigator, true), 61);
}

// A level placed with its first item in front shows that item on the slot that faces the
// viewer, and the fold leaves it there; turning one slot either way moves the front on by one.
TEST(RingNavigator, FirstItemInFrontStaysThereAndOneSlotTurnsMoveTheFront) {
    for (const RingShape shape : {kSingleRow, kDoubleRow}) {
        for (const int itemCount : {1, 3, 5, 8, 13}) {
            SCOPED_TRACE(testing::Message() << shape.slotCount() << " slots, " << itemCount);
            RingNavigator navigator;
            navigator.place(ringWithFirstItemInFront(shape, itemCount));
            const RingPosition placed = navigator.current();
            navigator.fold(itemCount, shape.doubleRow);
            expectSame(navigator.current(), placed);
            const int front = navigator.frontSlot(shape);
            EXPECT_EQ(front, shape.doubleRow ? 6 : 4);
            // Towards the camera from the ring's centre at (0.85, -1.3).
            EXPECT_NEAR(inOneTurn(ringAngle(placed, front, shape)), 4.1333, 1e-3);
            EXPECT_EQ(placed.itemIn(front, size_t(itemCount)), 0u);
            navigator.shiftOneSlot(1, itemCount, shape.doubleRow);
            EXPECT_EQ(navigator.current().itemIn(front, size_t(itemCount)),
                      size_t(itemCount - 1) % size_t(itemCount))
                << "turning forward brings the previous item to the front";
        }
    }
}
