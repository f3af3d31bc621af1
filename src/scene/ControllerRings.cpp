// The rings: advancing node opening, closing, going home and the tab lowering each frame, and
// drawing the current, previous and next rings, the expanding and the expanded node, and the dock.
#include <optional>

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

}  // namespace

// The first transition under way advances; the items' shared animation moves with it.
void LumoraViewController::advanceNavigation(float u, double dt) {
    // Empty while no transition is under way, so the rings then keep the statics that
    // restAfterTransition() or its siblings left.
    const std::optional<Transition> transition = navigator_.advancing();
    if (!transition) return;
    // Both are read before anything can complete. In an opening the current node is still the
    // level being left; in a closing startNodeClosing() has already made it the parent, and the
    // next list holds the level being left.
    const bool atRoot = _currentNode == "-";
    const bool singleRow = !isDoubleRow(_currentNode, _arrayOfCurrentNodesAndIcons.size());
    // The next ring's rows ignore the root test.
    const bool nextDoubleRow = _arrayOfNextNodesAndIcons.size() >= 5 && isTallScreen();
    switch (*transition) {
        case Transition::Opening:
            // The statics move before the navigator does: when advance() reports the end,
            // completeNodeOpening() puts them back at rest, and an update after that would disturb
            // them again. The other two cases keep the same order.
            IconOrNode::updateStaticsForOpeningNodeWithDuration(u, singleRow, atRoot,
                                                                nextDoubleRow);
            if (navigator_.advance(u, dt, atRoot)) completeNodeOpening();
            break;
        case Transition::Closing:
            IconOrNode::updateStaticsForClosingNodeWithDuration(u, singleRow, atRoot,
                                                                nextDoubleRow);
            if (navigator_.advance(u, dt, atRoot)) completeNodeClosing();
            break;
        case Transition::GoingHome:
            IconOrNode::updateStaticsForGoingHomeWithDuration(float(dt), singleRow);
            if (navigator_.advance(u, dt, atRoot)) completeGoingHome();
            break;
    }
}

// Moves the lowering height between 0 (rings in place) and 1 (fully lowered) by dt per call: with
// dt 0.25, four calls take it from 0 to 1. The methods that start a lowering or raising set one
// flag and clear the other, so a reversal midway continues from the height reached.
void LumoraViewController::advanceTabLowering(double dt) {
    if (_loweringNodesAndIconsForTabExpand) {
        _nodesAndIconsLoweringHeight = float(_nodesAndIconsLoweringHeight + dt);
        if (_nodesAndIconsLoweringHeight >= 1) {
            _nodesAndIconsLoweringHeight = 1;
            _loweringNodesAndIconsForTabExpand = false;
            // Set at the end of the lowering, whereas raiseNodesAndIconsAfterTabExpand() clears it
            // at the start of the raising.
            _tabExpanded = true;
            _animating = false;
        }
    }
    if (_raisingNodesAndIconsAfterTabExpand) {
        _nodesAndIconsLoweringHeight = float(_nodesAndIconsLoweringHeight - dt);
        if (_nodesAndIconsLoweringHeight <= 0) {
            _nodesAndIconsLoweringHeight = 0;
            _raisingNodesAndIconsAfterTabExpand = false;
            _animating = false;
        }
    }
}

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
    const RingPosition& ring = navigator_.current();
    for (int j = 0; j < n; ++j) {
        // The node in this slot is drawn by drawOpeningAndOpenNode() instead; without the skip it
        // would show twice.
        if (j == navigator_.openingSlot()) continue;
        // Slots divide the turn evenly, less an eighth: of 8 slots, slot 2 sits at 2/8 - 1/8 = 1/8
        // turn, plus the ring's rotation and the slot's own extra angle.
        const double angle =
            (kFullTurn / n) * j + ring.rotation - kEighthTurn + navigator_.extraAngles()[size_t(j)];
        // The row alternates from slot to slot, and rowBit swaps the two: with rowBit 1, slot 0
        // gives true and slot 1 false.
        current[ring.itemIn(j, current.size())]->displayWithTextLabelAtAngle({
            .angle = float(angle),
            .extraHeight = -_nodesAndIconsLoweringHeight,
            .isAboveOrBelow = (j + ring.rowBit) % 2 != 0,
            .isSelected = _iconSelected[size_t(j)] || ringSlotMarked(j),
            .role = RingRole::RingItem,
            .isInSingleRow = !doubleRow,
            .atRootNode = _currentNode == "-",
            .isAPrevIconOrNode = navigator_.underWay(Transition::GoingHome),
        });
    }
}

// The parent's other items, small, beside the open node.
void LumoraViewController::drawWayBack() const {
    const ItemArray& previous = _arrayOfPreviousNodesAndIcons;
    // The list and the level stack are both needed, as top() must not be called on an empty stack.
    if (previous.empty() || navigator_.levels().empty()) return;
    const int pn = isDoubleRow(_previousNode, previous.size()) ? 8 : 6;
    const NavigationLevel& parent = navigator_.levels().top();
    // Starting at 1 leaves out the selected slot, which holds the open node itself: with 6 slots
    // and slot 4 selected, the loop visits 5, 0, 1, 2, 3.
    for (int k = 1; k < pn; ++k) {
        const size_t index = parent.ring.itemIn((parent.selectedSlot + k) % pn, previous.size());
        previous[index]->displayWithTextLabelAtAngle({
            .angle = float(wayBackAngle(k, pn)),
            .role = RingRole::PreviousNode,
            .isInSingleRow = pn == 6,
            .isAPrevIconOrNode = true,
        });
    }
}

void LumoraViewController::drawNextRing() const {
    // Filled during a transition: the opened node's items, the level being left in a closing, or
    // the root's items when going home. In a closing _nextNode is empty, so the ring isn't drawn
    // as the root.
    const ItemArray& next = _arrayOfNextNodesAndIcons;
    if (next.empty()) return;
    const bool doubleRow = isDoubleRow(_nextNode, next.size());
    const int nn = doubleRow ? 8 : 6;
    const RingPosition& ring = navigator_.next();
    for (int j = 0; j < nn; ++j) {
        const double angle = (kFullTurn / nn) * j + ring.rotation - kEighthTurn;
        next[ring.itemIn(j, next.size())]->displayWithTextLabelAtAngle({
            .angle = float(angle),
            .isAboveOrBelow = (j + ring.rowBit) % 2 != 0,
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
    // Held from the start of an opening or closing to its end. Completing an opening hands it over
    // to _expandedNode; in a closing _expandedNode is already the parent's own open node, or null
    // if the parent is the root.
    if (_expandingNode) {
        const int n = currentDoubleRow ? 8 : 6;
        const int slot = navigator_.openingSlot();
        const RingPosition& ring = navigator_.current();
        // The same slot angle as in drawCurrentRing(), without the extra angle, so the node moves
        // out of its own place in the ring.
        const double angle = (kFullTurn / n) * slot + ring.rotation - kEighthTurn;
        _expandingNode->displayWithTextLabelAtAngle({
            .angle = float(angle),
            .isAboveOrBelow = (slot + ring.rowBit) % 2 != 0,
            .role = RingRole::ExpandingNode,
            .isInSingleRow = !currentDoubleRow,
            .atRootNode = _currentNode == "-",
        });
    }
    drawSearchLabel();
    if (_expandedNode) _expandedNode->displayWithTextLabelAtAngle(expandedNodeDraw());
}

// The open node stands at a fixed angle, whatever the ring's rotation. The row flag follows the
// current list: five items on a tall screen make a double row, four a single one.
RingDraw LumoraViewController::expandedNodeDraw() const {
    return {
        .angle = turns::kThreeQuarterTurnF,
        .role = RingRole::ExpandedNode,
        .isInSingleRow = !(_arrayOfCurrentNodesAndIcons.size() >= 5 && isTallScreen()),
    };
}

void LumoraViewController::drawDock() const {
    if (_arrayOfDockItems.empty()) return;
    // The search's results are a level of their own: the dock stands down as under a node.
    const float dockHeight =
        search_.active ? RingNavigator::kSunkDockHeight : navigator_.dockHeight();
    // Six slots are always filled, repeating a shorter dock: 4 items at offset 3 show as 3, 0, 1,
    // 2, 3, 0. launchDockItemApp() uses the same index formula, so change both together or a tap
    // launches a different item from the one drawn.
    for (int j = 0; j < 6; ++j) {
        const DockItem& item =
            _arrayOfDockItems[size_t(j + _dockItemOffset) % _arrayOfDockItems.size()];
        item.displayAtAngle(float(j * kDockSlotStep + _dockOrbitRotation - kEighthTurn), dockHeight,
                            _dockItemSelected[size_t(j)] || dockSlotMarked(j));
    }
}

}  // namespace lumora
