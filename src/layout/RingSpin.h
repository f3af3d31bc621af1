#pragma once
// The spin of the ring and the dock: friction per frame and folding the rotation back below
// one slot step, which moves the item in slot 0.
#include <array>
#include <cstddef>

#include "layout/Turns.h"

namespace lumora {

inline constexpr float kSpinFriction = 0.004f;  // per frame, not per second
inline constexpr float kDoubleRowStep = turns::kEighthTurnF;
inline constexpr float kSingleRowStep = turns::kSixthTurnF;
inline constexpr double kDockStep = turns::kDockSlotStep;

// Moves the velocity towards zero by the friction, never past zero.
void applySpinFriction(float& velocity);

// Where a ring stands: slot j shows item (j + offset) modulo the item count, so a level with
// fewer items than slots shows some twice.
struct RingPosition {
    float rotation;
    int offset;  // item in slot 0
    int rowBit;  // which slots are the upper row in the double-row layout
    // The index of the item that slot j shows; itemCount must not be 0.
    size_t itemIn(int slot, size_t itemCount) const { return size_t(slot + offset) % itemCount; }
};

// Folds the rotation into [0, step] (a rotation exactly at the step stays); each fold moves
// the offset by one and, in the double-row layout, flips the row bit. Nothing happens for an
// empty ring.
void wrapRing(RingPosition& ring, int itemCount, bool doubleRow);
// The dock's fold, computed in double precision with a sixth of a turn.
void wrapDock(float& rotation, int& offset, int itemCount);

// The angle at which the way back shows a parent's item k (1 to slotCount - 1).
double wayBackAngle(int k, int slotCount);

// The extra angles that turn every slot but the opening one to its place in the way back:
// slot (openingSlot + k) mod slotCount gets (wayBackAngle(k) - its ring angle + a full turn)
// modulo a full turn. The opening slot and slots past slotCount stay 0.
std::array<float, 8> wayBackExtraAngles(int openingSlot, int slotCount, float rotation,
                                        double step);

}  // namespace lumora
