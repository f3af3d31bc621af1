/*
 * Advances the parameters shared by the ring's items while a node opens, closes or the scene goes
 * home. The functions work only on the struct passed in: rest or a start function sets the state,
 * setBigIconDestRotate sets the turn, and one advance function runs per frame. openingLimits
 * supplies both the end values and the speeds, so opening and closing take one second whatever the
 * layout.
 */
#include "layout/NodeOpenAnimation.h"

#include <algorithm>
#include <cmath>

namespace lumora {
namespace {

// Moves value toward limit by step (a non-negative amount) and stops there.
float rise(float value, float step, float limit) {
    return std::min(value + step, limit);
}
float fall(float value, float step, float limit) {
    return std::max(value - step, limit);
}

// The turn moves toward `target` at |dest| per second and never passes it; dest may be
// negative, so the clamp is on whichever side the target lies.
float turnToward(float value, float target, float rate, float dt) {
    if (target >= value) return std::min(value + rate * dt, target);
    return std::max(value - rate * dt, target);
}

}  // namespace

void NodeOpenAnimation::rest(NodeOpenParameters& p) {
    p.rowDrop = p.radialShift = p.shrink = p.sink = 0;
    p.bigIconGrowth = p.bigIconRise = p.bigIconSlide = p.fade = 0;
    p.blue = 1;
}

// The values make different rows meet at the same places. An opening node ends at radius 0.41 and
// height 0.265; from a single row that is -0.24 - 0.15 + 0.7 - 0.15 x 0.3. The shrinking items end
// at height -0.55, here -0.24 - 0.265 - 0.15 + 0.15 x 0.7. RingPlacement::place has these results
// as constants for ExpandedNode and PreviousNode, so a change here needs one there.
NodeOpenParameters NodeOpenAnimation::openingLimits(const NodeOpenLayout& layout) {
    // Double rows below the root stand 0.25 higher than at the root (upper row 0.11 against
    // -0.14), so their items sink further and the node rises less.
    const float q = layout.atRoot ? 0.0f : 0.25f;
    const bool single = layout.singleRow;
    NodeOpenParameters limits;
    limits.rowDrop = single ? 0.15f : 0.25f;
    limits.radialShift = single ? 0.03f : 0.14f;
    limits.shrink = 0.7f;
    limits.sink = single ? 0.265f : 0.265f + q;
    limits.bigIconGrowth = 0.3f;
    limits.bigIconRise = single ? 0.7f : 0.7f - q;
    limits.bigIconSlide = layout.openingDoubleRowed ? 0.85f : 0.25f;
    limits.fade = 1;
    limits.blue = 0.5f;
    return limits;
}

void NodeOpenAnimation::startClosing(NodeOpenParameters& p, const NodeOpenLayout& layout) {
    const NodeOpenParameters limits = openingLimits(layout);
    // Copied field by field, because assigning the whole struct would reset the turn and the red
    // to their defaults.
    p.rowDrop = limits.rowDrop;
    p.radialShift = limits.radialShift;
    p.shrink = limits.shrink;
    p.sink = limits.sink;
    p.bigIconGrowth = limits.bigIconGrowth;
    p.bigIconRise = limits.bigIconRise;
    p.bigIconSlide = limits.bigIconSlide;
    p.fade = limits.fade;
    p.blue = limits.blue;
}

void NodeOpenAnimation::startGoingHome(NodeOpenParameters& p, bool singleRow) {
    // rest comes first, since it would clear the three values set below. advanceGoingHome then
    // changes only the fade, so the node stays raised and aside.
    rest(p);
    p.bigIconGrowth = 0.3f;
    p.bigIconRise = 0.7f;
    p.bigIconSlide = singleRow ? 0.25f : 0.85f;
}

void NodeOpenAnimation::setBigIconDestRotate(NodeOpenParameters& p, float rotate, bool opening) {
    p.bigIconDestRotate = rotate;
    p.bigIconRotate = opening ? 0 : rotate;
}

void NodeOpenAnimation::advanceOpening(NodeOpenParameters& p, float dt,
                                       const NodeOpenLayout& layout) {
    const NodeOpenParameters r = openingLimits(layout);
    p.rowDrop = rise(p.rowDrop, r.rowDrop * dt, r.rowDrop);
    p.radialShift = rise(p.radialShift, r.radialShift * dt, r.radialShift);
    p.shrink = rise(p.shrink, r.shrink * dt, r.shrink);
    p.sink = rise(p.sink, r.sink * dt, r.sink);
    p.bigIconGrowth = rise(p.bigIconGrowth, r.bigIconGrowth * dt, r.bigIconGrowth);
    p.bigIconRise = rise(p.bigIconRise, r.bigIconRise * dt, r.bigIconRise);
    p.bigIconSlide = rise(p.bigIconSlide, r.bigIconSlide * dt, r.bigIconSlide);
    p.fade = rise(p.fade, dt, 1);
    p.blue = fall(p.blue, 0.5f * dt, 0.5f);
    // The rate is the size of the whole turn, so it too takes one second: with a total of -1.2, a
    // frame of 0.25 s goes from 0 to -0.3.
    p.bigIconRotate =
        turnToward(p.bigIconRotate, p.bigIconDestRotate, std::abs(p.bigIconDestRotate), dt);
}

void NodeOpenAnimation::advanceClosing(NodeOpenParameters& p, float dt,
                                       const NodeOpenLayout& layout) {
    // The layout must be the one startClosing used; other limits give other rates, and the
    // parameters would no longer reach rest together.
    const NodeOpenParameters r = openingLimits(layout);
    p.rowDrop = fall(p.rowDrop, r.rowDrop * dt, 0);
    p.radialShift = fall(p.radialShift, r.radialShift * dt, 0);
    p.shrink = fall(p.shrink, r.shrink * dt, 0);
    p.sink = fall(p.sink, r.sink * dt, 0);
    p.bigIconGrowth = fall(p.bigIconGrowth, r.bigIconGrowth * dt, 0);
    // 0.7 a second in a single row or at the root, 0.45 otherwise: the opening's own rate.
    p.bigIconRise = fall(p.bigIconRise, r.bigIconRise * dt, 0);
    p.bigIconSlide = fall(p.bigIconSlide, r.bigIconSlide * dt, 0);
    p.fade = fall(p.fade, dt, 0);
    p.blue = rise(p.blue, 0.5f * dt, 1);
    p.bigIconRotate = turnToward(p.bigIconRotate, 0, std::abs(p.bigIconDestRotate), dt);
}

void NodeOpenAnimation::advanceGoingHome(NodeOpenParameters& p, float dt) {
    p.fade = rise(p.fade, dt, 1);
}

}  // namespace lumora
