/*
 * Keeps the node dictionary in memory and in step with its file: load fills it, the lookups read
 * it, and the operations that change it write the whole dictionary back at once. The edits are
 * made by CatalogueEdits and CatalogueReconciler on the dictionary passed to them; the code here
 * decides when they run and when the result is saved. newerThanFile_ marks a dictionary the file
 * does not hold yet, and makes load write it out instead of reading.
 */
#include "catalogue/IconCatalogue.h"

#include "base/Log.h"
#include "catalogue/AppIndexer.h"
#include "catalogue/CatalogueEdits.h"
#include "catalogue/CatalogueFile.h"
#include "catalogue/CatalogueLayout.h"
#include "catalogue/CatalogueReconciler.h"
#include "fonts/TextImageCache.h"

namespace lumora {

using namespace catalogue;

IconCatalogue::IconCatalogue(const Host& host) : host_(host) {}

void IconCatalogue::keepUnsaved(PlistDict catalogue) {
    _subNodeDictionary = std::move(catalogue);
    newerThanFile_ = true;
}

void IconCatalogue::load() {
    if (newerThanFile_) {
        // The flag falls only once a write succeeds, so after a failed one the memory copy stays
        // in charge and the next load tries again.
        newerThanFile_ = !CatalogueFile::write(_subNodeDictionary);
        checkIconPlistForInconsistentApps();
        return;
    }
    std::optional<PlistDict> stored = CatalogueFile::read();
    if (!stored) {
        CatalogueFile::keepBrokenFile();
        PlistDict built = AppIndexer(host_).buildCatalogue();
        // A catalogue that cannot be written (a full disk) is still shown; the next change
        // writes it whole.
        if (!CatalogueFile::write(built))
            log("The catalogue is kept in memory until it can be saved");
        // The catalogue is normally taken from the file just written, as on any later start; the
        // built one is used only when that read fails.
        stored = CatalogueFile::read();
        if (!stored) stored = std::move(built);
    }
    _subNodeDictionary = std::move(*stored);
    checkIconPlistForInconsistentApps();
}

bool IconCatalogue::createUnsortedNodeIfNecessary() {
    if (_subNodeDictionary.contains(kUnsortedNode)) return false;
    TextImageCache::store(kUnsortedNode, TextImageCache::Nodes, kUnsortedNode, false);
    CatalogueEdits::addUnsortedNode(_subNodeDictionary);
    CatalogueFile::write(_subNodeDictionary);
    return true;
}

bool IconCatalogue::unupdatedVersionOfAppAlreadyExists(const std::string& bundleIdentifier) const {
    return CatalogueEdits::containsApp(_subNodeDictionary, bundleIdentifier);
}

bool IconCatalogue::checkIconPlistForInconsistentApps() {
    if (!CatalogueReconciler(host_).reconcile(_subNodeDictionary)) return false;
    CatalogueFile::write(_subNodeDictionary);
    return true;
}

FinishedDownload IconCatalogue::processFinishedDownloadingIcon(
    const std::string& bundleIdentifier) {
    FinishedDownload result;
    if (bundleIdentifier.empty()) {
        log("Error: nil downloading icon");
        return result;
    }
    result.processed = true;
    // Asked before the append below, after which a new app would count as listed too.
    result.wasCatalogued = unupdatedVersionOfAppAlreadyExists(bundleIdentifier);
    // Does not wait for the host lookup, so an updated app the host no longer knows does not keep
    // the image of its old name.
    if (result.wasCatalogued) TextImageCache::remove(TextImageCache::Apps, bundleIdentifier);
    // The host may no longer know the app (removed meanwhile): there is no name to store then.
    if (std::optional<HostApp> app = host_.applicationWithDisplayIdentifier(bundleIdentifier)) {
        TextImageCache::store(app->displayName, TextImageCache::Apps, bundleIdentifier, true);
    }
    if (!result.wasCatalogued) {
        // An "Unsorted" node the root does not list gets listed too, or the new app could not
        // be reached.
        const size_t rootSize = CatalogueEdits::entriesOf(_subNodeDictionary, kRootNode).size();
        createUnsortedNodeIfNecessary();
        CatalogueEdits::appendToUnsorted(_subNodeDictionary, bundleIdentifier);
        // Comparing the root's size before and after notices the new entry whichever of the two
        // calls above added it.
        result.rootChanged =
            CatalogueEdits::entriesOf(_subNodeDictionary, kRootNode).size() != rootSize;
    }
    CatalogueFile::write(_subNodeDictionary);
    return result;
}

bool IconCatalogue::hasNode(const std::string& nodeName) const {
    return _subNodeDictionary.contains(nodeName);
}

int IconCatalogue::nodeIdentifier(const std::string& nodeName) const {
    return static_cast<int>(CatalogueEdits::nodeIdentifierOf(_subNodeDictionary, nodeName));
}

std::vector<CatalogueEntry> IconCatalogue::entriesOfNode(const std::string& nodeName) const {
    std::vector<CatalogueEntry> entries;
    for (const PlistValue& entry : CatalogueEdits::entriesOf(_subNodeDictionary, nodeName)) {
        CatalogueEntry item;
        if (const PlistValue* name = entry.find(kNameKey)) item.name = name->asString();
        // An entry without this key keeps the struct's default and so counts as an app.
        if (const PlistValue* isNode = entry.find(kIsNodeKey)) item.isNode = isNode->asBool();
        // Needs the name read above, since the shape number is looked up under it.
        if (item.isNode) item.nodeIdentifier = nodeIdentifier(item.name);
        entries.push_back(std::move(item));
    }
    return entries;
}

}  // namespace lumora
