/*
 * Slows a spin, folds a rotation into one slot step by moving the items along the slots, and
 * computes the turns to the way back. Both folds add itemCount - 1 to step an offset back, so an
 * offset that starts at 0 or more never goes negative.
 */
#include "layout/RingSpin.h"

#include <cmath>

namespace lumora {

void applySpinFriction(float& velocity) {
    if (velocity > 0) {
        velocity -= kSpinFriction;
        if (velocity < 0) velocity = 0;
    } else {
        velocity += kSpinFriction;
        if (velocity > 0) velocity = 0;
    }
}

void wrapRing(RingPosition& ring, int itemCount, bool doubleRow) {
    if (itemCount <= 0) return;
    const float step = doubleRow ? kDoubleRowStep : kSingleRowStep;
    while (ring.rotation > step) {
        ring.rotation -= step;
        if (doubleRow) ring.rowBit ^= 1;
        ring.offset = (ring.offset + itemCount - 1) % itemCount;
    }
    while (ring.rotation < 0) {
        ring.rotation += step;
        if (doubleRow) ring.rowBit ^= 1;
        ring.offset = (ring.offset + 1) % itemCount;
    }
}

void wrapDock(float& rotation, int& offset, int itemCount) {
    if (itemCount <= 0) return;
    while (double(rotation) > kDockStep) {
        rotation = float(double(rotation) - kDockStep);
        offset = (offset + itemCount - 1) % itemCount;
    }
    while (rotation < 0) {
        rotation = float(double(rotation) + kDockStep);
        offset = (offset + 1) % itemCount;
    }
}

double wayBackAngle(int k, int slotCount) {
    // The last item stands at 4.5 and each earlier one 0.35 before it: of 6 slots, k = 1 gets 3.1.
    return 4.5 - 0.35 * (slotCount - 1 - k);
}

std::array<float, 8> wayBackExtraAngles(int openingSlot, int slotCount, float rotation,
                                        double step) {
    using turns::kEighthTurn;
    using turns::kFullTurn;
    std::array<float, 8> extra{};
    for (int k = 1; k < slotCount; ++k) {
        const int j = (openingSlot + k) % slotCount;
        const double ringAngle = rotation + j * step - kEighthTurn;
        // The added full turn keeps fmod's argument positive for a folded rotation: with opening
        // slot 4 of 6 and rotation 0.73, slot 5 gets 3.1 - 5.18 + 6.28 = 4.20.
        extra[size_t(j)] =
            std::fmod(float(wayBackAngle(k, slotCount) - ringAngle + kFullTurn), float(kFullTurn));
    }
    return extra;
}

}  // namespace lumora
