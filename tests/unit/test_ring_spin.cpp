#include <gtest/gtest.h>

#include <cmath>

#include "layout/RingSpin.h"

using namespace lumora;

TEST(RingSpin, FrictionStopsExactlyAtZeroFromEitherSide) {
    float velocity = 0.01f;
    const float expected[] = {0.006f, 0.002f, 0.0f, 0.0f};
    for (float value : expected) {
        applySpinFriction(velocity);
        EXPECT_NEAR(velocity, value, 1e-7);
    }
    EXPECT_EQ(velocity, 0.0f);
    velocity = -0.005f;
    applySpinFriction(velocity);
    EXPECT_NEAR(velocity, -0.001f, 1e-7);
    applySpinFriction(velocity);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(RingSpin, FirstUpdateFoldsTheStartRotationFiveSteps) {
    // The start rotation 1.35 pi on an 8-slot ring: five folds leave 0.4 of a step.
    RingPosition ring{4.2411466f, 0, 1};
    wrapRing(ring, 12, true);
    EXPECT_NEAR(ring.rotation, 0.4f * kDoubleRowStep, 1e-5);
    EXPECT_EQ(ring.offset, 7);  // back by five, modulo 12
    EXPECT_EQ(ring.rowBit, 0);  // flipped five times
}

TEST(RingSpin, WrapBoundariesAndEmptyRings) {
    struct Case {
        float rotation;
        int items;
        bool doubleRow;
        float rotationAfter;
        int offsetAfter;
        int bitAfter;
    };
    const Case cases[] = {
        {kDoubleRowStep, 4, true, kDoubleRowStep, 0, 1},  // exactly the step: no fold
        {0.0f, 4, true, 0.0f, 0, 1},                      // exactly zero: no fold
        {-0.1f, 4, true, kDoubleRowStep - 0.1f, 1, 0},    // below zero: forward one slot
        {kSingleRowStep + 0.2f, 3, false, 0.2f, 2, 1},    // single row keeps the bit
        {5.0f, 0, true, 5.0f, 0, 1},                      // an empty ring does not wrap
    };
    for (const Case& c : cases) {
        RingPosition ring{c.rotation, 0, 1};
        wrapRing(ring, c.items, c.doubleRow);
        EXPECT_NEAR(ring.rotation, c.rotationAfter, 1e-5) << c.rotation;
        EXPECT_EQ(ring.offset, c.offsetAfter) << c.rotation;
        EXPECT_EQ(ring.rowBit, c.bitAfter) << c.rotation;
    }
}

TEST(RingSpin, DockFoldsInDoublePrecision) {
    float rotation = 2.199113f;  // 0.7 pi: two sixths and 0.1 of a slot
    int offset = 0;
    wrapDock(rotation, offset, 8);
    EXPECT_NEAR(rotation, 0.1 * kDockStep, 1e-5);
    EXPECT_EQ(offset, 6);
    rotation = -0.5f;
    wrapDock(rotation, offset, 8);
    EXPECT_NEAR(rotation, kDockStep - 0.5, 1e-6);
    EXPECT_EQ(offset, 7);
}

TEST(RingSpin, OpeningSlotThreeOfSixTurnsTheOthersToTheWayBack) {
    const float rotation = 0.4f;
    const double step = kDockStep;
    const std::array<float, 8> extra = wayBackExtraAngles(3, 6, rotation, step);
    // Slots 4, 5, 0, 1, 2 (k = 1 to 5) end at the way-back angles 3.1, 3.45, 3.8, 4.15, 4.5.
    const int slots[] = {4, 5, 0, 1, 2};
    const double wayBack[] = {3.1, 3.45, 3.8, 4.15, 4.5};
    for (int k = 0; k < 5; ++k) {
        EXPECT_NEAR(wayBackAngle(k + 1, 6), wayBack[k], 1e-9);
        const double ringAngle = rotation + slots[k] * step - turns::kEighthTurn;
        const double end = std::fmod(ringAngle + extra[size_t(slots[k])], turns::kFullTurn);
        EXPECT_NEAR(end, wayBack[k], 1e-5) << "slot " << slots[k];
        EXPECT_GE(extra[size_t(slots[k])], 0.0f);
        EXPECT_LT(extra[size_t(slots[k])], float(turns::kFullTurn));
    }
    EXPECT_EQ(extra[3], 0.0f);  // the opening slot itself does not move
    EXPECT_EQ(extra[6], 0.0f);
    EXPECT_EQ(extra[7], 0.0f);
}
