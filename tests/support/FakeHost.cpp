/*
 * Keeps a pretend device in memory: a list of apps, property lists keyed by device path, and icons
 * keyed by bundle identifier. Paths pass through normalisedPath when stored, read and erased, so
 * different spellings of a path meet at the same key. The add functions fill these stores
 * silently, while installApp and setIconImage change them first and then notify observers.
 */
#include "support/FakeHost.h"

#include <algorithm>
#include <vector>

namespace lumora {

namespace {

PlistValue defaultInfoPlist(const HostApp& app) {
    PlistDict info;
    info["CFBundleIdentifier"] = app.bundleIdentifier;
    info["CFBundleDisplayName"] = app.displayName;
    return PlistValue(std::move(info));
}

}  // namespace

// Splits at slashes and rebuilds the path from the parts that count. For "/A/B.app/../m.plist" the
// empty part before the first slash is dropped, ".." removes B.app, and "/A/m.plist" remains. A
// ".." at the root is ignored, a relative path gains a leading slash, and an empty path becomes
// "/".
std::string FakeHost::normalisedPath(const std::string& devicePath) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= devicePath.size()) {
        // find gives npos after the last slash; the minimum turns that into the end of the string,
        // so the last part is still taken and the loop then ends.
        size_t end = std::min(devicePath.find('/', start), devicePath.size());
        std::string part = devicePath.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string path;
    for (const auto& part : parts) path += "/" + part;
    return path.empty() ? "/" : path;
}

void FakeHost::addApp(const HostApp& app, std::optional<PlistValue> infoPlist,
                      std::optional<PlistValue> metadata, std::optional<Image> icon) {
    // Duplicates are not checked: adding an identifier twice lists it twice, and lookups return
    // the first.
    apps_.push_back(app);
    plists_[normalisedPath(app.path + "/Info.plist")] =
        infoPlist ? *infoPlist : defaultInfoPlist(app);
    if (metadata) plists_[normalisedPath(app.path + "/../iTunesMetadata.plist")] = *metadata;
    if (icon) icons_[app.bundleIdentifier] = *icon;
}

HostApp FakeHost::addBuiltInApp(const std::string& bundleIdentifier,
                                const std::string& displayName) {
    HostApp app{bundleIdentifier, displayName, "/Applications/" + displayName + ".app"};
    addApp(app);
    return app;
}

HostApp FakeHost::addStoreApp(const std::string& bundleIdentifier, const std::string& displayName,
                              std::optional<int> genreId, const std::string& genre) {
    HostApp app{
        bundleIdentifier, displayName,
        "/private/var/mobile/Applications/" + bundleIdentifier + "/" + displayName + ".app"};
    std::optional<PlistValue> metadata;
    // The genre is stored just when there is a genreId; a genre given alone is dropped.
    if (genreId) metadata = PlistValue(PlistDict{{"genreId", *genreId}, {"genre", genre}});
    addApp(app, std::nullopt, metadata);
    return app;
}

void FakeHost::installApp(const HostApp& app) {
    addApp(app);
    // The app is registered before observers hear of it, so one that looks it up during the call
    // finds it.
    notify([&](HostObserver& o) { o.appInstalled(app.bundleIdentifier); });
}

void FakeHost::setDevicePlist(const std::string& devicePath, const PlistValue& plist) {
    plists_[normalisedPath(devicePath)] = plist;
}

void FakeHost::setIconImage(const std::string& bundleIdentifier, const Image& image) {
    icons_[bundleIdentifier] = image;
    notify([&](HostObserver& o) { o.iconChanged(bundleIdentifier); });
}

std::optional<HostApp> FakeHost::applicationWithDisplayIdentifier(
    const std::string& bundleIdentifier) const {
    for (const auto& app : apps_)
        if (app.bundleIdentifier == bundleIdentifier) return app;
    return std::nullopt;
}

std::optional<PlistValue> FakeHost::readDevicePlist(const std::string& devicePath) const {
    auto it = plists_.find(normalisedPath(devicePath));
    if (it == plists_.end()) return std::nullopt;
    return it->second;
}

std::optional<Image> FakeHost::iconImage(const std::string& bundleIdentifier) const {
    // Counted before the lookup, so requests for a missing icon count too.
    ++iconImageReads_;
    auto it = icons_.find(bundleIdentifier);
    if (it == icons_.end()) return std::nullopt;
    return it->second;
}

bool FakeHost::removeApplication(const std::string& bundleIdentifier) {
    // This is a copy, which matters because its path is still needed after the entry has been
    // erased from the list.
    auto app = applicationWithDisplayIdentifier(bundleIdentifier);
    if (!app) return false;
    std::erase_if(apps_, [&](const HostApp& a) { return a.bundleIdentifier == bundleIdentifier; });
    plists_.erase(normalisedPath(app->path + "/Info.plist"));
    plists_.erase(normalisedPath(app->path + "/../iTunesMetadata.plist"));
    icons_.erase(bundleIdentifier);
    return true;
}

bool FakeHost::installDownloadedApplication(const std::string& bundleIdentifier) {
    // The identifier doubles as the display name, and without a genreId no store metadata is
    // added. Observers are not notified here.
    addStoreApp(bundleIdentifier, bundleIdentifier);
    return true;
}

}  // namespace lumora
