// Node navigation and app launch: opening and closing nodes, going home, launching apps and
// dock shortcuts, and lowering the rings for an expanded tab.
#include <cmath>

#include "catalogue/IconCatalogue.h"
#include "host/Host.h"
#include "items/DockItem.h"
#include "items/IconOrNode.h"
#include "layout/RingSpin.h"
#include "layout/Turns.h"
#include "overlays/StatusBarCover.h"
#include "scene/LumoraViewController.h"

namespace lumora {
namespace {

using turns::kEighthTurn;
using turns::kThreeQuarterTurn;                  // where the opened node faces the viewer
// The angle at which an opened node's children start, before wrapDock folds it into range.
constexpr float kNextRingRotation = 4.4610577f;  // 1.42 pi
constexpr float kRootRingRotation = 4.2411466f;  // 1.35 pi

}  // namespace

// Must agree with slotStep: both ask isDoubleRow about the same node and list, and
// setWayBackExtraAngles combines their results.
int LumoraViewController::slotCount(const std::string& node, const ItemArray& items) const {
    return isDoubleRow(node, items.size()) ? 8 : 6;
}

double LumoraViewController::slotStep(const std::string& node, const ItemArray& items) const {
    return isDoubleRow(node, items.size()) ? kEighthTurn : turns::kDockSlotStep;
}

// Needs a loaded catalogue. Blanks pad short lists to 4 items for the root and 3 elsewhere,
// counted from the catalogue's entries alone: "Unsorted" with 1 entry and 1 new download gets 2
// blanks and holds 4 items. The order is entries, then downloads, then blanks.
ItemArray LumoraViewController::buildItemList(const std::string& node, ListPurpose purpose) const {
    ItemArray items;
    const std::vector<CatalogueEntry> entries = catalogue_->entriesOfNode(node);
    for (const CatalogueEntry& entry : entries) {
        items.push_back(entry.isNode
                            ? IconOrNode::initNodeWithName(entry.name, entry.nodeIdentifier)
                            : IconOrNode::initIconWithId(entry.name));
    }
    // The root's list leaves downloads out.
    if (purpose == ListPurpose::OpeningOrClosing) addDownloadingIcons(node, items);
    const size_t minimum = purpose == ListPurpose::Root ? 4 : 3;
    for (size_t count = entries.size(); count < minimum; ++count)
        items.push_back(IconOrNode::initBlank());
    return items;
}

// Unsorted also lists the downloads of apps not catalogued yet. A catalogued app that is being
// updated shows as its download instead, after the other items.
void LumoraViewController::addDownloadingIcons(const std::string& node, ItemArray& items) const {
    // The download list is shared by the whole program, so the result depends on what is
    // downloading at the moment of the call; a list built earlier is not updated here.
    const auto& downloads = IconOrNode::arrayOfSBDownloadingIcons();
    if (node == "Unsorted") {
        for (const auto& download : downloads) {
            if (!catalogue_->unupdatedVersionOfAppAlreadyExists(download)) {
                items.push_back(IconOrNode::initDownloadingIconWithSBDownloadingIcon(download));
            }
        }
    }
    // Replacements are gathered apart and appended after the loop. With A, B, C listed and B
    // updating, the result is A, C, then B's download. As many downloads are added as icons were
    // erased, so the length stays the same.
    ItemArray replacements;
    for (const auto& download : downloads) {
        const size_t updating = std::erase_if(
            items, [&download](const auto& item) { return item->isInstalledIconOf(download); });
        for (size_t k = 0; k < updating; ++k) {
            replacements.push_back(IconOrNode::initDownloadingIconWithSBDownloadingIcon(download));
        }
    }
    items.insert(items.end(), replacements.begin(), replacements.end());
}

// Acts on the slot stored in _nodeOpen_numberOfOpeningNode; a negative slot or an empty list does
// nothing. Blanks and downloading icons match neither branch, so they neither open nor launch.
void LumoraViewController::startNodeOpeningOrLaunchAppAfterTouch() {
    clearIconSelection();
    const int slot = _nodeOpen_numberOfOpeningNode;
    if (_arrayOfCurrentNodesAndIcons.empty() || slot < 0) return;
    // Slots are places on screen and the offset tells how far the list has been turned through
    // them: slot 4 with offset 3 in a list of 5 gives 7 % 5 = item 2. The sum must not be
    // negative, because the cast to size_t would wrap it.
    const auto& item = _arrayOfCurrentNodesAndIcons[size_t(slot + iconOffset) %
                                                    _arrayOfCurrentNodesAndIcons.size()];
    if (item->type() == IconOrNode::Node) {
        startNodeOpening();
    } else if (item->type() == IconOrNode::Icon) {
        // An app opens no node, so the slot is released before the launch.
        _nodeOpen_numberOfOpeningNode = -1;
        item->launch();
        expandStatusBarCoverForLaunch();
    }
}

// Where the cover is driven it hides the system status bar while a launched app comes in (a
// shortcut whose app is not installed launches nothing and leaves the cover).
void LumoraViewController::expandStatusBarCoverForLaunch() {
    if (!StatusBarCover::isDrivenInThisGeneration() || !environment_.host) return;
    if (!environment_.host->frontApplication().empty()) {
        StatusBarCover::sharedStatusBarCover().expand();
    }
}

// The loop clears every selection as it searches, so none stays lit even when nothing can be
// launched. If several slots were selected, the highest wins.
void LumoraViewController::launchDockItemApp() {
    int slot = -1;
    for (int j = 0; j < 6; ++j) {
        if (_dockItemSelected[j]) slot = j;
        _dockItemSelected[j] = false;
    }
    _someDockItemSelected = false;
    if (slot < 0 || _arrayOfDockItems.empty()) return;
    _arrayOfDockItems[size_t(slot + _dockItemOffset) % _arrayOfDockItems.size()].launch();
    expandStatusBarCoverForLaunch();
}

// Computes how far the slots swing aside to make way for the opened node. Opening passes false, so
// the current angles have still to reach these targets; closing passes true, because there the
// items start out already swung aside.
void LumoraViewController::setWayBackExtraAngles(int openingSlot, bool alsoCurrent) {
    _nodeOpen_iconDestExtraAngles = wayBackExtraAngles(
        openingSlot, slotCount(_currentNode, _arrayOfCurrentNodesAndIcons), _iconOrbitRotation,
        slotStep(_currentNode, _arrayOfCurrentNodesAndIcons));
    if (alsoCurrent) _nodeOpen_iconExtraAngles = _nodeOpen_iconDestExtraAngles;
}

// Starts the transition without switching levels: the current node and its ring stay in place, and
// the children are prepared in the "next" fields until completeNodeOpening moves them over. The
// node path, however, grows at once.
void LumoraViewController::startNodeOpening() {
    const int s = _nodeOpen_numberOfOpeningNode;
    _animating = _openingNode = true;
    setWayBackExtraAngles(s, false);
    const double step = slotStep(_currentNode, _arrayOfCurrentNodesAndIcons);
    // The turn that brings the opened node from its slot to the facing angle. With the ring at
    // 1.35 pi, slot 0 lies at 1.35 - 0.25 = 1.10 pi and has 1.50 - 1.10 = 0.40 pi to go; a slot
    // past the facing angle gets a negative turn.
    IconOrNode::set_nodeOpen_bigIconDestRotate(
        float(kThreeQuarterTurn - (_iconOrbitRotation + s * step - kEighthTurn)), true);

    _expandingNode =
        _arrayOfCurrentNodesAndIcons[size_t(s + iconOffset) % _arrayOfCurrentNodesAndIcons.size()];
    _nextNode = _expandingNode->name();
    _nodeStack.push_back(_nextNode);
    _arrayOfNextNodesAndIcons = buildItemList(_nextNode, ListPurpose::OpeningOrClosing);

    _nextIconOrbitRotation = kNextRingRotation;
    _nextIconOffset = 0;
    _nextIconsAboveBelowRotationBit = 1;
    // The children's ring starts folded with the dock's step, whatever its rows.
    wrapDock(_nextIconOrbitRotation, _nextIconOffset, int(_arrayOfNextNodesAndIcons.size()));
    _skipUpdateAfterNodeOpening = true;
}

// The ring statics and the per-slot angles back at rest once a transition has ended.
void LumoraViewController::restAfterTransition() {
    IconOrNode::initStaticsForOpeningNode(
        isDoubleRow(_currentNode, _arrayOfCurrentNodesAndIcons.size()), _currentNode == "-", false);
    _nodeOpen_iconExtraAngles.fill(0);
    _nodeOpen_iconDestExtraAngles.fill(0);
    _nodeOpen_timeElapsed = 0;
    _nodeOpen_numberOfOpeningNode = -1;
}

// The root level with no opened node: the node path holds the root only, every stack is empty.
void LumoraViewController::resetNavigationToRoot() {
    _currentNode = "-";
    _previousNode.clear();
    _nextNode.clear();
    _nodeStack = {"-"};
    _navigationStack.clear();
    _arrayOfPreviousNodesAndIcons.clear();
}

// Moves the three levels along by one: current becomes previous and next becomes current. The
// order matters, as each field is read before it is overwritten.
void LumoraViewController::completeNodeOpening() {
    _openingNode = _animating = false;
    _previousNode = _currentNode;
    _currentNode = _nextNode;
    _nextNode.clear();
    _arrayOfPreviousNodesAndIcons = _arrayOfCurrentNodesAndIcons;
    // Saves where the parent ring stood, for startNodeClosing to restore. This must come before
    // restAfterTransition clears the slot and before the child's rotation and offset replace the
    // parent's below.
    _navigationStack.push({_iconOrbitRotation, iconOffset, _nodeOpen_numberOfOpeningNode,
                           _iconsAboveBelowRotationBit});
    _arrayOfCurrentNodesAndIcons = std::move(_arrayOfNextNodesAndIcons);
    // A moved-from list is valid but its content is unspecified; clearing it makes it empty for
    // certain.
    _arrayOfNextNodesAndIcons.clear();
    _expandedNode = std::move(_expandingNode);
    _expandingNode.reset();
    restAfterTransition();
    _iconOrbitRotation = _nextIconOrbitRotation;
    iconOffset = _nextIconOffset;
    _iconsAboveBelowRotationBit = _nextIconsAboveBelowRotationBit;
}

// Works the other way round from opening: the parent becomes the current level at once, and the
// ring being left plays out the animation as "next". Does nothing at the root, where there is no
// saved level to return to.
void LumoraViewController::startNodeClosing() {
    if (_navigationStack.empty() || _nodeStack.size() < 2) return;
    _animating = _closingNode = true;
    _bigAndPreviousNodesSelected = false;
    // The leaving ring's position is kept here before the saved parent position overwrites these
    // fields.
    _nextIconOrbitRotation = _iconOrbitRotation;
    _nextIconOffset = iconOffset;
    _nextIconsAboveBelowRotationBit = _iconsAboveBelowRotationBit;

    // With the path "-", A, B, closing B leaves "-", A: A becomes current and "-" previous.
    // Closing A leaves just "-", and the previous node is then empty.
    _nodeStack.pop_back();
    _nextNode.clear();
    _currentNode = _nodeStack.back();
    _previousNode = _nodeStack.size() >= 2 ? _nodeStack[_nodeStack.size() - 2] : std::string();

    const NavigationLevel level = _navigationStack.pop();
    _iconOrbitRotation = level.rotation;
    iconOffset = level.offset;
    _nodeOpen_numberOfOpeningNode = level.selectedSlot;
    _iconsAboveBelowRotationBit = level.rowBit;

    // The level being left is never the root, so only its size decides its rows.
    const bool leftListDoubleRow = _arrayOfCurrentNodesAndIcons.size() >= 5 && isTallScreen();
    _arrayOfNextNodesAndIcons = std::move(_arrayOfCurrentNodesAndIcons);
    _arrayOfCurrentNodesAndIcons = std::move(_arrayOfPreviousNodesAndIcons);
    // Padded as when it was shown, so that the parent level's offset finds the opened node.
    const ListPurpose previousPurpose =
        _previousNode == "-" ? ListPurpose::Root : ListPurpose::OpeningOrClosing;
    // Only one previous level is kept in memory, so the one above the new current node is built
    // again from the catalogue. When the root is current there is none, and the list is empty.
    _arrayOfPreviousNodesAndIcons =
        _previousNode.empty() ? ItemArray() : buildItemList(_previousNode, previousPurpose);

    const bool currentDoubleRow = isDoubleRow(_currentNode, _arrayOfCurrentNodesAndIcons.size());
    IconOrNode::initStaticsForClosingNode(!currentDoubleRow, _currentNode == "-",
                                          leftListDoubleRow);
    _nodeClose_timeElapsed = 0;
    const int s = _nodeOpen_numberOfOpeningNode;
    // Comes after the parent's rotation, slot and list are restored, since the angles are computed
    // from them.
    setWayBackExtraAngles(s, true);
    const double step = slotStep(_currentNode, _arrayOfCurrentNodesAndIcons);
    IconOrNode::set_nodeOpen_bigIconDestRotate(
        float(kThreeQuarterTurn - (_iconOrbitRotation + s * step - kEighthTurn)), false);

    // The node that was expanded now shrinks back into its slot, and the block below finds the one
    // that takes its place as the expanded node.
    _expandingNode = _expandedNode;
    _expandedNode.reset();
    if (!_previousNode.empty() && !_arrayOfPreviousNodesAndIcons.empty() &&
        !_navigationStack.empty()) {
        // The closed level has already been popped, so the top describes the level above the new
        // current node. Its slot and offset find the node that was opened there: slot 3 with
        // offset 4 in a list of 5 gives 7 % 5 = item 2.
        const NavigationLevel& parent = _navigationStack.top();
        const size_t index =
            size_t(parent.selectedSlot + parent.offset) % _arrayOfPreviousNodesAndIcons.size();
        _expandedNode = _arrayOfPreviousNodesAndIcons[index];
    }
}

// Needs no ring position or node names, because startNodeClosing has already restored the
// parent's.
void LumoraViewController::completeNodeClosing() {
    _closingNode = _animating = false;
    _arrayOfNextNodesAndIcons.clear();
    _expandingNode.reset();
    restAfterTransition();
}

// Prepares the root as the "next" ring from any depth. The node path and the saved levels stay
// untouched until completeGoingHome.
void LumoraViewController::startGoingHome() {
    _animating = _goingHome = true;
    _bigAndPreviousNodesSelected = false;
    IconOrNode::initStaticsForGoingHome(
        !isDoubleRow(_currentNode, _arrayOfCurrentNodesAndIcons.size()));
    _goingHome_timeElapsed = 0;
    _nextNode = "-";
    _arrayOfNextNodesAndIcons = buildItemList("-", ListPurpose::Root);
    // The root starts from its fixed angle with offset 0, and wrapRing adjusts rotation, offset
    // and row bit together for the number of items. The three belong together and are copied as a
    // set.
    RingPosition next{kRootRingRotation, 0, 1};
    wrapRing(next, int(_arrayOfNextNodesAndIcons.size()), true);
    _nextIconOrbitRotation = next.rotation;
    _nextIconOffset = next.offset;
    _nextIconsAboveBelowRotationBit = next.bit;
    // Stops the spin of the ring being left, so that it doesn't carry over into the root.
    _iconOrbitVelocity = 0;
    _skipUpdateAfterNodeOpening = true;
}

// Takes over the list and position prepared by startGoingHome instead of building them again. The
// saved levels are dropped rather than popped one by one.
void LumoraViewController::completeGoingHome() {
    _goingHome = _animating = false;
    resetNavigationToRoot();
    _arrayOfCurrentNodesAndIcons = std::move(_arrayOfNextNodesAndIcons);
    _arrayOfNextNodesAndIcons.clear();
    _expandedNode.reset();
    IconOrNode::initStaticsForOpeningNode(true, false, false);
    _nodeOpen_iconExtraAngles.fill(0);
    _nodeOpen_iconDestExtraAngles.fill(0);
    _nodeOpen_numberOfOpeningNode = -1;
    _goingHome_timeElapsed = 0;
    _iconOrbitRotation = _nextIconOrbitRotation;
    iconOffset = _nextIconOffset;
    _iconsAboveBelowRotationBit = _nextIconsAboveBelowRotationBit;
}

// Tall screens return at once and never enter the animating state here. Elsewhere the two
// direction flags exclude each other, so a call made while the rings are still rising turns them
// round.
void LumoraViewController::lowerNodesAndIconsForTabExpand() {
    if (isTallScreen()) return;
    _animating = true;
    _loweringNodesAndIconsForTabExpand = true;
    _raisingNodesAndIconsAfterTabExpand = false;
}

void LumoraViewController::raiseNodesAndIconsAfterTabExpand() {
    if (isTallScreen()) return;
    _animating = true;
    // The tab counts as collapsed from the start of the raising, not from its end.
    _tabExpanded = false;
    _raisingNodesAndIconsAfterTabExpand = true;
    _loweringNodesAndIconsForTabExpand = false;
}

}  // namespace lumora
