// The rings: advancing node opening, closing, going home and the tab lowering each frame, and
// drawing the current, previous and next rings, the expanding and the expanded node, and the dock.
#include "items/DockItem.h"
#include "items/IconOrNode.h"
#include "scene/LumoraViewController.h"
#include "scene/RingSpin.h"

namespace lumora {
namespace {

constexpr double kFullTurn = 6.28318;
constexpr double kEighthTurn = 0.7853975;
constexpr double kDockSlotStep = 1.0471966666666666;
constexpr float kOpenedNodeAngle = 4.712385f;

// Moves value by delta and clamps it into [0, limit].
void approach(float& value, float delta, float limit) {
    value += delta;
    if (delta > 0 && value >= limit) value = limit;
    if (delta < 0 && value <= 0) value = 0;
}

}  // namespace

void LumoraViewController::advanceNavigation(float u, double dt) {
    const bool atRoot = _currentNode == "-";
    const bool currentDoubleRow = isDoubleRow(_currentNode, _arrayOfCurrentNodesAndIcons.size());
    // The next ring's rows ignore the root test.
    const bool nextDoubleRow = _arrayOfNextNodesAndIcons.size() >= 5 && isTallScreen();
    if (_openingNode) {
        if (atRoot) {
            approach(_nodeOpen_dockHeight, 0.92f * u, 0.92f);
            approach(_nodeOpen_finderFaceExtraAlpha, 0.4f * u, 0.4f);
        }
        IconOrNode::updateStaticsForOpeningNodeWithDuration(u, !currentDoubleRow, atRoot, nextDoubleRow);
        for (size_t j = 0; j < 8; ++j) {
            _nodeOpen_iconExtraAngles[j] += u * _nodeOpen_iconDestExtraAngles[j];
            if (_nodeOpen_iconExtraAngles[j] >= _nodeOpen_iconDestExtraAngles[j]) {
                _nodeOpen_iconExtraAngles[j] = _nodeOpen_iconDestExtraAngles[j];
            }
        }
        _nodeOpen_timeElapsed += u;
        if (_nodeOpen_timeElapsed >= 1.01f) completeNodeOpening();
    } else if (_closingNode) {
        if (atRoot) {
            approach(_nodeOpen_dockHeight, -0.92f * u, 0.92f);
            approach(_nodeOpen_finderFaceExtraAlpha, -0.4f * u, 0.4f);
        }
        IconOrNode::updateStaticsForClosingNodeWithDuration(u, !currentDoubleRow, atRoot, nextDoubleRow);
        for (size_t j = 0; j < 8; ++j) {
            _nodeOpen_iconExtraAngles[j] =
                std::max(0.0f, _nodeOpen_iconExtraAngles[j] - u * _nodeOpen_iconDestExtraAngles[j]);
        }
        _nodeClose_timeElapsed += u;
        if (_nodeClose_timeElapsed >= 1.01f) completeNodeClosing();
    } else if (_goingHome) {
        _nodeOpen_dockHeight = float(double(_nodeOpen_dockHeight) - 0.92 * dt);
        if (_nodeOpen_dockHeight <= 0) _nodeOpen_dockHeight = 0;
        _nodeOpen_finderFaceExtraAlpha = float(double(_nodeOpen_finderFaceExtraAlpha) - 0.4 * dt);
        if (_nodeOpen_finderFaceExtraAlpha <= 0) _nodeOpen_finderFaceExtraAlpha = 0;
        IconOrNode::updateStaticsForGoingHomeWithDuration(float(dt), !currentDoubleRow);
        _goingHome_timeElapsed += dt;
        if (_goingHome_timeElapsed >= 1) completeGoingHome();
    }
}

void LumoraViewController::advanceTabLowering(double dt) {
    if (_loweringNodesAndIconsForTabExpand) {
        _nodesAndIconsLoweringHeight = float(_nodesAndIconsLoweringHeight + dt);
        if (_nodesAndIconsLoweringHeight >= 1) {
            _nodesAndIconsLoweringHeight = 1;
            _loweringNodesAndIconsForTabExpand = false;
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
    const bool atRoot = _currentNode == "-";
    const ItemArray& current = _arrayOfCurrentNodesAndIcons;
    const bool currentDoubleRow = isDoubleRow(_currentNode, current.size());
    const int n = currentDoubleRow ? 8 : 6;
    if (!current.empty()) {
        for (int j = 0; j < n; ++j) {
            if (j == _nodeOpen_numberOfOpeningNode) continue;
            const double angle = (kFullTurn / n) * j + _iconOrbitRotation - kEighthTurn +
                                 _nodeOpen_iconExtraAngles[size_t(j)];
            current[size_t(j + iconOffset) % current.size()]->displayWithTextLabelAtAngle(
                float(angle), -_nodesAndIconsLoweringHeight, (j + _iconsAboveBelowRotationBit) % 2,
                _iconSelected[size_t(j)], 0, !currentDoubleRow, atRoot, false, _goingHome);
        }
    }
    const ItemArray& previous = _arrayOfPreviousNodesAndIcons;
    if (!previous.empty() && !_iconOffsetStack.empty()) {
        const int pn = isDoubleRow(_previousNode, previous.size()) ? 8 : 6;
        const int offset = _iconOffsetStack.back();
        const int selected = _numberOfSelectedIconStack.back();
        for (int k = 1; k < pn; ++k) {
            const size_t index = size_t((selected + k) % pn + offset) % previous.size();
            previous[index]->displayWithTextLabelAtAngle(float(wayBackAngle(k, pn)), 0, false,
                                                         false, 3, pn == 6, false, false, true);
        }
    }
    const ItemArray& next = _arrayOfNextNodesAndIcons;
    if (!next.empty()) {
        const bool nextDoubleRow = isDoubleRow(_nextNode, next.size());
        const int nn = nextDoubleRow ? 8 : 6;
        for (int j = 0; j < nn; ++j) {
            const double angle = (kFullTurn / nn) * j + _nextIconOrbitRotation - kEighthTurn;
            next[size_t(j + _nextIconOffset) % next.size()]->displayWithTextLabelAtAngle(
                float(angle), 0, (j + _nextIconsAboveBelowRotationBit) % 2, false, 0, !nextDoubleRow,
                _nextNode == "-", true, false);
        }
    }
    if (_expandingNode) {
        const double angle =
            (kFullTurn / n) * _nodeOpen_numberOfOpeningNode + _iconOrbitRotation - kEighthTurn;
        _expandingNode->displayWithTextLabelAtAngle(
            float(angle), 0, (_nodeOpen_numberOfOpeningNode + _iconsAboveBelowRotationBit) % 2, false,
            1, !currentDoubleRow, atRoot, false, false);
    }
    if (_expandedNode) {
        const bool singleRow = !(current.size() >= 5 && isTallScreen());
        _expandedNode->displayWithTextLabelAtAngle(kOpenedNodeAngle, 0, false, false, 2, singleRow,
                                                   false, false, false);
    }
}

void LumoraViewController::drawDock() const {
    if (_arrayOfDockItems.empty()) return;
    for (int j = 0; j < 6; ++j) {
        const DockItem& item = _arrayOfDockItems[size_t(j + _dockItemOffset) % _arrayOfDockItems.size()];
        item.displayAtAngle(float(j * kDockSlotStep + _dockOrbitRotation - kEighthTurn),
                            _nodeOpen_dockHeight, _dockItemSelected[size_t(j)]);
    }
}

}  // namespace lumora
