/*
 * Holds the ring shown and the ring coming in, and moves between them through start, advance and
 * complete calls. A start sets a flag and the targets; advance runs one frame of the first flagged
 * transition, and its true answer leaves the flag set until the caller makes the matching complete
 * call. Opening and closing share the slot and the extra angles. An opening swaps rings at its
 * end, a closing already at its start.
 */
#include "layout/RingNavigator.h"

#include <algorithm>
#include <cmath>

namespace lumora {
namespace {

constexpr float kDockSink = RingNavigator::kSunkDockHeight;  // per second, and the lowest
constexpr float kFaceExtraAlpha = 0.4f;                      // per second, and the face's brightest
// The same rates as going home computes them.
constexpr double kPreciseDockSink = 0.92;
constexpr double kPreciseFaceExtraAlpha = 0.4;
// At their rates the angles, the dock and the face reach their ends within one second; the clamps
// hold them there for the rest.
constexpr float kOpenCloseSeconds = 1.01f;
constexpr double kGoingHomeSeconds = 1;

// Moves value by delta and clamps it into [0, limit].
void approach(float& value, float delta, float limit) {
    value += delta;
    if (delta > 0 && value >= limit) value = limit;
    if (delta < 0 && value <= 0) value = 0;
}

// Down towards 0 in double precision, as going home computes.
float sinkTowardsZero(float value, double delta) {
    return float(std::max(0.0, double(value) - delta));
}

}  // namespace

void RingNavigator::reset() {
    current_ = {kRootRingRotation, 0, 1};
    levels_.clear();
    underWay_.fill(false);
    settle();
    // settle() zeroes only the opening's clock.
    closingElapsed_ = 0;
    goingHomeElapsed_ = 0;
    dockHeight_ = 0;
    faceExtraAlpha_ = 0;
}

void RingNavigator::shiftOneSlot(int direction, int itemCount, bool doubleRow) {
    if (itemCount <= 0 || direction == 0) return;
    // Adding itemCount - 1 steps back by one without a negative remainder: with 12 items, offset 0
    // becomes 11.
    const int step = direction > 0 ? itemCount - 1 : 1;
    current_.offset = (current_.offset + step) % itemCount;
    if (doubleRow) current_.rowBit ^= 1;
}

namespace {

// The angle of a slot from the viewer's direction, within half a turn either way.
double offFront(double slotAngle) {
    // fmod keeps the sign of its first argument and stays under a full turn in size, so one
    // correction is enough: -4.0 becomes 2.28.
    double off = std::fmod(slotAngle - kViewerAngle, turns::kFullTurn);
    if (off > turns::kFullTurn / 2) off -= turns::kFullTurn;
    if (off < -turns::kFullTurn / 2) off += turns::kFullTurn;
    return std::abs(off);
}

}  // namespace

int RingNavigator::frontSlot(RingShape shape) const {
    int best = 0;
    double bestOff = turns::kFullTurn;
    for (int j = 0; j < shape.slotCount(); ++j) {
        const double off = offFront(j * shape.step() + current_.rotation - turns::kEighthTurn);
        if (off < bestOff) {
            best = j;
            bestOff = off;
        }
    }
    return best;
}

int RingNavigator::frontNeighbourSlot(RingShape shape) const {
    const int n = shape.slotCount();
    const int front = frontSlot(shape);
    const int before = (front + n - 1) % n;
    const int after = (front + 1) % n;
    auto off = [&](int j) {
        return offFront(j * shape.step() + current_.rotation - turns::kEighthTurn);
    };
    return off(before) < off(after) ? before : after;
}

RingPosition ringWithFirstItemInFront(RingShape shape, int itemCount) {
    const double along = kViewerAngle + turns::kEighthTurn;
    // On two rows 4.92 / 0.785 gives slot 6 and a rotation of 0.21. With 5 items the offset is
    // then 4, and slot 6 shows item (6 + 4) % 5 = 0.
    const int slot = int(along / shape.step());
    const double rotation = along - slot * shape.step();
    const int offset = itemCount > 0 ? (itemCount - slot % itemCount) % itemCount : 0;
    return {float(rotation), offset, 1};
}

std::optional<Transition> RingNavigator::advancing() const {
    for (Transition t : {Transition::Opening, Transition::Closing, Transition::GoingHome}) {
        if (underWay(t)) return t;
    }
    return std::nullopt;
}

float RingNavigator::openingNodeTurn(RingShape current) const {
    using turns::kEighthTurn;
    // With the first item in front on one row, slot 4 stands at 4.13, so the turn is 4.71 - 4.13 =
    // 0.58. The result is not folded and may be negative.
    const double slotAngle = current_.rotation + openingSlot_ * current.step() - kEighthTurn;
    return float(turns::kThreeQuarterTurn - slotAngle);
}

void RingNavigator::setWayBackAngles(RingShape current, bool alsoCurrent) {
    destExtraAngles_ =
        wayBackExtraAngles(openingSlot_, current.slotCount(), current_.rotation, current.step());
    // A closing starts with the items already on the way back and lets them fall to 0; an opening
    // leaves them where they are and lets them rise.
    if (alsoCurrent) extraAngles_ = destExtraAngles_;
}

void RingNavigator::settle() {
    extraAngles_.fill(0);
    destExtraAngles_.fill(0);
    openingElapsed_ = 0;
    openingSlot_ = kNoSlot;
}

void RingNavigator::startOpening(int slot, RingShape current, int nextItemCount) {
    underWay_[index(Transition::Opening)] = true;
    openingSlot_ = slot;
    setWayBackAngles(current, false);
    // 1.42 pi holds four dock steps, which leaves 0.27 and, with 5 items, offset 1; wrapDock does
    // not touch the row bit.
    next_ = {kNextRingRotation, 0, 1};
    // Whatever its rows, the children's ring starts folded with the dock's step.
    wrapDock(next_.rotation, next_.offset, nextItemCount);
}

void RingNavigator::completeOpening() {
    underWay_[index(Transition::Opening)] = false;
    // Pushed before settle() forgets the slot and before current_ is overwritten; startClosing
    // needs both back.
    levels_.push({current_, openingSlot_});
    settle();
    current_ = next_;
}

void RingNavigator::startClosing(RingShape parent) {
    underWay_[index(Transition::Closing)] = true;
    // Copied out before the parent's ring replaces it. The restored ring and slot must both be in
    // place before the way-back angles are computed from them.
    next_ = current_;
    const NavigationLevel level = levels_.pop();
    current_ = level.ring;
    openingSlot_ = level.selectedSlot;
    closingElapsed_ = 0;
    setWayBackAngles(parent, true);
}

void RingNavigator::completeClosing() {
    underWay_[index(Transition::Closing)] = false;
    // current_ has been the parent's ring since startClosing, so no ring is swapped here.
    settle();
}

void RingNavigator::startGoingHome(int rootItemCount) {
    underWay_[index(Transition::GoingHome)] = true;
    goingHomeElapsed_ = 0;
    next_ = {kRootRingRotation, 0, 1};
    // 1.35 pi folds five times to 0.1 pi: the row bit goes from 1 to 0 and, with 12 items, the
    // offset from 0 to 7.
    wrapRing(next_, rootItemCount, true);
}

// Unlike an opening or closing, going home leaves the opening's elapsed time alone.
void RingNavigator::completeGoingHome() {
    underWay_[index(Transition::GoingHome)] = false;
    levels_.clear();
    extraAngles_.fill(0);
    destExtraAngles_.fill(0);
    openingSlot_ = kNoSlot;
    goingHomeElapsed_ = 0;
    current_ = next_;
}

bool RingNavigator::advance(float dt, double preciseDt, bool atRoot) {
    const std::optional<Transition> transition = advancing();
    if (!transition) return false;
    switch (*transition) {
        case Transition::Opening:
            return advanceOpening(dt, atRoot);
        case Transition::Closing:
            return advanceClosing(dt, atRoot);
        case Transition::GoingHome:
            return advanceGoingHome(preciseDt);
    }
    return false;
}

bool RingNavigator::advanceOpening(float dt, bool atRoot) {
    if (atRoot) {
        approach(dockHeight_, kDockSink * dt, kDockSink);
        approach(faceExtraAlpha_, kFaceExtraAlpha * dt, kFaceExtraAlpha);
    }
    for (size_t j = 0; j < extraAngles_.size(); ++j) {
        // Each angle covers its own full distance in one second, so near and far items arrive
        // together; the clamp relies on targets that are not negative.
        extraAngles_[j] = std::min(extraAngles_[j] + dt * destExtraAngles_[j], destExtraAngles_[j]);
    }
    openingElapsed_ += dt;
    return openingElapsed_ >= kOpenCloseSeconds;
}

bool RingNavigator::advanceClosing(float dt, bool atRoot) {
    if (atRoot) {
        approach(dockHeight_, -kDockSink * dt, kDockSink);
        approach(faceExtraAlpha_, -kFaceExtraAlpha * dt, kFaceExtraAlpha);
    }
    for (size_t j = 0; j < extraAngles_.size(); ++j) {
        extraAngles_[j] = std::max(0.0f, extraAngles_[j] - dt * destExtraAngles_[j]);
    }
    closingElapsed_ += dt;
    return closingElapsed_ >= kOpenCloseSeconds;
}

bool RingNavigator::advanceGoingHome(double dt) {
    dockHeight_ = sinkTowardsZero(dockHeight_, kPreciseDockSink * dt);
    faceExtraAlpha_ = sinkTowardsZero(faceExtraAlpha_, kPreciseFaceExtraAlpha * dt);
    goingHomeElapsed_ += dt;
    return goingHomeElapsed_ >= kGoingHomeSeconds;
}

}  // namespace lumora
