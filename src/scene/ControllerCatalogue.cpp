// The catalogue seen from the scene: loading the root level, reloading, the "Unsorted" node,
// the first indexing on a background thread, and the host's installs, downloads and icon
// changes applied to the ring items.
#include <utility>

#include "base/Log.h"
#include "base/MainQueue.h"
#include "catalogue/AppIndexer.h"
#include "catalogue/DockStore.h"
#include "catalogue/IconCatalogue.h"
#include "catalogue/IndexingObserver.h"
#include "items/DockItem.h"
#include "items/IconOrNode.h"
#include "menus/IndexingPListMenu.h"
#include "overlays/InfoBar.h"
#include "scene/LumoraViewController.h"
#include "tabs/Tab.h"

namespace lumora {
namespace {

// Relays the indexer's reports to the indexing menu (both run under the menu's own lock).
// Each report changes the menu, then wakes the frame loop to draw it.
class IndexingMenuReporter : public IndexingObserver {
public:
    // Holds a reference, so the menu must outlive the reporter and the thread that calls it. The
    // "Done" tap meets this by running finishIndexingThread before the menu starts to fade out and
    // is destroyed.
    explicit IndexingMenuReporter(IndexingPListMenu& menu) : menu_(menu) {}
    void indexApp(const std::string& bundleIdentifier) override {
        menu_.indexApp(bundleIdentifier);
        MainQueue::shared().wakeLoop();
    }
    void finishedIndexing() override {
        menu_.finishedIndexing();
        MainQueue::shared().wakeLoop();
    }
    void indexNotSaved(const std::string& reason) override {
        menu_.indexNotSaved(reason);
        MainQueue::shared().wakeLoop();
    }

private:
    IndexingPListMenu& menu_;
};

}  // namespace

// Needs a host, which is dereferenced when the catalogue is first created; later loads reuse the
// same object. The catalogue is read before buildItemList asks it for the root's entries, and the
// held downloads come last because they need both the catalogue and the ring items.
void LumoraViewController::loadIconInformation() {
    if (!catalogue_) catalogue_ = std::make_unique<IconCatalogue>(*environment_.host);
    catalogue_->load();
    resetNavigationToRoot();
    _arrayOfNextNodesAndIcons.clear();
    _arrayOfCurrentNodesAndIcons = buildItemList("-", ListPurpose::Root);
    applyFinishedDownloadsHeldBeforeCatalogue();
}

// Drops the selection but not a pan under way, which goes on turning the ring.
void LumoraViewController::reloadIconInformation() {
    resetRingToRest();
    IconOrNode::setRedForPurple(0.2f);
    _iconSelected.fill(false);
    _dockItemSelected.fill(false);
    _someIconSelected = _someDockItemSelected = _bigAndPreviousNodesSelected = false;
    if (catalogue_) catalogue_->release();
    _arrayOfCurrentNodesAndIcons.clear();
    loadIconInformation();
    ringsPlacedNextUpdate_ = true;
}

// The reload happens when the catalogue reports true, so calling this again while it reports false
// leaves the rings and the user's place in them alone.
void LumoraViewController::createUnsortedNodeIfNecessary() {
    if (catalogue_ && catalogue_->createUnsortedNodeIfNecessary()) reloadIconInformation();
}

bool LumoraViewController::unupdatedVersionOfAppAlreadyExists(
    const std::string& bundleIdentifier) const {
    return catalogue_ && catalogue_->unupdatedVersionOfAppAlreadyExists(bundleIdentifier);
}

void LumoraViewController::startIndexing() {
    if (!indexingMenu() || indexingThread_.joinable()) return;
    indexingReporter_ = std::make_unique<IndexingMenuReporter>(*indexingMenu());
    Host* host = environment_.host;
    IndexingObserver* reporter = indexingReporter_.get();
    indexingThread_ =
        std::thread([host, reporter] { AppIndexer(*host, reporter).createIconsPlist(); });
}

bool LumoraViewController::backgroundWorkPending() const {
    return indexingThread_.joinable() && indexingMenu() &&
           indexingMenu()->currentScreen() != IndexingPListMenu::kComplete;
}

// The join must come first, since the thread calls the reporter through a plain pointer. Without a
// started thread this merely clears the reporter.
void LumoraViewController::finishIndexingThread() {
    if (indexingThread_.joinable()) indexingThread_.join();
    indexingReporter_.reset();
}

// An app the catalogue doesn't know yet needs "Unsorted" to be listed in. The identifier is
// recorded once, even if the start is reported twice, and also while there is no catalogue.
void LumoraViewController::downloadStarted(const std::string& bundleIdentifier) {
    auto& downloads = IconOrNode::arrayOfSBDownloadingIcons();
    if (!unupdatedVersionOfAppAlreadyExists(bundleIdentifier)) createUnsortedNodeIfNecessary();
    if (std::find(downloads.begin(), downloads.end(), bundleIdentifier) == downloads.end()) {
        downloads.push_back(bundleIdentifier);
    }
}

void LumoraViewController::processFinishedDownloadingIcon(const std::string& bundleIdentifier) {
    if (!catalogue_) {
        // The first indexing is still running: the download finishes once the catalogue loads.
        finishedDownloadsBeforeCatalogue_.push_back(bundleIdentifier);
        return;
    }
    const FinishedDownload finished = catalogue_->processFinishedDownloadingIcon(bundleIdentifier);
    if (!finished.processed) return;
    for (ItemArray* items : {&_arrayOfPreviousNodesAndIcons, &_arrayOfCurrentNodesAndIcons,
                             &_arrayOfNextNodesAndIcons}) {
        for (const auto& item : *items) {
            if (item->isDownloadOf(bundleIdentifier)) item->convertToNondownloadingIcon();
        }
    }
    auto& downloads = IconOrNode::arrayOfSBDownloadingIcons();
    auto last = std::find(downloads.rbegin(), downloads.rend(), bundleIdentifier);
    if (last != downloads.rend()) downloads.erase(std::next(last).base());
    downloadingIconGone(bundleIdentifier);
    // A root that now lists "Unsorted" shows it.
    if (finished.rootChanged) rootReloadPending_ = true;
}

void LumoraViewController::applyFinishedDownloadsHeldBeforeCatalogue() {
    // The exchange empties the member before the loop, so the list being walked can't change if
    // processFinishedDownloadingIcon holds an identifier back again.
    for (const std::string& bundleIdentifier : std::exchange(finishedDownloadsBeforeCatalogue_, {}))
        processFinishedDownloadingIcon(bundleIdentifier);
}

// The rings are rebuilt without the download's icon once the scene is idle.
void LumoraViewController::downloadRemoved(const std::string& bundleIdentifier) {
    std::erase(IconOrNode::arrayOfSBDownloadingIcons(), bundleIdentifier);
    downloadingIconGone(bundleIdentifier);
    rootReloadPending_ = true;
}

void LumoraViewController::shouldUpdateIconsWithIdentifier(const std::string& bundleIdentifier) {
    for (ItemArray* items : {&_arrayOfPreviousNodesAndIcons, &_arrayOfCurrentNodesAndIcons,
                             &_arrayOfNextNodesAndIcons}) {
        for (const auto& item : *items) {
            if (item->isInstalledIconOf(bundleIdentifier)) item->updateIconImage();
        }
    }
}

void LumoraViewController::wifiRegained() {
    Tab::regainWifiUpdate();
}

void LumoraViewController::appOpened(const std::string& bundleIdentifier) {
    recordLaunchForSearch(bundleIdentifier);
    appZoom_.start(AppZoom::Direction::Opening);
}

void LumoraViewController::returnedFromApp() {
    contractStatusBarCover();
    appZoom_.start(AppZoom::Direction::Closing);
    InfoBar::sharedInfoBar().lumoraReturnUpdate();
    Tab::lumoraReturnUpdate();
}

void LumoraViewController::wifiBarCountDetermined(int bars) {
    InfoBar::sharedInfoBar().updateWifiBarCount(bars);
}

void LumoraViewController::ipAddressMayHaveChanged() {
    Tab::ipAddressUpdate();
}

// With no catalogue or a busy scene the change is just noted; applyChangesHeldWhileBusy does the
// check later.
void LumoraViewController::installedAppsChanged() {
    // Installs and removals outside a download reach the catalogue as at a load: reconcile,
    // and show the root afresh when anything changed (once nothing animates and no menu shows).
    if (!catalogue_ || sceneBusy()) {
        appsChangedWhileBusy_ = true;
        return;
    }
    if (catalogue_->checkIconPlistForInconsistentApps()) reloadIconInformation();
}

bool LumoraViewController::sceneBusy() const {
    return _animating || _menuMode != MenuMode::None || search_.active;
}

// Both flags lead to at most one reload. They are left set while the scene is busy or the
// catalogue is absent, so nothing held is lost.
void LumoraViewController::applyChangesHeldWhileBusy() {
    if (!catalogue_ || sceneBusy()) return;
    bool reload = std::exchange(rootReloadPending_, false);
    if (std::exchange(appsChangedWhileBusy_, false)) {
        // The check stands before the "or" on purpose: with the operands swapped, a pending reload
        // would short-circuit it and the catalogue would not be reconciled.
        reload = catalogue_->checkIconPlistForInconsistentApps() || reload;
    }
    if (reload) reloadIconInformation();
}

}  // namespace lumora

namespace lumora {

void LumoraViewController::loadDockItems() {
    LoadedDock dock = DockStore::loadDockItems(environment_.host);
    _dockDictionary = std::move(dock.dockDictionary);
    _arrayOfDockItems = DockItem::itemsFromEntries(dock.dockEntries);
}

void LumoraViewController::reloadDockItems(const PlistDict* unsaved) {
    LoadedDock dock = unsaved ? DockStore::dockFromDictionary(*unsaved, environment_.host)
                              : DockStore::reloadDockItems(environment_.host);
    _dockDictionary = std::move(dock.dockDictionary);
    _arrayOfDockItems = DockItem::itemsFromEntries(dock.dockEntries);
    _dockOrbitRotation = dock.dockOrbitRotation;
    _dockOrbitVelocity = dock.dockOrbitVelocity;
    _dockItemOffset = dock.dockItemOffset;
}

}  // namespace lumora
