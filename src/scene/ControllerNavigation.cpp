// Node navigation and app launch: opening and closing nodes, going home, launching apps and
// dock shortcuts, and lowering the rings for an expanded tab.
#include "catalogue/IconCatalogue.h"
#include "host/Host.h"
#include "items/DockItem.h"
#include "items/IconOrNode.h"
#include "overlays/StatusBarCover.h"
#include "scene/LumoraViewController.h"

namespace lumora {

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

// Opens the node or launches the app in the selected ring slot (the last one selected, as the
// touch selects front slots only).
void LumoraViewController::startNodeOpeningOrLaunchAppAfterTouch() {
    int slot = RingNavigator::kNoSlot;
    for (int j = 0; j < 8; ++j) {
        if (_iconSelected[size_t(j)]) slot = j;
    }
    clearIconSelection();
    const ItemArray& current = _arrayOfCurrentNodesAndIcons;
    if (current.empty() || slot < 0) return;
    const auto& item = current[navigator_.current().itemIn(slot, current.size())];
    if (item->type() == IconOrNode::Node) {
        startNodeOpening(slot);
    } else if (item->type() == IconOrNode::Icon) {
        navigator_.clearOpeningSlot();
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

void LumoraViewController::contractStatusBarCover() {
    if (!StatusBarCover::isDrivenInThisGeneration()) return;
    StatusBarCover& cover = StatusBarCover::sharedStatusBarCover();
    if (cover.motion().status() != CoverMotion::Contracted) cover.contract();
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

void LumoraViewController::startNodeOpening(int slot) {
    _animating = true;
    const ItemArray& current = _arrayOfCurrentNodesAndIcons;
    const RingShape shape{isDoubleRow(_currentNode, current.size())};
    _expandingNode = current[navigator_.current().itemIn(slot, current.size())];
    _nextNode = _expandingNode->name();
    _nodeStack.push_back(_nextNode);
    _arrayOfNextNodesAndIcons = buildItemList(_nextNode, ListPurpose::OpeningOrClosing);
    navigator_.startOpening(slot, shape, int(_arrayOfNextNodesAndIcons.size()));
    IconOrNode::set_nodeOpen_bigIconDestRotate(navigator_.openingNodeTurn(shape), true);
    _skipUpdateAfterNodeOpening = true;
}

// The ring statics back at rest once an opening or closing has ended.
void LumoraViewController::restAfterTransition() {
    IconOrNode::initStaticsForOpeningNode(
        isDoubleRow(_currentNode, _arrayOfCurrentNodesAndIcons.size()), _currentNode == "-", false);
}

// The root level with no opened node: the node path holds the root only, every stack is empty.
void LumoraViewController::resetNavigationToRoot() {
    _currentNode = "-";
    _previousNode.clear();
    _nextNode.clear();
    _nodeStack = {"-"};
    navigator_.clearLevels();
    _arrayOfPreviousNodesAndIcons.clear();
}

// The ring at its start position with nothing under way, opening or open; at start-up and
// before the catalogue is loaded again.
void LumoraViewController::resetRingToRest() {
    navigator_.reset();
    _iconOrbitVelocity = 0;
    _skipUpdateAfterNodeOpening = _animating = false;
    _expandingNode.reset();
    _expandedNode.reset();
    IconOrNode::initStaticsForOpeningNode(false, true, false);
}

void LumoraViewController::completeNodeOpening() {
    _animating = false;
    _previousNode = _currentNode;
    _currentNode = _nextNode;
    _nextNode.clear();
    _arrayOfPreviousNodesAndIcons = _arrayOfCurrentNodesAndIcons;
    _arrayOfCurrentNodesAndIcons = std::move(_arrayOfNextNodesAndIcons);
    _arrayOfNextNodesAndIcons.clear();
    _expandedNode = std::move(_expandingNode);
    _expandingNode.reset();
    navigator_.completeOpening();
    restAfterTransition();
}

void LumoraViewController::startNodeClosing() {
    if (!navigator_.canClose() || _nodeStack.size() < 2) return;
    _animating = true;
    _bigAndPreviousNodesSelected = false;

    _nodeStack.pop_back();
    _nextNode.clear();
    _currentNode = _nodeStack.back();
    _previousNode = _nodeStack.size() >= 2 ? _nodeStack[_nodeStack.size() - 2] : std::string();

    // The level being left is never the root, so only its size decides its rows.
    const bool leftListDoubleRow = _arrayOfCurrentNodesAndIcons.size() >= 5 && isTallScreen();
    _arrayOfNextNodesAndIcons = std::move(_arrayOfCurrentNodesAndIcons);
    _arrayOfCurrentNodesAndIcons = std::move(_arrayOfPreviousNodesAndIcons);
    // Padded as when it was shown, so that the parent level's offset finds the opened node.
    const ListPurpose previousPurpose =
        _previousNode == "-" ? ListPurpose::Root : ListPurpose::OpeningOrClosing;
    _arrayOfPreviousNodesAndIcons =
        _previousNode.empty() ? ItemArray() : buildItemList(_previousNode, previousPurpose);

    const RingShape shape{isDoubleRow(_currentNode, _arrayOfCurrentNodesAndIcons.size())};
    navigator_.startClosing(shape);
    IconOrNode::initStaticsForClosingNode(!shape.doubleRow, _currentNode == "-", leftListDoubleRow);
    IconOrNode::set_nodeOpen_bigIconDestRotate(navigator_.openingNodeTurn(shape), false);

    _expandingNode = _expandedNode;
    _expandedNode.reset();
    const NavigationStack& parents = navigator_.levels();
    if (!_previousNode.empty() && !_arrayOfPreviousNodesAndIcons.empty() && !parents.empty()) {
        const NavigationLevel& parent = parents.top();
        _expandedNode = _arrayOfPreviousNodesAndIcons[parent.ring.itemIn(
            parent.selectedSlot, _arrayOfPreviousNodesAndIcons.size())];
    }
}

void LumoraViewController::completeNodeClosing() {
    _animating = false;
    _arrayOfNextNodesAndIcons.clear();
    _expandingNode.reset();
    navigator_.completeClosing();
    restAfterTransition();
}

void LumoraViewController::startGoingHome() {
    _animating = true;
    _bigAndPreviousNodesSelected = false;
    IconOrNode::initStaticsForGoingHome(
        !isDoubleRow(_currentNode, _arrayOfCurrentNodesAndIcons.size()));
    _nextNode = "-";
    _arrayOfNextNodesAndIcons = buildItemList("-", ListPurpose::Root);
    navigator_.startGoingHome(int(_arrayOfNextNodesAndIcons.size()));
    _iconOrbitVelocity = 0;
    _skipUpdateAfterNodeOpening = true;
}

void LumoraViewController::completeGoingHome() {
    _animating = false;
    resetNavigationToRoot();
    _arrayOfCurrentNodesAndIcons = std::move(_arrayOfNextNodesAndIcons);
    _arrayOfNextNodesAndIcons.clear();
    _expandedNode.reset();
    navigator_.completeGoingHome();
    IconOrNode::initStaticsForOpeningNode(true, false, false);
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
