// The keyboard and the wheel on the home scene: Left and Right turn the ring (or the dock, or
// bring another tab to the front) one slot, Up and Down move between the front items of two
// rows and onto the dock, Tab between the ring, the dock and the tab strip, Return opens or
// launches what has the focus and Backspace goes one level back. The focused item shows the
// look of a touched one.
#include "items/DockItem.h"
#include "items/IconOrNode.h"
#include "layout/RingSpin.h"
#include "layout/Turns.h"
#include "menus/AppsMenu.h"
#include "menus/RegionMenu.h"
#include "scene/LumoraViewController.h"
#include "tabs/Tab.h"

namespace lumora {
namespace {

// Over the root's ring the dock takes the wheel below this line, as it takes pans.
constexpr float kDockTopY = 143;

float ringStep(bool doubleRow) {
    return doubleRow ? kDoubleRowStep : kSingleRowStep;
}

// The dock's slot nearest the viewer.
int dockFrontSlot(float rotation) {
    int best = 0;
    double bestOff = turns::kFullTurn;
    for (int j = 0; j < 6; ++j) {
        double off = std::fmod(j * kDockStep + rotation - turns::kEighthTurn -
                                   turns::kThreeQuarterTurn + 2 * turns::kFullTurn,
                               turns::kFullTurn);
        off = std::min(off, turns::kFullTurn - off);
        if (off < bestOff) {
            best = j;
            bestOff = off;
        }
    }
    return best;
}

}  // namespace

bool LumoraViewController::keyPressed(Key key) {
    if (appsMenu() && appsMenu()->textInput()) return false;  // the name being typed
    if (regionMenu() && regionMenu()->textInput()) return false;
    if (_menuMode != MenuMode::None) return menuKeyPressed(key);
    if (sceneHiddenByApp()) return false;
    if (search_.active && key == Key::Backspace) {
        eraseFromSearch();
        return true;
    }
    if (key == Key::Escape) return false;  // the home button
    keepFocusOnScreen();
    keys_.focus.shown = true;
    const bool used = homeSceneKeyPressed(key);
    markFrontTab();
    return used;
}

// The front tab shows the touched look while the keyboard's focus is on the strip.
void LumoraViewController::markFrontTab() {
    const TabStripModel& strip = Tab::strip();
    if (strip.animating()) return;
    const bool marked = keys_.focus.area == KeyboardFocus::Area::Tabs && keys_.focus.shown;
    for (size_t i = 0; i < strip.allTabs().size(); ++i) {
        strip.allTabs()[i]->motion().highlighted = marked && i == 0;
    }
}

bool LumoraViewController::homeSceneKeyPressed(Key key) {
    switch (key) {
        case Key::Left:
        case Key::Right:
            moveFocusSideways(key == Key::Right ? 1 : -1);
            return true;
        case Key::PageUp:
        case Key::PageDown:
            // A page is the three front slots.
            if (keys_.focus.area == KeyboardFocus::Area::Ring)
                turnRingBySlots(key == Key::PageDown ? 3 : -3);
            return true;
        case Key::Up:
        case Key::Down:
            moveFocusVertically(key == Key::Up);
            return true;
        case Key::Tab:
            cycleFocusArea();
            return true;
        case Key::Return:
            useFocusedItem();
            return true;
        case Key::Backspace:
            if (!_animating && navigator_.idle() && navigator_.canClose() && !_tabExpanded) {
                clearSelection();
                startNodeClosing();
            }
            return true;
        default:
            return false;
    }
}

void LumoraViewController::wheelTurned(Point viewPoint, float notches) {
    const int slots = int(notches);
    if (_menuMode != MenuMode::None) {
        menuWheelTurned(slots);
        return;
    }
    if (sceneHiddenByApp()) return;
    const Point p = scenePoint(viewPoint);
    if (_currentNode == "-" && p.y <= kDockTopY) {
        turnDockBySlots(-slots);
    } else {
        turnRingBySlots(-slots);
    }
}

// ---- Focus ----

// The dock is there at the root only; a focus left elsewhere comes back to the ring.
void LumoraViewController::keepFocusOnScreen() {
    KeyboardFocus& focus = keys_.focus;
    if (focus.area == KeyboardFocus::Area::Dock &&
        (_currentNode != "-" || _arrayOfDockItems.empty())) {
        focus.area = KeyboardFocus::Area::Ring;
    }
    if (!isDoubleRow(_currentNode, _arrayOfCurrentNodesAndIcons.size())) focus.otherRow = false;
}

int LumoraViewController::focusedRingSlot() const {
    if (keys_.focus.area != KeyboardFocus::Area::Ring || _arrayOfCurrentNodesAndIcons.empty())
        return -1;
    const RingShape shape{isDoubleRow(_currentNode, _arrayOfCurrentNodesAndIcons.size())};
    return keys_.focus.otherRow && shape.doubleRow ? navigator_.frontNeighbourSlot(shape)
                                                   : navigator_.frontSlot(shape);
}

int LumoraViewController::focusedDockSlot() const {
    if (keys_.focus.area != KeyboardFocus::Area::Dock || _arrayOfDockItems.empty()) return -1;
    return dockFrontSlot(_dockOrbitRotation);
}

bool LumoraViewController::ringSlotMarked(int slot) const {
    return keys_.focus.shown && !_animating && navigator_.idle() && slot == focusedRingSlot();
}

bool LumoraViewController::dockSlotMarked(int slot) const {
    return keys_.focus.shown && slot == focusedDockSlot();
}

void LumoraViewController::moveFocusSideways(int direction) {
    switch (keys_.focus.area) {
        case KeyboardFocus::Area::Ring:
            turnRingBySlots(direction);
            break;
        case KeyboardFocus::Area::Dock:
            turnDockBySlots(direction);
            break;
        case KeyboardFocus::Area::Tabs:
            bringNextTabToFront(direction);
            break;
    }
}

// Up takes the upper front item and, from the upper row at the root, the dock above the ring;
// Down the lower one, and from the dock the ring's upper row.
void LumoraViewController::moveFocusVertically(bool up) {
    KeyboardFocus& focus = keys_.focus;
    if (focus.area == KeyboardFocus::Area::Dock) {
        if (up) return;
        focus.area = KeyboardFocus::Area::Ring;
        focus.otherRow = false;
        if (!ringSlotInUpperRow(focusedRingSlot())) focus.otherRow = true;
        return;
    }
    if (focus.area != KeyboardFocus::Area::Ring) return;
    const RingShape shape{isDoubleRow(_currentNode, _arrayOfCurrentNodesAndIcons.size())};
    if (!shape.doubleRow) return;
    const bool onUpper = ringSlotInUpperRow(focusedRingSlot());
    if (up == !onUpper) {
        focus.otherRow = !focus.otherRow;
    } else if (up && _currentNode == "-" && !_arrayOfDockItems.empty()) {
        focus.area = KeyboardFocus::Area::Dock;
    }
}

bool LumoraViewController::ringSlotInUpperRow(int slot) const {
    return slot >= 0 && (slot + navigator_.current().rowBit) % 2 != 0;
}

void LumoraViewController::cycleFocusArea() {
    KeyboardFocus& focus = keys_.focus;
    switch (focus.area) {
        case KeyboardFocus::Area::Ring:
            focus.area = _currentNode == "-" && !_arrayOfDockItems.empty()
                             ? KeyboardFocus::Area::Dock
                             : KeyboardFocus::Area::Tabs;
            break;
        case KeyboardFocus::Area::Dock:
            focus.area = KeyboardFocus::Area::Tabs;
            break;
        case KeyboardFocus::Area::Tabs:
            focus.area = KeyboardFocus::Area::Ring;
            break;
    }
    if (focus.area == KeyboardFocus::Area::Tabs && !Tab::strip().frontTab()) {
        focus.area = KeyboardFocus::Area::Ring;
    }
}

// Return acts as a tap on the focused item: a node opens, an app launches.
void LumoraViewController::useFocusedItem() {
    if (search_.active && keys_.focus.area != KeyboardFocus::Area::Ring) return;
    if (keys_.focus.area == KeyboardFocus::Area::Tabs) {
        toggleFrontTab();
        return;
    }
    if (_animating || !navigator_.idle() || keys_.ringTurn.active() || keys_.dockTurn.active())
        return;
    if (const int slot = focusedRingSlot(); slot >= 0 && !_tabExpanded) {
        clearSelection();
        _iconSelected[size_t(slot)] = true;
        _someIconSelected = true;
        startNodeOpeningOrLaunchAppAfterTouch();
    } else if (const int dockSlot = focusedDockSlot(); dockSlot >= 0) {
        clearSelection();
        _dockItemSelected[size_t(dockSlot)] = true;
        _someDockItemSelected = true;
        launchDockItemApp();
    }
}

// ---- One-slot turns ----

// Positive slots turn the ring forward (its rotation grows), as a rightward pan does.
void LumoraViewController::turnRingBySlots(int slots) {
    const ItemArray& items = _arrayOfCurrentNodesAndIcons;
    if (slots == 0 || items.empty() || _animating || !navigator_.idle() || _tabExpanded) return;
    const bool doubleRow = isDoubleRow(_currentNode, items.size());
    if (!keys_.ringTurn.active()) {
        _iconOrbitVelocity = 0;
        keys_.ringEnd = navigator_.current();
        keys_.ringItemCount = int(items.size());
    }
    RingNavigator end;
    end.place(keys_.ringEnd);
    for (int k = 0; k < std::abs(slots); ++k) {
        end.shiftOneSlot(slots > 0 ? 1 : -1, int(items.size()), doubleRow);
    }
    keys_.ringEnd = end.current();
    keys_.ringTurn.add(slots, ringStep(doubleRow));
    clearIconSelection();
}

void LumoraViewController::turnDockBySlots(int slots) {
    const int count = int(_arrayOfDockItems.size());
    if (slots == 0 || count == 0 || _currentNode != "-" || !navigator_.idle()) return;
    if (!keys_.dockTurn.active()) {
        _dockOrbitVelocity = 0;
        keys_.dockEndRotation = _dockOrbitRotation;
        keys_.dockEndOffset = _dockItemOffset;
    }
    const int moved = ((slots > 0 ? count - 1 : 1) * std::abs(slots)) % count;
    keys_.dockEndOffset = (keys_.dockEndOffset + moved) % count;
    keys_.dockTurn.add(slots, float(kDockStep));
    clearDockItemSelection();
}

// A turn gives way to a finger, a fling or a transition; done, the ring stands exactly where
// its whole slots bring it.
void LumoraViewController::advanceKeyTurns(float dt) {
    if (keys_.ringTurn.active()) {
        const bool interrupted = _panningMode == PanningMode::Ring || _iconOrbitVelocity != 0 ||
                                 _animating || !navigator_.idle() ||
                                 int(_arrayOfCurrentNodesAndIcons.size()) != keys_.ringItemCount;
        if (interrupted) {
            keys_.ringTurn.cancel();
        } else {
            navigator_.turn(keys_.ringTurn.advance(dt));
            if (!keys_.ringTurn.active()) navigator_.place(keys_.ringEnd);
        }
    }
    if (keys_.dockTurn.active()) {
        if (_panningMode == PanningMode::Dock || _dockOrbitVelocity != 0 || _currentNode != "-") {
            keys_.dockTurn.cancel();
        } else {
            _dockOrbitRotation += keys_.dockTurn.advance(dt);
            if (!keys_.dockTurn.active()) {
                _dockOrbitRotation = keys_.dockEndRotation;
                _dockItemOffset = keys_.dockEndOffset;
            }
        }
    }
}

bool LumoraViewController::keyTurnsAnimate() const {
    return keys_.ringTurn.active() || keys_.dockTurn.active();
}

void LumoraViewController::dumpKeyboardFocus(PlistDict& s) const {
    PlistDict focus;
    focus["shown"] = keys_.focus.shown;
    if (_menuMode != MenuMode::None) {
        focus["area"] = "menu";
        const bool keyed = keys_.focus.menu == shownMenu(_menuMode);
        focus["button"] = keyed ? keys_.focus.menuButton : 0;
        focus["held"] = keyed && keys_.focus.menuButtonHeld;
    } else if (const int slot = focusedRingSlot(); slot >= 0) {
        const auto& item = _arrayOfCurrentNodesAndIcons[navigator_.current().itemIn(
            slot, _arrayOfCurrentNodesAndIcons.size())];
        focus["area"] = "ring";
        focus["slot"] = slot;
        focus["item"] = item->type() == IconOrNode::Icon ? item->iconIdentifier() : item->name();
    } else if (const int dockSlot = focusedDockSlot(); dockSlot >= 0) {
        focus["area"] = "dock";
        focus["slot"] = dockSlot;
        focus["item"] =
            _arrayOfDockItems[size_t(dockSlot + _dockItemOffset) % _arrayOfDockItems.size()]
                .dockItemNumber();
    } else if (keys_.focus.area == KeyboardFocus::Area::Tabs) {
        focus["area"] = "tab";
    } else {
        focus["area"] = "ring";
    }
    s["_keyboardFocus"] = std::move(focus);
}

}  // namespace lumora

namespace lumora {

// Right brings the tab behind the front one forward, Left the last one; the mark goes with it.
void LumoraViewController::bringNextTabToFront(int direction) {
    TabStripModel& strip = Tab::strip();
    if (strip.tabCount() < 2) return;
    const int coming = direction > 0 ? 1 : int(strip.tabCount()) - 1;
    if (!strip.bringTabToFront(coming)) return;
    for (const auto& tab : strip.allTabs()) tab->motion().highlighted = false;
    strip.allTabs()[size_t(coming)]->motion().highlighted = true;
}

void LumoraViewController::toggleFrontTab() {
    std::lock_guard<std::mutex> guard(lock_);
    Tab::strip().toggleFrontTabExpansion();
}

}  // namespace lumora
