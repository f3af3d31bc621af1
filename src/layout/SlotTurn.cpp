/*
 * Hands out a turn frame by frame as differences along a cubic ease-out.
 */
#include "layout/SlotTurn.h"

#include <algorithm>

namespace lumora {

void SlotTurn::add(int slots, float step) {
    // Only what is not yet handed out carries over: 0.6 of 1.0 done plus a new 1.0 gives 1.4 over
    // a fresh kSeconds.
    total_ = total_ - handed_ + float(slots) * step;
    handed_ = 0;
    elapsed_ = 0;
    active_ = true;
}

float SlotTurn::advance(float dt) {
    if (!active_) return 0;
    elapsed_ += dt;
    const float p = std::min(1.0f, elapsed_ / kSeconds);
    const float eased = 1 - (1 - p) * (1 - p) * (1 - p);
    const float target = p >= 1 ? total_ : total_ * eased;
    const float part = target - handed_;
    handed_ = target;
    if (p >= 1) *this = SlotTurn{};
    return part;
}

}  // namespace lumora
