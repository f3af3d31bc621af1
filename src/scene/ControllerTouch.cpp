// Touch dispatch and selection: scene coordinates, the menu mode's touch slot, zones by scene
// state, the front-slot and dock hit tests, the way back, pans and flings, and the actions on
// touch end.
#include <algorithm>
#include <cmath>

#include "host/Host.h"
#include "items/DockItem.h"
#include "items/IconOrNode.h"
#include "layout/HitTest.h"
#include "layout/RingPlacement.h"
#include "layout/Turns.h"
#include "menus/QuestionMenu.h"
#include "overlays/InfoBar.h"
#include "overlays/StatusBarCover.h"
#include "scene/LumoraViewController.h"
#include "tabs/Tab.h"
#include "text/TextLabel.h"

namespace lumora {
namespace {

using turns::kDockSlotStep;
using turns::kEighthTurn;
using turns::kSixthTurn;  // the single-row ring's step as the ring draws it
constexpr double kMaximumFling = 0.35;
constexpr double kFlingDivisor = 14400;
constexpr float kPanScale = 120;  // points of pan per radian of turn

}  // namespace

using Controller = LumoraViewController;

Point LumoraViewController::scenePoint(Point view) const {
    return {view.y, float(environment_.viewWidth) - view.x};
}

float LumoraViewController::tallExtra() const {
    return isTallScreen() ? 88.0f : 0.0f;
}

void LumoraViewController::decidePanningZone(Point p, bool atRoot, bool doubleRow,
                                             bool ringAllowed) {
    const float extra = tallExtra();
    if (atRoot) {
        if (p.y <= 143 && p.x >= 280 + extra) {
            _panningMode = PanningMode::Dock;
            _dockOrbitVelocity = 0;
        } else if (ringAllowed && p.y > 143 && p.x >= 280 + extra) {
            _panningMode = PanningMode::Ring;
            _iconOrbitVelocity = 0;
        }
        return;
    }
    if (!ringAllowed) return;
    const bool inRows = doubleRow ? (65 <= p.y && p.y <= 265) : (167 <= p.y && p.y <= 275);
    if (inRows && p.x >= 300 + extra) {
        _panningMode = PanningMode::Ring;
        _iconOrbitVelocity = 0;
    }
}

// While an app is in front its card covers the scene: touches and pans reach nothing behind it.
bool LumoraViewController::appInFront() const {
    return environment_.host && !environment_.host->frontApplication().empty();
}

void LumoraViewController::touchesBegan(const std::vector<Touch>& touches) {
    keys_.focus.shown = false;  // a finger takes over from the keyboard
    if (appInFront() || questionTakesTouches(touches, true)) return;
    if (StatusBarCover::isDrivenInThisGeneration())
        StatusBarCover::sharedStatusBarCover().contract();
    for (const Touch& touch : touches) {
        if (const auto began = touchSlot().began) (this->*began)(scenePoint(touch.location));
    }
}

// With a tab expanded only the dock (at the root) or the way back take a touch, then the tab
// strip; otherwise the ring's tests come first. While something animates only the strip's
// refresh and the info bar run. The info bar takes the touch last, unless a menu fades out.
void LumoraViewController::sceneTouchBegan(Point screen) {
    if (!_tabExpanded && _animating) {
        if (fadeTestPasses())
            InfoBar::sharedInfoBar().startedTouchingAtLocation(screen.x, screen.y);
        Tab::lumoraReturnUpdate();
        return;
    }
    // The ring, the dock and the way back are tested where the camera puts them, before the
    // world's frame moved them on the screen.
    const glm::vec2 world = framing().toWorld({screen.x, screen.y});
    const Point p{world.x, world.y};
    const bool atRoot = _currentNode == "-";
    const bool doubleRow = isDoubleRow(_currentNode, _arrayOfCurrentNodesAndIcons.size());
    if (_tabExpanded) {
        if (!atRoot) {
            checkForSelectionOfPreviousNodes(p.x, p.y);
        } else {
            if (_dockOrbitVelocity == 0) checkForSelectedDockItem(p.x, p.y);
            decidePanningZone(p, true, doubleRow, false);
        }
    } else {
        if (_iconOrbitVelocity == 0) checkForSelectedIcon(p.x, p.y);
        if (atRoot && _dockOrbitVelocity == 0) checkForSelectedDockItem(p.x, p.y);
        if (!atRoot) checkForSelectionOfPreviousNodes(p.x, p.y);
        decidePanningZone(p, atRoot, doubleRow, true);
    }
    Tab::stripStartedTouchingAtLocation(screen.x, screen.y);
    Tab::lumoraReturnUpdate();
    if (fadeTestPasses()) InfoBar::sharedInfoBar().startedTouchingAtLocation(screen.x, screen.y);
}

// The front slots' touch squares are tried first, in their order; only a touch that none of
// them takes is tried on what the slots draw (body and name), so every tap on a square still
// selects the same slot. While the front tab is open its edge lies over the bodies, and the
// touch is the tab's.
void LumoraViewController::checkForSelectedIcon(float x, float y) {
    if (_arrayOfCurrentNodesAndIcons.empty()) return;
    const bool doubleRow = isDoubleRow(_currentNode, _arrayOfCurrentNodesAndIcons.size());
    const int front[3] = {doubleRow ? 7 : 5, doubleRow ? 6 : 4, doubleRow ? 5 : 3};
    const bool tabOpen = Tab::strip().frontTabExpanded();
    for (bool drawn : {false, true}) {
        if (drawn && tabOpen) return;
        for (int j : front) {
            if (_someIconSelected) return;
            if (!frontSlotContains(j, drawn, x, y)) continue;
            _iconSelected[size_t(j)] = true;
            _someIconSelected = true;
        }
    }
}

bool LumoraViewController::frontSlotContains(int j, bool drawn, float x, float y) const {
    const bool doubleRow = isDoubleRow(_currentNode, _arrayOfCurrentNodesAndIcons.size());
    const double step = doubleRow ? kEighthTurn : kSixthTurn;
    const RingPosition& ring = navigator_.current();
    const double angle = j * step + ring.rotation - kEighthTurn;
    const bool upper = (j + ring.rowBit) % 2 == 1;
    const RingRow row = ringRowFor(doubleRow, _currentNode == "-", upper);
    const auto& item =
        _arrayOfCurrentNodesAndIcons[ring.itemIn(j, _arrayOfCurrentNodesAndIcons.size())];
    if (item->type() == IconOrNode::Blank) return false;
    TouchQuad quad = ringTouchSquare(angle, row);
    if (drawn) {
        const TextLabel* label = item->textLabel();
        quad = ringDrawnQuad(
            angle, row,
            ringItemDrawnExtent(item->type() == IconOrNode::Node, label ? label->width() : 0,
                                label ? label->height() : 0));
    }
    return quadContainsScenePoint(quad, torusModelViewMatrix(), projectionMatrix_,
                                  float(environment_.viewWidth), float(environment_.viewHeight), x,
                                  y);
}

void LumoraViewController::checkForSelectedDockItem(float x, float y) {
    if (_arrayOfDockItems.empty()) return;
    const glm::mat4 model = torusModelViewMatrix();
    for (int j : {5, 4, 3}) {
        if (_someDockItemSelected) break;
        const double angle = j * kDockSlotStep + _dockOrbitRotation - kEighthTurn;
        const TouchQuad quad = dockTouchQuad(angle, navigator_.dockHeight());
        if (!quadContainsScenePoint(quad, model, projectionMatrix_, float(environment_.viewWidth),
                                    float(environment_.viewHeight), x, y)) {
            continue;
        }
        const auto& item =
            _arrayOfDockItems[size_t(j + _dockItemOffset) % _arrayOfDockItems.size()];
        if (item.dockItemNumber() == DockItem::kFillerNumber) continue;
        _dockItemSelected[size_t(j)] = true;
        _someDockItemSelected = true;
    }
}

void LumoraViewController::checkForSelectionOfPreviousNodes(float x, float y) {
    if (search_.active) return;  // the search's level has no way back
    const bool doubleRow = isDoubleRow(_currentNode, _arrayOfCurrentNodesAndIcons.size());
    float low = 367, high = 462;
    if (isTallScreen()) {
        low = doubleRow ? 281 : 455;
        high = doubleRow ? 376 : 550;
    }
    if ((low <= x && x <= high && y <= 150) || expandedNodeDrawnContains(x, y)) {
        _bigAndPreviousNodesSelected = true;
        IconOrNode::setRedForPurple(0.5f);
        _iconOrbitVelocity = 0;
    }
}

// The open node takes the touch on its shape and name as they are drawn, beside the zone above.
bool LumoraViewController::expandedNodeDrawnContains(float x, float y) const {
    if (!_expandedNode) return false;
    const TextLabel* label = _expandedNode->textLabel();
    const DrawnExtent extent =
        ringItemDrawnExtent(true, label ? label->width() : 0, label ? label->height() : 0);
    const glm::mat4 model = RingPlacement::modelMatrix(
        expandedNodeDraw(), IconOrNode::nodeOpenParameters(), isTallScreen());
    return quadContainsScenePoint(itemDrawnQuad(extent), model, projectionMatrix_,
                                  float(environment_.viewWidth), float(environment_.viewHeight), x,
                                  y);
}

// A touch that turns into the pan selects nothing: otherwise its slot would still be selected
// when the next touch ends.
void LumoraViewController::touchesCancelled(const std::vector<Touch>&) {
    clearIconSelection();
    clearDockItemSelection();
}

void LumoraViewController::clearIconSelection() {
    _iconSelected.fill(false);
    _someIconSelected = false;
}

void LumoraViewController::clearDockItemSelection() {
    _dockItemSelected.fill(false);
    _someDockItemSelected = false;
}

void LumoraViewController::handlePan(PanGestureRecognizer& pan) {
    if (appInFront() || question_) {
        if (question_) question_->panning();
        pan.setTranslation({0, 0});
        return;
    }
    const Point t = pan.translationInView();
    PanMove move{{t.y, -t.x}, scenePoint(pan.locationInView()), 0};
    move.distance = std::sqrt(move.offset.x * move.offset.x + move.offset.y * move.offset.y);
    const TouchSlot& slot = touchSlot();
    if (slot.panned) (this->*slot.panned)(move);
    if (pan.state() == GestureState::Ended && slot.panEnded) {
        (this->*slot.panEnded)(pan.velocityInView());
    }
    pan.setTranslation({0, 0});
}

// The scene follows pans while nothing animates, and with a tab expanded (the dock only).
bool LumoraViewController::scenePanAllowed() const {
    return !_animating || _tabExpanded;
}

void LumoraViewController::scenePanned(const PanMove& move) {
    InfoBar::sharedInfoBar().pannedAtLocation(move.location.x, move.location.y);
    if (!scenePanAllowed() || !(move.distance > 0)) return;
    if (_panningMode == PanningMode::None) {
        // The zones lie where the camera puts the ring and the dock, as on touch begin.
        const glm::vec2 world = framing().toWorld({move.location.x, move.location.y});
        decidePanningZone({world.x, world.y}, _currentNode == "-",
                          isDoubleRow(_currentNode, _arrayOfCurrentNodesAndIcons.size()),
                          !_tabExpanded);
    } else {
        panSelectedZone(move.offset.x / kPanScale);
    }
    _bigAndPreviousNodesSelected = false;
    IconOrNode::setRedForPurple(0.2f);
    Tab::stripPannedWithOffset(move.offset.x, move.offset.y, move.location.x, move.location.y);
}

// Turns the dock or the ring, whichever the pan started on; a turn drops the selection there.
void LumoraViewController::panSelectedZone(float turn) {
    if (_panningMode == PanningMode::Dock) {
        _dockOrbitRotation += turn;
        clearDockItemSelection();
    } else if (_panningMode == PanningMode::Ring && !_tabExpanded) {
        navigator_.turn(turn);
        clearIconSelection();
    }
}

// A fling leaves the dock or the ring spinning at the pan's speed, limited.
void LumoraViewController::scenePanEnded(Point velocity) {
    InfoBar::sharedInfoBar().endedPan();
    if (!scenePanAllowed()) return;
    const float spin =
        float(std::clamp(double(velocity.y) / kFlingDivisor, -kMaximumFling, kMaximumFling));
    if (_panningMode == PanningMode::Dock) {
        _dockOrbitVelocity = spin;
        clearDockItemSelection();
    } else if (_panningMode == PanningMode::Ring && !_tabExpanded) {
        _iconOrbitVelocity = spin;
        clearIconSelection();
    }
    _panningMode = PanningMode::None;
    // The strip takes the velocity in the view's axes, swapped.
    Tab::stripEndedPanWithVel(-velocity.y, velocity.x);
}

void LumoraViewController::touchesEnded(const std::vector<Touch>& touches) {
    if (appInFront()) {
        if (_menuMode == MenuMode::None) clearSelection();
        return;
    }
    if (questionTakesTouches(touches, false)) return;
    for (const Touch& touch : touches) {
        if (const auto ended = touchSlot().ended) (this->*ended)(scenePoint(touch.location));
    }
    if (_menuMode == MenuMode::None) _panningMode = PanningMode::None;
}

// A selected ring slot opens its node or launches its app, a selected dock slot launches its
// app and a selected way back closes the node; with a tab expanded the ring takes no part and
// closing also drops the tab's lowering. A tap on the info bar's settings button opens the
// settings menu.
void LumoraViewController::sceneTouchEnded(Point) {
    const bool tabExpanded = _tabExpanded;
    if (_animating && !tabExpanded) {
        if (InfoBar::sharedInfoBar().endedTouch()) openSettingsMenu();
        return;
    }
    if (_someIconSelected && !tabExpanded) startNodeOpeningOrLaunchAppAfterTouch();
    if (_someDockItemSelected) launchDockItemApp();
    if (_bigAndPreviousNodesSelected) closeNodeFromWayBack(tabExpanded);
    Tab::stripEndedTouch();
    if (InfoBar::sharedInfoBar().endedTouch()) openSettingsMenu();
}

// Closing the node from the way back also narrows an expanded tab and puts the rings back at
// full height at once.
void LumoraViewController::closeNodeFromWayBack(bool tabExpanded) {
    IconOrNode::setRedForPurple(0.2f);
    startNodeClosing();
    if (!tabExpanded) return;
    _arrayOfNextNodesAndIcons.clear();
    std::lock_guard<std::mutex> guard(lock_);
    Tab::contractFrontTab();
    _nodesAndIconsLoweringHeight = 0;
}

}  // namespace lumora
