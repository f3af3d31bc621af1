/*
 * Keeps the tab strip's order, touch state and animations. A touch or pan runs the hit test, which
 * notes the tab under the finger and whether its arrow is meant; the end of the touch then starts
 * an expansion, a contraction or a resort. The frame update steps each tab's motion and closes the
 * animation when the motions report their end. Until then animating_ holds off hit tests and
 * resorts, and a resort rotates allTabs_ only after its last slide has ended.
 */
#include "tabmodel/TabStripModel.h"

#include <algorithm>

#include "tabmodel/CalendarModel.h"

namespace lumora {
namespace {

// Hit bands in scene points; f = 22 points per place back.
constexpr float kPlaceShift = 22.0f;
// The arrow band is 21 points wide and places step by 22, so neighbouring bands never overlap: the
// front arrow ends at x = 189 and the next starts at 168 + 22 = 190.
constexpr float kArrowLeft = 168.0f, kArrowRight = 189.0f;
constexpr float kStripLeft = 37.0f, kStripRight = 188.0f;
constexpr float kBandTop = 170.0f, kArrowBottom = 269.0f, kStripBottom = 191.0f;
constexpr float kExpandedArrowLeft = 354.0f, kExpandedArrowRight = 375.0f;

bool within(float value, float low, float high) {
    return low <= value && value <= high;
}

}  // namespace

void TabStripModel::setTallScreen(bool tallScreen) {
    tallScreen_ = tallScreen;
    frontTabPosX_ = tallScreen ? -0.831f : -0.8f;
    frontTabPosY_ = -0.12f;
    longScreenTouchOffsetY_ = tallScreen ? -2.0f : 0.0f;
}

void TabStripModel::build(const TabOrder& order, const TabFactory& factory) {
    allTabs_.clear();
    for (size_t i = 0; i < order.size(); ++i) {
        if (!order[i]) continue;  // the place stays free
        // The offset follows the entry's place in the order, not the number of tabs built: with
        // the second entry empty, the third still stands at 0.5 * 2 = 1.0.
        const float offset = kPlaceStep * float(i);
        if (auto tab = factory(*order[i], offset, offset, 0.0f)) allTabs_.push_back(std::move(tab));
    }
    animating_ = resortingTabs_ = selectingArrow_ = frontTabExpanded_ = false;
    isTouchingTabRegion_ = false;
    numberOfTabsMoving_ = 0;
    touchedTabIndex_ = -1;
    resortTransparency_ = 1.0f;
}

void TabStripModel::updateAllTabsSinceLastUpdate(float dt) {
    for (const auto& tab : allTabs_) {
        const TabMotion::Ended ended = tab->motion().update(dt);
        if (ended.move) --numberOfTabsMoving_;
        if (ended.expansion) {
            frontTabExpanded_ = true;
            animating_ = false;
        }
        if (ended.contraction) {
            frontTabExpanded_ = false;
            animating_ = false;
        }
        tab->updateContents(dt);
    }
    // Comes after the loop because finishResort reorders allTabs_, which the loop iterates. The
    // transparency falls by the elapsed seconds, from 1 towards 0 over the one-second slide.
    if (!resortingTabs_) return;
    resortTransparency_ -= dt;
    if (numberOfTabsMoving_ <= 0) finishResort();
}

double TabStripModel::secondsUntilChange() const {
    if (animating_ || resortingTabs_ || numberOfTabsMoving_ > 0) return 0;
    double soonest = SceneDemand::kNever;
    for (const auto& tab : allTabs_) {
        const TabMotion& motion = tab->motion();
        if (motion.moving || motion.expanding || motion.contracting) return 0;
        soonest = std::min(soonest, tab->secondsUntilContentsChange());
    }
    return soonest;
}

void TabStripModel::finishResort() {
    resortingTabs_ = false;
    numberOfTabsMoving_ = 0;
    resortTransparency_ = 1.0f;
    animating_ = false;
    // An index outside the vector leaves the order alone. With index 2 touched, [A, B, C] becomes
    // [C, A, B], which matches the places startResort sent them to.
    if (touchedTabIndex_ < 0 || touchedTabIndex_ >= int(allTabs_.size())) return;
    auto touched = allTabs_.begin() + touchedTabIndex_;
    std::rotate(allTabs_.begin(), touched, touched + 1);
}

void TabStripModel::checkTouchingTab(float x, float y) {
    // While a resort runs, touchedTabIndex_ must keep its value because finishResort reads it, so
    // touches arriving meanwhile are turned away here.
    if (animating_ || CalendarModel::calendarIsTouchedToScroll()) return;
    selectingArrow_ = false;
    touchedTabIndex_ = -1;
    for (size_t i = 0; i < allTabs_.size(); ++i) hitTestTab(*allTabs_[i], int(i), x, y);
}

void TabStripModel::hitTestTab(StripTab& tab, int index, float x, float y) {
    TabMotion& motion = tab.motion();
    motion.highlighted = motion.arrowHighlighted = false;
    const float yo = longScreenTouchOffsetY_;
    // A wide front tab answers only at its arrow's new place; the tabs behind it cannot be hit.
    if (frontTabExpanded_) {
        if (index == 0 && within(x, kExpandedArrowLeft, kExpandedArrowRight) &&
            within(y, kBandTop + yo, kArrowBottom + yo)) {
            motion.highlighted = motion.arrowHighlighted = true;
            touchedTabIndex_ = 0;
            selectingArrow_ = true;
        }
        return;
    }
    const float f = kPlaceShift * float(index);
    if (!within(y, kBandTop - f + yo, kArrowBottom - f + yo)) return;
    // The arrow band is tested first because it shares x = 168 to 188 with the label strip along
    // the top, and a touch there on the front tab has to count as the arrow. On the other tabs
    // either band just picks the tab.
    if (within(x, kArrowLeft + f, kArrowRight + f)) {
        motion.highlighted = true;
        touchedTabIndex_ = index;
        if (index == 0) {
            motion.arrowHighlighted = true;
            selectingArrow_ = true;
        }
    } else if (within(x, kStripLeft + f, kStripRight + f) &&
               within(y, kBandTop - f + yo, kStripBottom - f + yo)) {
        motion.highlighted = true;
        touchedTabIndex_ = index;
    }
}

StripTab* TabStripModel::frontTabTakingTouches() const {
    StripTab* front = frontTab();
    return front && front->takesTouches() ? front : nullptr;
}

void TabStripModel::startedTouchingAtLocation(float x, float y) {
    checkTouchingTab(x, y);
    if (x < tabRegionEdge() || frontTabExpanded_) isTouchingTabRegion_ = true;
    if (StripTab* front = frontTabTakingTouches()) front->startedTouchingAtLocation(x, y);
}

void TabStripModel::pannedWithOffset(float offsetX, float offsetY, float x, float y) {
    if (isTouchingTabRegion_) {
        // Tested before the region is given up, so that the pan crossing the edge can still drop
        // the highlight: even at x = 280, the nearer edge, it is past the fifth tab's arrow, which
        // ends at 189 + 88 = 277.
        checkTouchingTab(x, y);
        if (x >= tabRegionEdge() && !frontTabExpanded_) isTouchingTabRegion_ = false;
    }
    if (StripTab* front = frontTabTakingTouches()) front->pannedWithOffset(offsetX, offsetY, x, y);
}

void TabStripModel::endedPanWithVel(float velocityX, float velocityY) {
    // startResort leaves allTabs_ in its old order, so the front tab told of the end below is
    // still the one from before the resort.
    endTouchOrPan();
    if (StripTab* front = frontTabTakingTouches()) front->endedPanWithVel(velocityX, velocityY);
}

void TabStripModel::endedTouch() {
    endTouchOrPan();
    if (StripTab* front = frontTabTakingTouches()) front->endedTouch();
}

// The body that a touch's end and a pan's end share: the arrow widens or narrows the front
// tab, a touched label strip starts a resort.
void TabStripModel::endTouchOrPan() {
    // The arrow is asked about first, since an arrow hit also sets touchedTabIndex_ to 0, which
    // alone would start a resort.
    if (!animating_ && selectingArrow_ && frontTab()) {
        toggleFrontTabExpansion();
    } else if (!animating_ && touchedTabIndex_ >= 0 && touchedTabIndex_ < int(allTabs_.size())) {
        startResort();
    }
    isTouchingTabRegion_ = false;
}

// The touched tab slides to the front place while every tab before it moves one place back.
void TabStripModel::startResort() {
    // Needs a valid touchedTabIndex_, which both callers check. With index 2 that tab goes to 0,
    // tab 0 to 0.5 and tab 1 to 1.0, three moves in all; tabs further back stay where they are.
    animating_ = true;
    resortingTabs_ = true;
    StripTab& touched = *allTabs_[size_t(touchedTabIndex_)];
    touched.motion().highlighted = false;
    touched.motion().moveTabToPosition(0, 0, 0);
    ++numberOfTabsMoving_;
    resortTransparency_ = 1.0f;
    for (int j = 0; j < touchedTabIndex_; ++j) {
        const float place = kPlaceStep * float(j + 1);
        allTabs_[size_t(j)]->motion().moveTabToPosition(place, place, 0);
        ++numberOfTabsMoving_;
    }
}

void TabStripModel::cancelTouch() {
    if (StripTab* front = frontTab()) front->cancelTouch();
}

// Unlike toggleFrontTabExpansion, this looks at neither animating_ nor frontTabExpanded_, so the
// caller carries that check.
void TabStripModel::contractFrontTab() {
    StripTab* front = frontTab();
    if (!front) return;
    animating_ = true;
    selectingArrow_ = false;
    front->motion().highlighted = front->motion().arrowHighlighted = false;
    contractTab(*front);
}

bool TabStripModel::toggleFrontTabExpansion() {
    StripTab* front = frontTab();
    if (animating_ || !front) return false;
    animating_ = true;
    selectingArrow_ = false;
    front->motion().highlighted = front->motion().arrowHighlighted = false;
    if (frontTabExpanded_) {
        contractTab(*front);
    } else {
        expandTab(*front);
    }
    return true;
}

bool TabStripModel::bringTabToFront(int index) {
    if (animating_ || frontTabExpanded_ || index <= 0 || index >= int(allTabs_.size())) {
        return false;
    }
    touchedTabIndex_ = index;
    startResort();
    return true;
}

void TabStripModel::expandTab(StripTab& tab) {
    tab.motion().expanding = true;
    if (scene_) scene_->lowerNodesAndIconsForTabExpand();
    tab.expansionStarted();
}

void TabStripModel::contractTab(StripTab& tab) {
    tab.motion().contracting = true;
    // The tab's own flag falls at once, while the strip's frontTabExpanded_ stays true until the
    // contraction has ended.
    tab.motion().expanded = false;
    if (scene_) scene_->raiseNodesAndIconsAfterTabExpand();
}

void TabStripModel::writeState(PlistDict& state) const {
    PlistArray tabs;
    for (const auto& tab : allTabs_) {
        const TabMotion& m = tab->motion();
        PlistDict entry;
        entry["kind"] = static_cast<int>(tab->kind());
        entry["label"] = std::string(tab->label());
        entry["x"] = double(m.x);
        entry["y"] = double(m.y);
        entry["z"] = double(m.z);
        entry["extraHorzExpansion"] = double(m.extraHorzExpansion);
        entry["expanded"] = m.expanded;
        entry["expanding"] = m.expanding;
        entry["contracting"] = m.contracting;
        entry["highlighted"] = m.highlighted;
        entry["arrowHighlighted"] = m.arrowHighlighted;
        // The contents write into the same dictionary, so this has to come before the entry is
        // moved into the array.
        tab->describeContents(entry);
        tabs.emplace_back(std::move(entry));
    }
    state["allTabs"] = std::move(tabs);
    state["animating"] = animating_;
    state["resortingTabs"] = resortingTabs_;
    state["frontTabExpanded"] = frontTabExpanded_;
    state["touchedTabIndex"] = touchedTabIndex_;
    state["resortTransparency"] = double(resortTransparency_);
}

}  // namespace lumora
