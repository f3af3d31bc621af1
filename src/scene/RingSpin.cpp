/*
 * Slows a spin by a fixed amount per call and folds ring and dock rotations back into one step,
 * moving the item offset to match.
 */
#include "scene/RingSpin.h"

namespace lumora {

void applySpinFriction(float& velocity) {
    if (velocity > 0) {
        velocity -= kSpinFriction;
        if (velocity < 0) velocity = 0;
    } else {
        // A velocity of 0 lands here too and is clamped straight back to 0.
        velocity += kSpinFriction;
        if (velocity > 0) velocity = 0;
    }
}

void wrapRing(RingPosition& ring, int itemCount, bool doubleRow) {
    if (itemCount <= 0) return;
    const float step = doubleRow ? kDoubleRowStep : kSingleRowStep;
    while (ring.rotation > step) {
        ring.rotation -= step;
        if (doubleRow) ring.bit ^= 1;
        // Adding itemCount first keeps the remainder non-negative: offset 0 of 5 items becomes 4.
        ring.offset = (ring.offset + itemCount - 1) % itemCount;
    }
    while (ring.rotation < 0) {
        ring.rotation += step;
        if (doubleRow) ring.bit ^= 1;
        ring.offset = (ring.offset + 1) % itemCount;
    }
}

void wrapDock(float& rotation, int& offset, int itemCount) {
    if (itemCount <= 0) return;
    // Strictly greater, so a rotation of exactly one step stays.
    while (double(rotation) > kDockStep) {
        rotation = float(double(rotation) - kDockStep);
        offset = (offset + itemCount - 1) % itemCount;
    }
    while (rotation < 0) {
        rotation = float(double(rotation) + kDockStep);
        offset = (offset + 1) % itemCount;
    }
}

}  // namespace lumora
