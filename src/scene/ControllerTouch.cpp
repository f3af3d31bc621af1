// Touch dispatch and selection: scene coordinates, zones by menu mode and scene state, the
// front-slot and dock hit tests, the way back, pans and flings, and the actions on touch end.
#include <algorithm>
#include <cmath>

#include "items/DockItem.h"
#include "items/IconOrNode.h"
#include "menus/IndexingPListMenu.h"
#include "menus/SettingsMenu.h"
#include "scene/HitTest.h"
#include "scene/LumoraViewController.h"

namespace lumora {
namespace {

constexpr double kEighthTurn = 0.7853975;
constexpr double kSixthTurn = 1.0471966;  // single precision value, as the ring draws it
constexpr double kDockSlotStep = 1.0471966666666666;
constexpr double kMaximumFling = 0.35;
constexpr double kFlingDivisor = 14400;

}  // namespace

Point LumoraViewController::scenePoint(Point view) const {
    return {view.y, float(environment_.viewWidth) - view.x};
}

float LumoraViewController::tallExtra() const { return isTallScreen() ? 88.0f : 0.0f; }

bool LumoraViewController::fadeTestPasses() const {
    return !_menuPListFading && !_menuAppsFadingOut && !_menuSettingsFadingOut &&
           !_menuDockFadingOut && !_menuRegionFadingOut;
}

void LumoraViewController::decidePanningZone(Point p, bool atRoot, bool doubleRow, bool ringAllowed) {
    const float extra = tallExtra();
    if (atRoot) {
        if (p.y <= 143 && p.x >= 280 + extra) {
            _panningMode = 1;
            _dockOrbitVelocity = 0;
        } else if (ringAllowed && p.y > 143 && p.x >= 280 + extra) {
            _panningMode = 2;
            _iconOrbitVelocity = 0;
        }
        return;
    }
    if (!ringAllowed) return;
    const bool inRows = doubleRow ? (65 <= p.y && p.y <= 265) : (167 <= p.y && p.y <= 275);
    if (inRows && p.x >= 300 + extra) {
        _panningMode = 2;
        _iconOrbitVelocity = 0;
    }
}

void LumoraViewController::touchesBegan(const std::vector<Touch>& touches) {
    const bool atRoot = _currentNode == "-";
    const bool doubleRow = isDoubleRow(_currentNode, _arrayOfCurrentNodesAndIcons.size());
    if (_menuMode == 0) {
        for (const Touch& touch : touches) {
            const Point p = scenePoint(touch.location);
            if (_tabExpanded) {
                if (atRoot) {
                    if (_dockOrbitVelocity == 0) checkForSelectedDockItem(p.x, p.y);
                    decidePanningZone(p, true, doubleRow, false);
                } else {
                    checkForSelectionOfPreviousNodes(p.x, p.y);
                }
                // The tab strip and the info bar take the touch here once they exist.
            } else if (!_animating) {
                if (_iconOrbitVelocity == 0) checkForSelectedIcon(p.x, p.y);
                if (atRoot && _dockOrbitVelocity == 0) checkForSelectedDockItem(p.x, p.y);
                if (!atRoot) checkForSelectionOfPreviousNodes(p.x, p.y);
                decidePanningZone(p, atRoot, doubleRow, true);
                // The tab strip and (when the fade test passes) the info bar follow here.
            }
        }
    }
    for (const Touch& touch : touches) {
        const Point p = scenePoint(touch.location);
        if (_menuMode == 1 && _initPListMenu) _initPListMenu->beganTapAtLocation(p.x, p.y);
        if (_menuMode == 2 && _settingsMenu) _settingsMenu->beganTapAtLocation(p.x, p.y);
    }
}

void LumoraViewController::checkForSelectedIcon(float x, float y) {
    if (_arrayOfCurrentNodesAndIcons.empty()) return;
    const bool atRoot = _currentNode == "-";
    const bool doubleRow = isDoubleRow(_currentNode, _arrayOfCurrentNodesAndIcons.size());
    const int front[3] = {doubleRow ? 7 : 5, doubleRow ? 6 : 4, doubleRow ? 5 : 3};
    const double step = doubleRow ? kEighthTurn : kSixthTurn;
    const glm::mat4 model = torusModelViewMatrix();
    for (int j : front) {
        if (_someIconSelected) break;
        const double angle = j * step + _iconOrbitRotation - kEighthTurn;
        const bool upper = (j + _iconsAboveBelowRotationBit) % 2 == 1;
        const TouchQuad square = ringTouchSquare(angle, ringRowFor(doubleRow, atRoot, upper));
        if (!quadContainsScenePoint(square, model, projectionMatrix_, float(environment_.viewWidth),
                                    float(environment_.viewHeight), x, y)) {
            continue;
        }
        const auto& item = _arrayOfCurrentNodesAndIcons[size_t(j + iconOffset) %
                                                        _arrayOfCurrentNodesAndIcons.size()];
        if (item->type() == 3) continue;
        _iconSelected[size_t(j)] = true;
        _someIconSelected = true;
    }
}

void LumoraViewController::checkForSelectedDockItem(float x, float y) {
    if (_arrayOfDockItems.empty()) return;
    const glm::mat4 model = torusModelViewMatrix();
    for (int j : {5, 4, 3}) {
        if (_someDockItemSelected) break;
        const double angle = j * kDockSlotStep + _dockOrbitRotation - kEighthTurn;
        const TouchQuad quad = dockTouchQuad(angle, _nodeOpen_dockHeight);
        if (!quadContainsScenePoint(quad, model, projectionMatrix_, float(environment_.viewWidth),
                                    float(environment_.viewHeight), x, y)) {
            continue;
        }
        const auto& item = _arrayOfDockItems[size_t(j + _dockItemOffset) % _arrayOfDockItems.size()];
        if (item.dockItemNumber() == DockItem::kFillerNumber) continue;
        _dockItemSelected[size_t(j)] = true;
        _someDockItemSelected = true;
    }
}

void LumoraViewController::checkForSelectionOfPreviousNodes(float x, float y) {
    const bool doubleRow = isDoubleRow(_currentNode, _arrayOfCurrentNodesAndIcons.size());
    float low = 367, high = 462;
    if (isTallScreen()) {
        low = doubleRow ? 281 : 455;
        high = doubleRow ? 376 : 550;
    }
    if (low <= x && x <= high && y <= 150) {
        _bigAndPreviousNodesSelected = true;
        IconOrNode::setRedForPurple(0.5f);
        _iconOrbitVelocity = 0;
    }
}

void LumoraViewController::handlePan(PanGestureRecognizer& pan) {
    const Point t = pan.translationInView();
    const Point offset{t.y, -t.x};
    const Point location = scenePoint(pan.locationInView());
    const float distance = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    const bool ended = pan.state() == GestureState::Ended;
    if (_menuMode == 0 && (!_animating || _tabExpanded)) {
        const bool ringAllowed = !_tabExpanded;
        if (distance > 0) {
            if (_panningMode == 1) {
                _dockOrbitRotation += offset.x / 120;
                _dockItemSelected.fill(false);
                _someDockItemSelected = false;
            } else if (_panningMode == 2 && ringAllowed) {
                _iconOrbitRotation += offset.x / 120;
                _iconSelected.fill(false);
                _someIconSelected = false;
            } else if (_panningMode == 0) {
                decidePanningZone(location, _currentNode == "-",
                                  isDoubleRow(_currentNode, _arrayOfCurrentNodesAndIcons.size()),
                                  ringAllowed);
            }
            _bigAndPreviousNodesSelected = false;
            IconOrNode::setRedForPurple(0.2f);
        }
        if (ended) endPanWithVelocity(pan.velocityInView(), ringAllowed);
    }
    if (_menuMode == 1 && _initPListMenu) _initPListMenu->panning();
    if (_menuMode == 2 && _settingsMenu) _settingsMenu->panning();
    pan.setTranslation({0, 0});
}

void LumoraViewController::endPanWithVelocity(Point velocity, bool ringAllowed) {
    const float spin = float(std::clamp(double(velocity.y) / kFlingDivisor, -kMaximumFling, kMaximumFling));
    if (_panningMode == 1) {
        _dockOrbitVelocity = spin;
        _dockItemSelected.fill(false);
        _someDockItemSelected = false;
    } else if (_panningMode == 2 && ringAllowed) {
        _iconOrbitVelocity = spin;
        _iconSelected.fill(false);
        _someIconSelected = false;
    }
    _panningMode = 0;
}

void LumoraViewController::touchesEnded(const std::vector<Touch>& touches) {
    for (const Touch& touch : touches) {
        const Point p = scenePoint(touch.location);
        if (_menuMode == 0 && !_animating && !_tabExpanded) {
            if (_someIconSelected) {
                for (int j = 0; j < 8; ++j) {
                    if (_iconSelected[size_t(j)]) _nodeOpen_numberOfOpeningNode = j;
                }
                startNodeOpeningOrLaunchAppAfterTouch();
            }
            if (_someDockItemSelected) launchDockItemApp();
            if (_bigAndPreviousNodesSelected) {
                IconOrNode::setRedForPurple(0.2f);
                startNodeClosing();
            }
        } else if (_menuMode == 0 && _tabExpanded) {
            if (_someDockItemSelected) launchDockItemApp();
            if (_bigAndPreviousNodesSelected) {
                IconOrNode::setRedForPurple(0.2f);
                startNodeClosing();
                _arrayOfNextNodesAndIcons.clear();
                std::lock_guard<std::mutex> guard(lock_);
                _nodesAndIconsLoweringHeight = 0;
            }
        }
        endMenuTouch(p);
    }
    if (_menuMode == 0) _panningMode = 0;
}

}  // namespace lumora
