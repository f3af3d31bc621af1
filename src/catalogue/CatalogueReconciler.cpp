#include "catalogue/CatalogueReconciler.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "base/Log.h"
#include "catalogue/AppVisibility.h"
#include "catalogue/CatalogueEdits.h"
#include "catalogue/CatalogueLayout.h"
#include "catalogue/LeftOutApps.h"
#include "fonts/TextImageCache.h"

namespace lumora {

using catalogue::kUnsortedNode;

namespace {

// Case-insensitive order, ties broken by exact order so that exact duplicates end up adjacent.
bool sortsBefore(const std::string& a, const std::string& b) {
    int order = CatalogueReconciler::compareCaseInsensitive(a, b);
    return order != 0 ? order < 0 : a < b;
}

std::vector<std::string> installedIdentifiers(const Host& host) {
    std::vector<std::string> identifiers;
    for (const HostApp& app : host.allApplications()) identifiers.push_back(app.bundleIdentifier);
    std::sort(identifiers.begin(), identifiers.end(), sortsBefore);
    return identifiers;
}

std::vector<std::string> cataloguedIdentifiers(const PlistDict& catalogue) {
    std::vector<std::string> identifiers = CatalogueEdits::appIdentifiers(catalogue);
    std::sort(identifiers.begin(), identifiers.end(), sortsBefore);
    identifiers.erase(std::unique(identifiers.begin(), identifiers.end()), identifiers.end());
    return identifiers;
}

}  // namespace

CatalogueReconciler::CatalogueReconciler(const Host& host) : host_(host) {}

int CatalogueReconciler::compareCaseInsensitive(const std::string& a, const std::string& b) {
    const size_t length = std::min(a.size(), b.size());
    for (size_t i = 0; i < length; ++i) {
        int x = std::tolower(static_cast<unsigned char>(a[i]));
        int y = std::tolower(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

// A merge of the two sorted lists: a catalogued app sorting before the current installed one
// is gone, an installed one with no catalogued match is new unless the user left it out. Apps
// left out and uninstalled since are forgotten, so that a reinstall shows again.
bool CatalogueReconciler::reconcile(PlistDict& catalogue) const {
    const std::vector<std::string> installed = installedIdentifiers(host_);
    const std::vector<std::string> catalogued = cataloguedIdentifiers(catalogue);
    // No device has no apps at all: an empty list means the registry could not be read (a
    // missing or unmounted image), and reading it as "all uninstalled" would empty the user's
    // folders.
    if (installed.empty() && !catalogued.empty()) {
        log("The host lists no apps; the catalogue's %zu apps are kept", catalogued.size());
        return false;
    }
    // The same empty list must not make the user's left-out apps forgotten either.
    const std::set<std::string> leftOut =
        installed.empty() ? std::set<std::string>{} : LeftOutApps::forgetUninstalled(installed);
    bool changed = false;
    std::vector<std::string> gone;
    size_t c = 0;
    const TextImageCache::Batch names;  // many installs or removals: one index write
    for (const std::string& app : installed) {
        while (c < catalogued.size() && compareCaseInsensitive(catalogued[c], app) < 0) {
            gone.push_back(catalogued[c++]);
        }
        if (c == catalogued.size() || compareCaseInsensitive(catalogued[c], app) > 0) {
            if (!leftOut.contains(app)) changed = addInstalledApp(catalogue, app) || changed;
        } else {
            ++c;
        }
    }
    gone.insert(gone.end(), catalogued.begin() + static_cast<std::ptrdiff_t>(c), catalogued.end());
    removeCataloguedApps(catalogue, gone);
    return changed || !gone.empty();
}

bool CatalogueReconciler::addInstalledApp(PlistDict& catalogue,
                                          const std::string& bundleIdentifier) const {
    std::optional<HostApp> app = host_.applicationWithDisplayIdentifier(bundleIdentifier);
    if (!app) return false;
    std::optional<PlistValue> info = AppVisibility::infoPlist(host_, *app);
    if (AppVisibility::isHidden(info)) return false;
    const PlistValue* declared = info->find("CFBundleIdentifier");
    if (declared && declared->asString() == AppVisibility::kSpringBoardIdentifier) return false;
    TextImageCache::store(app->displayName, TextImageCache::Apps, bundleIdentifier, true);
    // An "Unsorted" node made here needs its label as much as one made for a download.
    if (!catalogue.contains(kUnsortedNode)) {
        TextImageCache::store(kUnsortedNode, TextImageCache::Nodes, kUnsortedNode, false);
    }
    CatalogueEdits::appendToUnsorted(catalogue, bundleIdentifier);
    return true;
}

void CatalogueReconciler::removeCataloguedApps(PlistDict& catalogue,
                                               const std::vector<std::string>& bundleIdentifiers) {
    if (bundleIdentifiers.empty()) return;
    TextImageCache::removeAll(TextImageCache::Apps, bundleIdentifiers);
    CatalogueEdits::removeApps(catalogue, bundleIdentifiers);
}

}  // namespace lumora
