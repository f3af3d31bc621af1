// The controller's public state as a property-list tree, for the automation's state dump.
#include "catalogue/IconCatalogue.h"
#include "host/DeviceStateFile.h"
#include "host/Host.h"
#include "items/IconOrNode.h"
#include "overlays/InfoBar.h"
#include "overlays/StatusBarCover.h"
#include "overlays/TimeDisplay.h"
#include "scene/LumoraViewController.h"
#include "scene/NavigationStackDump.h"
#include "tabs/Tab.h"

namespace lumora {
namespace {

template <typename Container>
PlistArray toArray(const Container& values) {
    PlistArray array;
    for (const auto& value : values) {
        // decltype(value) is a const reference here, and is_floating_point is false for
        // references, so std::decay_t has to strip it first. Without that a float would take the
        // other branch and not be widened to double.
        if constexpr (std::is_floating_point_v<std::decay_t<decltype(value)>>) {
            array.emplace_back(double(value));
        } else {
            array.emplace_back(value);
        }
    }
    return array;
}

// Entries keep the order of the array, blanks included, so an index in the dump is the index in
// the ring's item array. The array must hold no null pointers.
PlistValue describeItems(const ItemArray& items) {
    PlistArray array;
    for (const auto& item : items) {
        PlistDict entry;
        // An icon is listed by its identifier, which is also what the search and launch code know
        // it by; nodes and blanks have only their name.
        entry["name"] = item->type() == IconOrNode::Icon ? item->iconIdentifier() : item->name();
        entry["type"] = int(item->type());
        // Written only when true, so a reader has to take a missing key as false.
        if (item->isDownloadingIcon()) entry["isDownloadingIcon"] = true;
        array.emplace_back(std::move(entry));
    }
    return array;
}

// A null item still gives a value, so its key stays in the dump. Unlike the lists above, an icon
// is given here by its name.
PlistValue describeItem(const std::shared_ptr<IconOrNode>& item) {
    return item ? PlistValue(item->name()) : PlistValue();
}

}  // namespace

// The keys are literals of their own: renaming a member leaves the dump as it was, while changing
// a key breaks whoever reads it. Enums go out as plain integers, so reordering their enumerators
// changes the output too.
PlistValue LumoraViewController::stateDump() const {
    PlistDict s;
    s["_menuMode"] = int(_menuMode);
    // During a search this is the search's own node and the previous level is empty, because
    // startSearch moves the real level aside until endSearch restores it.
    s["_currentNode"] = _currentNode;
    s["_previousNode"] = _previousNode;
    s["_nextNode"] = _nextNode;
    s["_nodeStack"] = toArray(_nodeStack);
    writeNavigationStack(navigator_.levels(), s);
    s["_arrayOfCurrentNodesAndIcons"] = describeItems(_arrayOfCurrentNodesAndIcons);
    s["_arrayOfPreviousNodesAndIcons"] = describeItems(_arrayOfPreviousNodesAndIcons);
    s["_arrayOfNextNodesAndIcons"] = describeItems(_arrayOfNextNodesAndIcons);
    s["arrayOfSBDownloadingIcons"] = toArray(IconOrNode::arrayOfSBDownloadingIcons());
    s["_expandingNode"] = describeItem(_expandingNode);
    s["_expandedNode"] = describeItem(_expandedNode);
    const RingPosition& ring = navigator_.current();
    s["iconOffset"] = ring.offset;
    s["_iconOrbitRotation"] = double(ring.rotation);
    s["_iconOrbitVelocity"] = double(_iconOrbitVelocity);
    s["_iconsAboveBelowRotationBit"] = ring.rowBit;
    s["_nextIconOrbitRotation"] = double(navigator_.next().rotation);
    s["_nextIconOffset"] = navigator_.next().offset;
    s["_dockOrbitRotation"] = double(_dockOrbitRotation);
    s["_dockOrbitVelocity"] = double(_dockOrbitVelocity);
    s["_dockItemOffset"] = _dockItemOffset;
    PlistArray dock;
    // Fillers are listed as well, which keeps the indices usable with _dockItemOffset: slot j
    // shows item (j + offset) % size, so with 7 items and offset 2, slot 5 shows index 0.
    for (const DockItem& item : _arrayOfDockItems) dock.emplace_back(item.dockItemNumber());
    s["_arrayOfDockItems"] = dock;
    s["_animating"] = _animating;
    s["_openingNode"] = navigator_.underWay(Transition::Opening);
    s["_closingNode"] = navigator_.underWay(Transition::Closing);
    s["_goingHome"] = navigator_.underWay(Transition::GoingHome);
    s["_tabExpanded"] = _tabExpanded;
    s["_nodeOpen_dockHeight"] = double(navigator_.dockHeight());
    s["_nodeOpen_finderFaceExtraAlpha"] = double(navigator_.faceExtraAlpha());
    s["_nodeOpen_numberOfOpeningNode"] = navigator_.openingSlot();
    s["_nodeOpen_iconExtraAngles"] = toArray(navigator_.extraAngles());
    s["_nodeOpen_iconDestExtraAngles"] = toArray(navigator_.destExtraAngles());
    s["_nodesAndIconsLoweringHeight"] = double(_nodesAndIconsLoweringHeight);
    s["_panningMode"] = int(_panningMode);
    // The index is the slot. A touch can set 3 to 5 on a single-row ring, 5 to 7 on a double one
    // and 3 to 5 in the dock.
    s["_iconSelected"] = toArray(_iconSelected);
    s["_someIconSelected"] = _someIconSelected;
    s["_dockItemSelected"] = toArray(_dockItemSelected);
    s["_someDockItemSelected"] = _someDockItemSelected;
    s["_bigAndPreviousNodesSelected"] = _bigAndPreviousNodesSelected;
    s["_menuPListTransparency"] = double(menuFade(MenuMode::IndexingMenu).transparency);
    s["_menuSettingsTransparency"] = double(menuFade(MenuMode::SettingsMenu).transparency);
    s["_initPListMenu"] = indexingMenu() != nullptr;
    s["_settingsMenu"] = settingsMenu() != nullptr;
    dumpOrganizerAndDockChooser(s);
    dumpSleepingAppsOverlay(s);
    dumpSearch(s);
    dumpKeyboardFocus(s);
    s["isTallScreen"] = isTallScreen();
    s["_animatingSubview"] = appZoom_.active();
    s["_timeSinceCreatingAnimatingSubview"] = double(appZoom_.age);
    s["hostQuestion"] = hostQuestionSubject();
    // Without a host this reads the same as no app in front, an empty string.
    s["frontApplication"] =
        environment_.host ? environment_.host->frontApplication() : std::string();
    if (environment_.host)
        s["deviceState"] = DeviceStateFile::describe(environment_.host->deviceState());
    PlistArray running;  // the host's running apps, most recent first
    // Without a host the list is still written, but empty, whereas deviceState is left out
    // altogether.
    if (environment_.host) {
        for (const std::string& id : environment_.host->switcherIdentifiers())
            running.push_back(id);
    }
    s["switcherIdentifiers"] = std::move(running);
    // These keys land beside the controller's own, so neither side may reuse a name of the other.
    // The clock, info bar and cover below get dictionaries of their own instead.
    Tab::writeState(s);  // the tab strip: allTabs, animating, resortingTabs, ...
    if (timeDisplay) {
        PlistDict clock;
        timeDisplay->writeState(clock);
        s["timeDisplay"] = std::move(clock);
    }
    PlistDict infoBar;
    InfoBar::sharedInfoBar().writeState(infoBar);
    s["infoBar"] = std::move(infoBar);
    PlistDict cover;
    StatusBarCover::sharedStatusBarCover().writeState(cover);
    s["statusBarCover"] = std::move(cover);
    return s;
}

}  // namespace lumora
