// The organizer's deletes, new nodes and changes of shape and name.
#include <algorithm>
#include <cctype>

#include "base/Log.h"
#include "catalogue/AppsOrganizer.h"
#include "catalogue/CatalogueEdits.h"
#include "catalogue/CatalogueLayout.h"
#include "catalogue/CatalogueReach.h"
#include "fonts/TextImageCache.h"
#include "host/Host.h"

namespace lumora {

using namespace catalogue;

namespace {

constexpr const char* kUserAppsPrefix = "/private/var/mobile/Applications/";

bool isBlank(const std::string& name) {
    return std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isspace(c); });
}

}  // namespace

// ---- Delete ----

void AppsOrganizer::beginDeleteNode(bool confirmed, const std::string& bundleIdentifier) {
    const bool listShown = mode_ == kBrowse || mode_ == kEdit;
    const bool inRange = selectedIndex_ >= 0 && selectedIndex_ < int(entries_.size());
    const OrganizerEntry entry = inRange ? entries_[size_t(selectedIndex_)] : OrganizerEntry{};
    // A confirmed uninstall of an app that is not the one selected (the user moved on while
    // the host asked) still takes the app out of the copy, so that OK cannot write it back.
    if (confirmed && (!listShown || !inRange || entry.isNode || entry.name != bundleIdentifier)) {
        dropUninstalledApp(bundleIdentifier);
        return;
    }
    mode_ = kBrowse;
    if (!inRange || showsAll()) return;
    if (entry.isNode && entry.name == kRootNode) {
        setMessage("The top folder can't be deleted!!");
    } else if (!deletable(entry, confirmed)) {
        refuseDelete(entry);
    } else if (!deleteKeepsTreeWhole(entry)) {
        setMessage("Can't Delete!  Items would be lost!");
    } else {
        if (!entry.isNode && !confirmed && !listedElsewhere(entry)) leaveOut(entry.name);
        removeSelectedForDelete();
    }
}

// An app listed only here leaves with the host's uninstall, or, where the host has none, by
// itself: the app stays installed and only the catalogue loses it.
bool AppsOrganizer::deletable(const OrganizerEntry& entry, bool confirmed) const {
    if (listedElsewhere(entry)) return true;
    return entry.isNode ? listOf(entry.name).empty() : confirmed || !host_.offersUninstall();
}

void AppsOrganizer::leaveOut(const std::string& bundleIdentifier) {
    leftOut_.insert(bundleIdentifier);
    setMessage("Removed here only! App stays installed!");
}

// Every node and app the root reaches must still be reached once the entry leaves this node,
// except the entry itself when no node lists it any more (it leaves the catalogue).
bool AppsOrganizer::deleteKeepsTreeWhole(const OrganizerEntry& entry) const {
    PlistDict candidate = catalogue_;
    std::vector<OrganizerEntry> list = entries_;
    list.erase(list.begin() + selectedIndex_);
    setList(candidate, currentNode_, list);
    std::optional<OrganizerEntry> leaving;
    if (!listedElsewhere(entry)) leaving = entry;
    return keepsReach(candidate, leaving);
}

void AppsOrganizer::refuseDelete(const OrganizerEntry& entry) {
    if (entry.isNode) {
        setMessage("Can't Delete!  Node must be emptied first!");
        return;
    }
    std::optional<HostApp> app = host_.applicationWithDisplayIdentifier(entry.name);
    if (!app) {
        log("App to delete does not exist!!");
    } else if (app->path.starts_with(kUserAppsPrefix)) {
        askHostToUninstall(entry.name);
    } else {
        setMessage(host_.texts().systemAppsKept);
    }
}

// The host asks the user; on yes it removes the app and the answer comes back here as a
// confirmed delete, unless the organizer has been closed meanwhile.
void AppsOrganizer::askHostToUninstall(const std::string& bundleIdentifier) {
    std::weak_ptr<AppsOrganizer*> organizer = self_;
    host_.requestUninstall(bundleIdentifier, [organizer, bundleIdentifier](bool removed) {
        std::shared_ptr<AppsOrganizer*> alive = organizer.lock();
        if (removed && alive) (*alive)->beginDeleteNode(true, bundleIdentifier);
    });
}

void AppsOrganizer::removeSelectedForDelete() {
    const OrganizerEntry entry = entries_[size_t(selectedIndex_)];
    if (clipboard_ && clipboard_->sourceNode == currentNode_ && clipboard_->entry == entry) {
        clipboard_.reset();
    }
    deletedEntry_ = entry;
    entries_.erase(entries_.begin() + selectedIndex_);
    writeBack();
    mode_ = kDelete;
}

void AppsOrganizer::finishDelete() {
    if (mode_ != kDelete || !deletedEntry_) return;
    forgetEntryIfListedNowhere(*deletedEntry_);
    if (!entries_.empty() && selectedIndex_ >= int(entries_.size())) {
        selectedIndex_ = int(entries_.size()) - 1;
    }
    deletedEntry_.reset();
    mode_ = kBrowse;
}

void AppsOrganizer::forgetEntryIfListedNowhere(const OrganizerEntry& entry) {
    const bool listed = std::any_of(catalogue_.begin(), catalogue_.end(), [&](const auto& node) {
        return listHas(listOf(node.first), entry);
    });
    if (listed) return;
    if (entry.isNode) {
        catalogue_.erase(entry.name);
        std::erase(nodeStack_, entry.name);
    }
    textImagesToRemove_.insert(
        {entry.isNode ? TextImageCache::Nodes : TextImageCache::Apps, entry.name});
}

void AppsOrganizer::dropUninstalledApp(const std::string& bundleIdentifier) {
    if (!CatalogueEdits::containsApp(catalogue_, bundleIdentifier)) return;
    CatalogueEdits::removeApp(catalogue_, bundleIdentifier);
    const OrganizerEntry app{bundleIdentifier, false};
    if (clipboard_ && clipboard_->entry == app) clipboard_.reset();
    if (mode_ == kSwap && movedEntry_ == app) {
        movedEntry_.reset();
        mode_ = kBrowse;
    }
    // In swap mode the list on view lacks the lifted entry; it only loses the app.
    if (mode_ != kSwap) loadList();
    std::erase(entries_, app);
    select(selectedIndex_);
    textImagesToRemove_.insert({TextImageCache::Apps, bundleIdentifier});
}

// ---- New node ----

void AppsOrganizer::toggleNew() {
    if (mode_ == kPickNewShape) {
        mode_ = kBrowse;
        pickedShape_ = -1;
    } else if (mode_ == kBrowse && !showsAll()) {
        mode_ = kPickNewShape;
        pickedShape_ = 0;
    }
}

void AppsOrganizer::pickShape(int column, int row) {
    if (mode_ != kPickNewShape && mode_ != kPickChangedShape) return;
    pickedShape_ = std::clamp(column, 0, 9) + 10 * std::clamp(row, 0, 19);
    mode_ = mode_ == kPickNewShape ? kNameNewNode : kRenameNode;
}

void AppsOrganizer::back() {
    if (mode_ == kNameNewNode) mode_ = kPickNewShape;
    if (mode_ == kRenameNode) mode_ = kPickChangedShape;
}

// ---- Change ----

void AppsOrganizer::toggleChange() {
    if (mode_ == kPickChangedShape) {
        mode_ = kBrowse;
        pickedShape_ = -1;
        nodeBeingChanged_.clear();
        return;
    }
    if (mode_ != kBrowse || entries_.empty()) return;
    select(selectedIndex_);
    const OrganizerEntry entry = entries_[size_t(selectedIndex_)];
    const int shape = entry.isNode ? shapeOf(entry.name) : 0;
    if (!entry.isNode) {
        setMessage("Apps can't be changed!!");
    } else if (shape == kIOSNodeIdentifier) {
        setMessage(host_.texts().systemNodeLocked);
    } else if (shape == kUnsortedNodeIdentifier) {
        setMessage("The Unsorted folder can't be changed!!");
    } else if (entry.name == kRootNode) {
        setMessage("The top folder can't be changed!!");
    } else {
        mode_ = kPickChangedShape;
        pickedShape_ = shape >= 0 && shape < kShapeCount ? shape : 0;
        nodeBeingChanged_ = entry.name;
    }
}

// ---- Naming ----

bool AppsOrganizer::submitName(const std::string& name) {
    if (mode_ != kNameNewNode && mode_ != kRenameNode) return false;
    if (nameRefused(name)) return false;
    if (mode_ == kNameNewNode) {
        addNode(name);
    } else {
        renameNode(nodeBeingChanged_, name);
    }
    mode_ = kBrowse;
    pickedShape_ = -1;
    nodeBeingChanged_.clear();
    return true;
}

// A reserved name would make the node stand for the root, the "All" list or a folder the
// catalogue keeps itself; a blank one could not be seen or typed again.
bool AppsOrganizer::nameRefused(const std::string& name) {
    const bool keepsOwnName = mode_ == kRenameNode && name == nodeBeingChanged_;
    if (isBlank(name)) {
        setHighMessage("You must choose a name!");
    } else if (!keepsOwnName && catalogue_.contains(name)) {
        setHighMessage("Name is already being used!");
    } else if (!keepsOwnName && (isReservedNodeName(name, host_.texts()) || name == kAllNode)) {
        setHighMessage("Name is reserved!!");
    } else {
        return false;
    }
    return true;
}

void AppsOrganizer::addNode(const std::string& name) {
    catalogue_[name] = nodeDictionary(pickedShape_, {});
    TextImageCache::store(name, TextImageCache::Nodes, name, false);
    textImagesToRemove_.erase({TextImageCache::Nodes, name});
    const int at = std::clamp(selectedIndex_, 0, int(entries_.size()));
    entries_.insert(entries_.begin() + at, OrganizerEntry{name, true});
    writeBack();
}

void AppsOrganizer::renameNode(const std::string& oldName, const std::string& newName) {
    PlistArray children = CatalogueEdits::entriesOf(catalogue_, oldName);
    catalogue_.erase(oldName);
    catalogue_[newName] = nodeDictionary(pickedShape_, std::move(children));
    if (oldName != newName) {
        textImagesToRemove_.insert({TextImageCache::Nodes, oldName});
        textImagesToRemove_.erase({TextImageCache::Nodes, newName});
        TextImageCache::store(newName, TextImageCache::Nodes, newName, false);
    }
    const OrganizerEntry before{oldName, true};
    for (const auto& [nodeName, node] : PlistDict(catalogue_)) {
        std::vector<OrganizerEntry> list = listOf(nodeName);
        if (!listHas(list, before)) continue;
        std::replace(list.begin(), list.end(), before, OrganizerEntry{newName, true});
        writeBack(nodeName, list);
    }
    if (currentNode_ == oldName) currentNode_ = newName;
    std::replace(nodeStack_.begin(), nodeStack_.end(), oldName, newName);
    if (clipboard_ && clipboard_->sourceNode == oldName) clipboard_->sourceNode = newName;
    if (clipboard_ && clipboard_->entry == before) clipboard_->entry.name = newName;
    loadList();
    select(selectedIndex_);
}

}  // namespace lumora
