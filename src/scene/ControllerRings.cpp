// The rings: advancing node opening, closing, going home and the tab lowering each frame, and
// drawing the current, previous and next rings, the expanding and the expanded node, and the dock.
#include <algorithm>

#include "items/DockItem.h"
#include "items/IconOrNode.h"
#include "layout/RingSpin.h"
#include "layout/Turns.h"
#include "scene/LumoraViewController.h"

namespace lumora {
namespace {

using turns::kDockSlotStep;
using turns::kEighthTurn;
using turns::kFullTurn;

// Moves value by delta and clamps it into [0, limit].
void approach(float& value, float delta, float limit) {
    // The sign of delta picks the bound that is tested: a rising value is checked against limit
    // only, a falling one against 0 only, and a zero delta changes nothing. With limit 0.92, a
    // step of 0.092 from 0.9 gives 0.992 and is cut back to 0.92.
    value += delta;
    if (delta > 0 && value >= limit) value = limit;
    if (delta < 0 && value <= 0) value = 0;
}

}  // namespace

// At most one transition advances per frame, tried in the order opening, closing, going home. A
// transition that completes in this call leaves the following one to the next frame.
void LumoraViewController::advanceNavigation(float u, double dt) {
    if (_openingNode) {
        advanceNodeOpening(u);
    } else if (_closingNode) {
        advanceNodeClosing(u);
    } else if (_goingHome) {
        advanceGoingHome(dt);
    }
}

// At the root the dock rises out of the way and the finder face shows while a node opens.
void LumoraViewController::advanceNodeOpening(float u) {
    const bool atRoot = _currentNode == "-";
    const bool currentDoubleRow = isDoubleRow(_currentNode, _arrayOfCurrentNodesAndIcons.size());
    // The next ring's rows ignore the root test.
    const bool nextDoubleRow = _arrayOfNextNodesAndIcons.size() >= 5 && isTallScreen();
    // At these rates the dock and the finder face reach their limits when the steps of u add up to
    // 1, just before the opening completes at 1.01.
    if (atRoot) {
        approach(_nodeOpen_dockHeight, 0.92f * u, 0.92f);
        approach(_nodeOpen_finderFaceExtraAlpha, 0.4f * u, 0.4f);
    }
    IconOrNode::updateStaticsForOpeningNodeWithDuration(u, !currentDoubleRow, atRoot,
                                                        nextDoubleRow);
    // Each slot moves by its own destination times u, so all eight arrive together however far
    // they turn. A destination of 0.5 with u at 0.1 moves 0.05 a frame, about ten frames. The min
    // stops overshoot and expects destinations of zero or more.
    for (size_t j = 0; j < 8; ++j) {
        _nodeOpen_iconExtraAngles[j] =
            std::min(_nodeOpen_iconExtraAngles[j] + u * _nodeOpen_iconDestExtraAngles[j],
                     _nodeOpen_iconDestExtraAngles[j]);
    }
    // The margin past 1 lets the clamped values above settle first: with steps of 0.25 they arrive
    // on the fourth, at 1.0, and the fifth completes the opening.
    _nodeOpen_timeElapsed += u;
    if (_nodeOpen_timeElapsed >= 1.01f) completeNodeOpening();
}

// Runs the opening's steps backwards at the same rates, on its own timer. The destination angles
// must still hold the opening's values, because here they set the speed at which the extra angles
// shrink to 0.
void LumoraViewController::advanceNodeClosing(float u) {
    const bool atRoot = _currentNode == "-";
    const bool currentDoubleRow = isDoubleRow(_currentNode, _arrayOfCurrentNodesAndIcons.size());
    const bool nextDoubleRow = _arrayOfNextNodesAndIcons.size() >= 5 && isTallScreen();
    if (atRoot) {
        approach(_nodeOpen_dockHeight, -0.92f * u, 0.92f);
        approach(_nodeOpen_finderFaceExtraAlpha, -0.4f * u, 0.4f);
    }
    IconOrNode::updateStaticsForClosingNodeWithDuration(u, !currentDoubleRow, atRoot,
                                                        nextDoubleRow);
    for (size_t j = 0; j < 8; ++j) {
        _nodeOpen_iconExtraAngles[j] =
            std::max(0.0f, _nodeOpen_iconExtraAngles[j] - u * _nodeOpen_iconDestExtraAngles[j]);
    }
    _nodeClose_timeElapsed += u;
    if (_nodeClose_timeElapsed >= 1.01f) completeNodeClosing();
}

// Going home works in double precision.
void LumoraViewController::advanceGoingHome(double dt) {
    // Unlike closing, this lowers the dock and the finder face without a root test. The max keeps
    // a dock that is already down at 0. The extra angles are not touched.
    const bool currentDoubleRow = isDoubleRow(_currentNode, _arrayOfCurrentNodesAndIcons.size());
    _nodeOpen_dockHeight = float(std::max(0.0, double(_nodeOpen_dockHeight) - 0.92 * dt));
    _nodeOpen_finderFaceExtraAlpha =
        float(std::max(0.0, double(_nodeOpen_finderFaceExtraAlpha) - 0.4 * dt));
    IconOrNode::updateStaticsForGoingHomeWithDuration(float(dt), !currentDoubleRow);
    // After 1 unit of dt the dock has lost 0.92, its full height, so it is down from wherever it
    // started and no margin is needed.
    _goingHome_timeElapsed += dt;
    if (_goingHome_timeElapsed >= 1) completeGoingHome();
}

void LumoraViewController::advanceTabLowering(double dt) {
    // The height runs from 0 to 1. At the end _tabExpanded is set and _animating cleared in the
    // same step, since touch handling reads both: between them they decide whether the ring, only
    // the dock and the way back, or just the strip and the info bar respond.
    if (_loweringNodesAndIconsForTabExpand) {
        _nodesAndIconsLoweringHeight = float(_nodesAndIconsLoweringHeight + dt);
        if (_nodesAndIconsLoweringHeight >= 1) {
            _nodesAndIconsLoweringHeight = 1;
            _loweringNodesAndIconsForTabExpand = false;
            _tabExpanded = true;
            _animating = false;
        }
    }
    // Raising leaves _tabExpanded as it is. If closeNodeFromWayBack has already put the height at
    // 0, the next step falls below 0, is clamped and ends the raise at once.
    if (_raisingNodesAndIconsAfterTabExpand) {
        _nodesAndIconsLoweringHeight = float(_nodesAndIconsLoweringHeight - dt);
        if (_nodesAndIconsLoweringHeight <= 0) {
            _nodesAndIconsLoweringHeight = 0;
            _raisingNodesAndIconsAfterTabExpand = false;
            _animating = false;
        }
    }
}

// drawCurrentRing leaves a gap at the opening node's slot, and drawOpeningAndOpenNode fills it at
// the same base angle, so the two belong together. The dock is drawn separately by drawDock.
void LumoraViewController::drawRings() const {
    drawCurrentRing();
    drawWayBack();
    drawNextRing();
    drawOpeningAndOpenNode();
}

void LumoraViewController::drawCurrentRing() const {
    const ItemArray& current = _arrayOfCurrentNodesAndIcons;
    if (current.empty()) return;
    const bool doubleRow = isDoubleRow(_currentNode, current.size());
    const int n = doubleRow ? 8 : 6;
    for (int j = 0; j < n; ++j) {
        // A slot number outside the ring's range leaves no gap.
        if (j == _nodeOpen_numberOfOpeningNode) continue;
        // Six slots stand 60 degrees apart and eight 45, with slot 0 an eighth turn back. Without
        // rotation or extra angle, slot 5 of six is at 300 - 45 = 255 degrees. frontSlotContains
        // repeats this formula without the extra angle, so a change to the spacing must be made in
        // both.
        const double angle = (kFullTurn / n) * j + _iconOrbitRotation - kEighthTurn +
                             _nodeOpen_iconExtraAngles[size_t(j)];
        // Items wrap around the slots, so a list shorter than the ring repeats: with four items,
        // six slots and offset 0, slots 4 and 5 show items 0 and 1 again.
        current[size_t(j + iconOffset) % current.size()]->displayWithTextLabelAtAngle({
            .angle = float(angle),
            .extraHeight = -_nodesAndIconsLoweringHeight,
            .isAboveOrBelow = (j + _iconsAboveBelowRotationBit) % 2 != 0,
            .isSelected = _iconSelected[size_t(j)],
            .role = RingRole::RingItem,
            .isInSingleRow = !doubleRow,
            .atRootNode = _currentNode == "-",
            .isAPrevIconOrNode = _goingHome,
        });
    }
}

// The parent's other items, small, beside the open node.
void LumoraViewController::drawWayBack() const {
    const ItemArray& previous = _arrayOfPreviousNodesAndIcons;
    if (previous.empty() || _navigationStack.empty()) return;
    const int pn = isDoubleRow(_previousNode, previous.size()) ? 8 : 6;
    const NavigationLevel& parent = _navigationStack.top();
    // Starts at 1 because k = 0 is the slot of the open node itself, which is drawn large
    // elsewhere.
    for (int k = 1; k < pn; ++k) {
        // The slot wraps around the ring before the offset is added, and only then does the index
        // wrap around the list. With six slots, selected slot 4, k = 3, offset 2 and ten items,
        // this gives 1 + 2 = item 3; without the inner wrap it would be item 9.
        const size_t index =
            size_t((parent.selectedSlot + k) % pn + parent.offset) % previous.size();
        previous[index]->displayWithTextLabelAtAngle({
            .angle = float(wayBackAngle(k, pn)),
            .role = RingRole::PreviousNode,
            .isInSingleRow = pn == 6,
            .isAPrevIconOrNode = true,
        });
    }
}

void LumoraViewController::drawNextRing() const {
    const ItemArray& next = _arrayOfNextNodesAndIcons;
    if (next.empty()) return;
    const bool doubleRow = isDoubleRow(_nextNode, next.size());
    const int nn = doubleRow ? 8 : 6;
    for (int j = 0; j < nn; ++j) {
        // The incoming ring has its own rotation, offset and row bit, so it can be placed without
        // disturbing the current one. It takes no extra angles.
        const double angle = (kFullTurn / nn) * j + _nextIconOrbitRotation - kEighthTurn;
        next[size_t(j + _nextIconOffset) % next.size()]->displayWithTextLabelAtAngle({
            .angle = float(angle),
            .isAboveOrBelow = (j + _nextIconsAboveBelowRotationBit) % 2 != 0,
            .role = RingRole::RingItem,
            .isInSingleRow = !doubleRow,
            .atRootNode = _nextNode == "-",
            .isANextIconOrNode = true,
        });
    }
}

// The node being opened or closed, moving, and the open node, large beside the ring.
void LumoraViewController::drawOpeningAndOpenNode() const {
    const ItemArray& current = _arrayOfCurrentNodesAndIcons;
    const bool currentDoubleRow = isDoubleRow(_currentNode, current.size());
    if (_expandingNode) {
        const int n = currentDoubleRow ? 8 : 6;
        const int slot = _nodeOpen_numberOfOpeningNode;
        const double angle = (kFullTurn / n) * slot + _iconOrbitRotation - kEighthTurn;
        _expandingNode->displayWithTextLabelAtAngle({
            .angle = float(angle),
            .isAboveOrBelow = (slot + _iconsAboveBelowRotationBit) % 2 != 0,
            .role = RingRole::ExpandingNode,
            .isInSingleRow = !currentDoubleRow,
            .atRootNode = _currentNode == "-",
        });
    }
    // The open node stays at a fixed angle whatever the ring's rotation. Its row test looks only
    // at the item count and the screen, so five items on a tall screen count as a double row even
    // at the root.
    if (_expandedNode) {
        _expandedNode->displayWithTextLabelAtAngle({
            .angle = turns::kThreeQuarterTurnF,
            .role = RingRole::ExpandedNode,
            .isInSingleRow = !(current.size() >= 5 && isTallScreen()),
        });
    }
}

void LumoraViewController::drawDock() const {
    if (_arrayOfDockItems.empty()) return;
    // The dock has six slots whatever the number of items, which wrap to fill them.
    // checkForSelectedDockItem uses the same angle and height for slots 5, 4 and 3, so drawing and
    // touch must change together.
    for (int j = 0; j < 6; ++j) {
        const DockItem& item =
            _arrayOfDockItems[size_t(j + _dockItemOffset) % _arrayOfDockItems.size()];
        item.displayAtAngle(float(j * kDockSlotStep + _dockOrbitRotation - kEighthTurn),
                            _nodeOpen_dockHeight, _dockItemSelected[size_t(j)]);
    }
}

}  // namespace lumora
