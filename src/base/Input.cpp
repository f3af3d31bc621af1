/*
 * Turns pointer, key and wheel events into calls on whichever receivers are set. A pointer is
 * tracked from pointerDown() to pointerUp(); the first to move past the threshold owns the pan,
 * has its touch cancelled and from then on feeds the one recogniser, which the receiver gets by
 * reference. While a pan is owned, moves of other pointers only update their own records, and
 * those pointers still end as touches. Moves and releases of a pointer with no record are ignored.
 */
#include "base/Input.h"

#include <cctype>
#include <cmath>

namespace lumora {
namespace {

constexpr double kVelocityWindow = 0.1;  // seconds of movement that the velocity averages

Point minus(Point a, Point b) {
    return {a.x - b.x, a.y - b.y};
}
float length(Point p) {
    return std::sqrt(p.x * p.x + p.y * p.y);
}

}  // namespace

void PanGestureRecognizer::update(GestureState state, Point translationDelta, Point velocity,
                                  Point location) {
    // The delta is added to the translation, so a setTranslation() by the receiver between calls
    // becomes the new base: after a reset to zero, a move of 3 points reports 3.
    state_ = state;
    translation_.x += translationDelta.x;
    translation_.y += translationDelta.y;
    velocity_ = velocity;
    location_ = location;
}

void InputMapper::pointerDown(long id, Point windowPoint, double time) {
    Point view = viewPointFromWindowPoint(windowPoint);
    Tracked tracked;
    tracked.touch = {id, view, view, time};
    tracked.startView = view;
    tracked.samples.push_back({time, view});
    touches_[id] = tracked;
    if (touchReceiver_) touchReceiver_->touchesBegan({tracked.touch});
}

void InputMapper::beginPan(Tracked& tracked, long id) {
    panOwner_ = id;
    pan_ = PanGestureRecognizer();
    // Counting from the start point makes the first delta include the threshold distance: a first
    // move of 12 points begins the pan with a translation of 12.
    panLastView_ = tracked.startView;
    if (touchReceiver_) touchReceiver_->touchesCancelled({tracked.touch});
}

void InputMapper::pointerMove(long id, Point windowPoint, double time) {
    auto found = touches_.find(id);
    if (found == touches_.end()) return;
    Tracked& tracked = found->second;
    Point view = viewPointFromWindowPoint(windowPoint);
    tracked.touch.previousLocation = tracked.touch.location;
    tracked.touch.location = view;
    tracked.touch.timestamp = time;
    tracked.samples.push_back({time, view});
    // Two samples stay however old they are, because velocityOf() needs a distance. Samples at
    // 0.00, 0.05 and 0.12 s lose the first and leave 0.07 s to average over.
    while (tracked.samples.size() > 2 && time - tracked.samples.front().first > kVelocityWindow) {
        tracked.samples.pop_front();
    }
    GestureState state = GestureState::Changed;
    // An owner below 0 stands for no pan, so pointer ids must not be negative.
    if (panOwner_ < 0) {
        if (length(minus(view, tracked.startView)) <= kPanThresholdPoints) return;
        beginPan(tracked, id);
        state = GestureState::Began;
    } else if (panOwner_ != id) {
        return;
    }
    Point delta = minus(view, panLastView_);
    panLastView_ = view;
    pan_.update(state, delta, velocityOf(tracked), view);
    if (touchReceiver_) touchReceiver_->handlePan(pan_);
}

void InputMapper::pointerUp(long id, Point windowPoint, double time) {
    auto found = touches_.find(id);
    if (found == touches_.end()) return;
    // A copy, since erasing the record would leave a reference to it dangling.
    Tracked tracked = found->second;
    touches_.erase(found);
    Point view = viewPointFromWindowPoint(windowPoint);
    tracked.touch.previousLocation = tracked.touch.location;
    tracked.touch.location = view;
    tracked.touch.timestamp = time;
    if (panOwner_ == id) {
        Point delta = minus(view, panLastView_);
        // A finger lifted where it last moved keeps the velocity of that movement, unless it
        // rested there longer than the velocity window (then the fling has stopped).
        const auto& last = tracked.samples.back();
        if (!(last.second == view && time - last.first <= kVelocityWindow)) {
            // The added sample brings the speed down after a rest: last moved at 1.00 s and lifted
            // in the same place at 1.30 s, only those two samples remain, and their distance is
            // zero.
            tracked.samples.push_back({time, view});
            while (tracked.samples.size() > 2 &&
                   time - tracked.samples.front().first > kVelocityWindow) {
                tracked.samples.pop_front();
            }
        }
        pan_.update(GestureState::Ended, delta, velocityOf(tracked), view);
        panOwner_ = -1;
        if (touchReceiver_) touchReceiver_->handlePan(pan_);
        return;
    }
    if (touchReceiver_) touchReceiver_->touchesEnded({tracked.touch});
}

Point InputMapper::velocityOf(const Tracked& tracked) const {
    const auto& first = tracked.samples.front();
    const auto& last = tracked.samples.back();
    double elapsed = last.first - first.first;
    // A lone sample, or samples that share one time, would divide by zero; the velocity last
    // reported is used instead, which is zero in a pan just begun.
    if (elapsed <= 0) return pan_.velocityInView();
    Point moved = minus(last.second, first.second);
    return {static_cast<float>(moved.x / elapsed), static_cast<float>(moved.y / elapsed)};
}

void InputMapper::homeButton(double time) {
    bool isDouble = time - lastHomePress_ <= kDoublePressInterval;
    // A double press is forgotten at once, so a third quick press counts as a new single one:
    // presses at 1.0, 1.2 and 1.4 s report single, double, single.
    lastHomePress_ = isDouble ? -1e9 : time;
    if (!homeReceiver_) return;
    if (isDouble) {
        homeReceiver_->homeButtonDoublePressed();
    } else {
        homeReceiver_->homeButtonPressed();
    }
}

void InputMapper::typeText(const std::string& text) {
    if (!textReceiver_) return;
    // One insert per character, as a keyboard types; UTF-8 sequences stay whole.
    for (size_t i = 0; i < text.size();) {
        size_t length = 1;
        while (i + length < text.size() && (text[i + length] & 0xC0) == 0x80) ++length;
        std::string one = text.substr(i, length);
        i += length;
        // Asked again for each character, so a receiver that drops its request during insertText()
        // gets only the first letter as a capital.
        if (textReceiver_->shiftRequested() && std::islower(static_cast<unsigned char>(one[0]))) {
            one[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(one[0])));
        }
        textReceiver_->insertText(one);
    }
}

void InputMapper::returnKey() {
    if (textReceiver_) textReceiver_->insertText("\n");
}

void InputMapper::backspaceKey() {
    if (textReceiver_) textReceiver_->deleteBackward();
}

void InputMapper::key(Key key, double time) {
    if (keyReceiver_ && keyReceiver_->keyPressed(key)) return;
    if (key == Key::Escape) homeButton(time);
    if (key == Key::Return) returnKey();
    if (key == Key::Backspace) backspaceKey();
}

void InputMapper::wheel(Point windowPoint, float notches) {
    wheelRemainder_ += notches;
    // trunc() rounds towards zero, so both directions act alike: three turns of 0.4 add up to 0.4,
    // 0.8 and 1.2, and the third hands on 1 and keeps 0.2.
    const float whole = std::trunc(wheelRemainder_);
    if (whole == 0) return;
    wheelRemainder_ -= whole;
    if (keyReceiver_) keyReceiver_->wheelTurned(viewPointFromWindowPoint(windowPoint), whole);
}

}  // namespace lumora
