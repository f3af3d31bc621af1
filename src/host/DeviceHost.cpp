/*
 * Serves the apps, icons and property lists found in a directory laid out like the phone's file
 * system. A scan walks the app folders, reuses cached results where file stamps still match, and
 * builds a fresh bundle list that replaces the old one under a mutex. Lookups copy entries out of
 * that list, while file contents are read from disk when asked for. Installing or removing an app
 * changes the disk first and then rescans, so the list follows the files. Device state is read
 * before the rest of the object exists, because the base class needs it.
 */
#include "host/DeviceHost.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

#include "base/FileUtil.h"
#include "base/Log.h"
#include "host/CalendarIcon.h"
#include "host/DevicePathResolver.h"
#include "host/DevicePreferences.h"
#include "host/DeviceScanCache.h"
#include "host/DeviceStateFile.h"
#include "host/StoreAppWriter.h"

namespace lumora {

namespace fs = std::filesystem;

namespace {

const char* const kCalendarIdentifier = "com.apple.mobilecal";
const char* const kStoreAppsDirectory = "var/mobile/Applications";
// The same folder as kStoreAppsDirectory, in the form the phone reports; the resolver drops the
// leading "private" before "var", so both lead to one place under the image root.
const char* const kStoreAppsDevicePath = "/private/var/mobile/Applications";

// Through the resolver like every file of the image; absent when device.plist is a link out.
std::optional<std::string> deviceStatePath(const std::string& imageRoot) {
    // Builds its own resolver instead of using the host's member, because the constructor reads
    // the state for its base class before resolver_ is initialised.
    std::optional<std::string> path = DevicePathResolver(imageRoot).imagePath("/device.plist");
    if (!path)
        log("%s/device.plist leads out of the device image; it is left alone", imageRoot.c_str());
    return path;
}

// Subdirectory names, sorted, optionally only those ending in ".app".
std::vector<std::string> sortedDirectories(const std::string& directory, bool bundlesOnly) {
    std::vector<std::string> names;
    std::error_code error;
    // With the error code a missing or unreadable folder gives an empty range instead of an
    // exception, so an image without store apps simply lists none.
    for (const auto& entry : fs::directory_iterator(directory, error)) {
        std::string name = entry.path().filename().string();
        if (name.starts_with(".")) continue;  // hidden: an install being written
        bool isBundle = name.size() > 4 && name.ends_with(".app");
        if (entry.is_directory(error) && (!bundlesOnly || isBundle)) names.push_back(name);
    }
    // Directory iteration has no defined order. Sorting makes scans repeatable, which also decides
    // which of two bundles with the same identifier is kept.
    std::sort(names.begin(), names.end());
    return names;
}

// Takes the first name key that holds text, else the folder name without its last four characters:
// "Chess.app" gives "Chess". The caller must pass a name ending in ".app", as the bundle listings
// ensure.
std::string displayNameOf(const PlistValue& info, const std::string& directoryName) {
    for (const char* key : {"CFBundleDisplayName", "CFBundleName"}) {
        const PlistValue* value = info.find(key);
        if (value && !value->asString().empty()) return value->asString();
    }
    return directoryName.substr(0, directoryName.size() - 4);
}

// The icon file the bundle names; only a plain file name inside the bundle is accepted.
std::optional<std::string> iconFileName(const PlistValue& info) {
    // "Icon" becomes "Icon.png" and "Icon.png" stays as it is, while "art/Icon.png" is refused
    // because of the slash. A missing key is treated like an empty name.
    const PlistValue* value = info.find("CFBundleIconFile");
    std::string name = value ? value->asString() : "";
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
        return std::nullopt;
    if (!name.ends_with(".png")) name += ".png";
    return name;
}

// "com.example.chess" becomes "Chess".
std::string nameFromIdentifier(const std::string& bundleIdentifier) {
    // Without a dot rfind returns npos, and adding 1 wraps to 0, so the whole identifier is used.
    // One that ends in a dot leaves nothing after it and also falls back to the whole.
    std::string name = bundleIdentifier.substr(bundleIdentifier.rfind('.') + 1);
    if (name.empty()) name = bundleIdentifier;
    // The cast matters: toupper is undefined for negative values, which a plain char can hold for
    // non-ASCII bytes.
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

}  // namespace

// An install killed part-way leaves its hidden staging folder; no later install of another
// app would clear it, so the start does.
DeviceHost::DeviceHost(const std::string& imageRoot, std::string scanCacheFile)
    : SessionHost(readDeviceState(imageRoot)),
      resolver_(imageRoot),
      scanCacheFile_(std::move(scanCacheFile)) {
    // Runs before the first scan, so leftovers are gone when the store folder is listed and
    // stamped. If the folder leads out of the image, nothing is removed.
    if (std::optional<std::string> applications = resolver_.imagePath(kStoreAppsDevicePath)) {
        if (size_t removed = StoreAppWriter::removeStaleStaging(*applications))
            log("Removed %zu unfinished installs", removed);
    }
    rescan();
}

void DeviceHost::rescan() {
    // The slow disk work happens before the lock is taken. A background reader waits only for the
    // swap and sees either the old list or the complete new one.
    std::vector<Bundle> bundles = scanImage();
    std::lock_guard lock(registryMutex_);
    bundles_ = std::move(bundles);
}

// A folder's sorted subdirectories, from the cache while the folder is unchanged; `cacheable`
// is false where a link may stand above the folder.
std::vector<std::string> DeviceHost::listing(const std::string& directory, bool bundlesOnly,
                                             bool cacheable, ScanCaches& caches) const {
    // The stamp is taken before the folder is read. The cache key is the directory alone, without
    // bundlesOnly, so a given folder must be listed with the same flag every time, as scanImage
    // does.
    const std::optional<EntryStamp> stamp = cacheable ? entryStamp(directory) : std::nullopt;
    if (stamp) {
        if (const std::vector<std::string>* names = caches.previous.listing(directory, *stamp)) {
            // Hits are copied into the next cache, which starts empty on each scan; folders that
            // have vanished therefore drop out by themselves.
            caches.next.keepListing(directory, *stamp, *names);
            return *names;
        }
    }
    std::vector<std::string> names = sortedDirectories(directory, bundlesOnly);
    if (stamp) caches.next.keepListing(directory, *stamp, names);
    return names;
}

// The bundle's identifier and name, from the cache while the bundle and its Info.plist are
// unchanged; absent (and logged) when its Info.plist leads out of the image.
std::optional<ScannedInfo> DeviceHost::scannedInfo(const std::string& directory,
                                                   const std::string& devicePath, bool cacheable,
                                                   ScanCaches& caches) const {
    const std::string infoFile = joinPath(directory, "Info.plist");
    const std::optional<EntryStamp> bundleStamp = cacheable ? entryStamp(directory) : std::nullopt;
    // Taken only when the bundle has a stamp, so a set infoStamp implies that bundleStamp can be
    // dereferenced below.
    const std::optional<EntryStamp> infoStamp = bundleStamp ? entryStamp(infoFile) : std::nullopt;
    if (infoStamp) {
        if (const ScannedInfo* info = caches.previous.info(directory, *bundleStamp, *infoStamp)) {
            caches.next.keepInfo(directory, *bundleStamp, *infoStamp, *info);
            return *info;
        }
    }
    std::optional<std::string> infoPath = resolver_.imagePath(devicePath + "/Info.plist");
    if (!infoPath) {
        log("Skipping %s: it leads out of the device image", devicePath.c_str());
        return std::nullopt;
    }
    // An unreadable Info.plist leaves the identifier empty. That result is cached as well, and
    // scanImage skips the bundle on seeing the empty identifier.
    ScannedInfo scanned;
    if (auto info = readPlistFile(*infoPath)) {
        const PlistValue* identifier = info->find("CFBundleIdentifier");
        if (identifier) scanned.identifier = identifier->asString();
        scanned.displayName = displayNameOf(*info, fs::path(directory).filename().string());
    }
    if (infoStamp) caches.next.keepInfo(directory, *bundleStamp, *infoStamp, scanned);
    return scanned;
}

// Works in two passes: first it gathers candidate bundles from both app folders, then it reads
// each one's identifier and drops the unusable ones. Needs no lock, since it touches only local
// data and members that stay fixed after construction.
std::vector<DeviceHost::Bundle> DeviceHost::scanImage() const {
    struct Candidate {
        std::string directory, devicePath, container;
    };
    ScanCaches caches;
    if (!scanCacheFile_.empty())
        caches.previous = DeviceScanCache::load(scanCacheFile_, imageRoot());
    std::vector<Candidate> candidates;
    std::string applications = joinPath(imageRoot(), "Applications");
    const bool applicationsCacheable = !resolver_.mayPassALink("/Applications");
    for (const auto& name : listing(applications, true, applicationsCacheable, caches))
        candidates.push_back({joinPath(applications, name), "/Applications/" + name, ""});
    std::string storeApps = joinPath(imageRoot(), kStoreAppsDirectory);
    const bool storeCacheable = !resolver_.mayPassALink(kStoreAppsDevicePath);
    // Store apps lie one level deeper: each folder here is a container, and the bundles are inside
    // it. The container is kept so that removal can take the whole of it.
    for (const auto& uuid : listing(storeApps, false, storeCacheable, caches)) {
        std::string container = joinPath(storeApps, uuid);
        for (const auto& name : listing(container, true, storeCacheable, caches))
            candidates.push_back({joinPath(container, name),
                                  std::string(kStoreAppsDevicePath) + "/" + uuid + "/" + name,
                                  container});
    }

    std::vector<Bundle> bundles;
    std::set<std::string> identifiers;
    for (const auto& candidate : candidates) {
        const bool cacheable = candidate.container.empty() ? applicationsCacheable : storeCacheable;
        std::optional<ScannedInfo> info =
            scannedInfo(candidate.directory, candidate.devicePath, cacheable, caches);
        if (!info) continue;
        if (info->identifier.empty()) {
            log("Skipping %s: no bundle identifier", candidate.devicePath.c_str());
            continue;
        }
        // The first bundle with an identifier wins. Candidates from Applications/ were added
        // first, so a store app cannot displace one of them.
        if (!identifiers.insert(info->identifier).second) {
            log("Skipping %s: identifier already installed", candidate.devicePath.c_str());
            continue;
        }
        HostApp app{info->identifier, info->displayName, candidate.devicePath};
        bundles.push_back({std::move(app), candidate.directory, candidate.container});
    }
    // A failed save is only logged; the scan result stands, and a later start has to read more
    // from the bundles.
    if (!scanCacheFile_.empty() &&
        !caches.next.saveIfChanged(scanCacheFile_, imageRoot(), caches.previous))
        log("Cannot write the device scan cache %s", scanCacheFile_.c_str());
    return bundles;
}

// Returns a copy rather than a pointer, because a rescan replaces the whole list once the lock is
// released.
std::optional<DeviceHost::Bundle> DeviceHost::bundleWithIdentifier(
    const std::string& bundleIdentifier) const {
    std::lock_guard lock(registryMutex_);
    for (const auto& bundle : bundles_)
        if (bundle.app.bundleIdentifier == bundleIdentifier) return bundle;
    return std::nullopt;
}

std::vector<HostApp> DeviceHost::allApplications() const {
    std::lock_guard lock(registryMutex_);
    std::vector<HostApp> apps;
    apps.reserve(bundles_.size());
    for (const auto& bundle : bundles_) apps.push_back(bundle.app);
    return apps;
}

std::optional<HostApp> DeviceHost::applicationWithDisplayIdentifier(
    const std::string& bundleIdentifier) const {
    auto bundle = bundleWithIdentifier(bundleIdentifier);
    if (!bundle) return std::nullopt;
    return bundle->app;
}

std::optional<PlistValue> DeviceHost::readDevicePlist(const std::string& devicePath) const {
    auto path = resolver_.imagePath(devicePath);
    if (!path) {
        log("Refusing to read %s: outside the device image", devicePath.c_str());
        return std::nullopt;
    }
    return readPlistFile(*path);
}

std::optional<Image> DeviceHost::iconImage(const std::string& bundleIdentifier) const {
    auto bundle = bundleWithIdentifier(bundleIdentifier);
    if (!bundle) return std::nullopt;
    // The plist is read afresh on each call, so a changed icon name takes effect without a rescan.
    // The icon's own path goes through the resolver too, since a plain file name may still be a
    // link.
    auto info = readDevicePlist(bundle->app.path + "/Info.plist");
    auto iconFile = info ? iconFileName(*info) : std::nullopt;
    auto iconPath =
        iconFile ? resolver_.imagePath(bundle->app.path + "/" + *iconFile) : std::nullopt;
    if (!iconPath) return std::nullopt;
    auto image = readPng(*iconPath);
    // The bundle's picture must load even for the calendar, as it sets the size of the drawn icon
    // and is its fallback.
    if (image && bundleIdentifier == kCalendarIdentifier) return CalendarIcon::forToday(*image);
    return image;
}

bool DeviceHost::installApp(const StoreAppSpec& spec) {
    if (spec.bundleIdentifier.empty() || isInstalled(spec.bundleIdentifier)) return false;
    if (!StoreAppWriter::write(imageRoot(), spec)) {
        log("Failed to install %s", spec.bundleIdentifier.c_str());
        return false;
    }
    // The rescan comes before the notification, so an observer that looks the app up at once finds
    // it.
    rescan();
    notify([&](HostObserver& o) { o.appInstalled(spec.bundleIdentifier); });
    return true;
}

bool DeviceHost::installDownloadedApplication(const std::string& bundleIdentifier) {
    // The empty fields mean no genre and no icon of its own. Unlike installApp, this tells no
    // observers and leaves that to the caller.
    StoreAppSpec spec{bundleIdentifier, nameFromIdentifier(bundleIdentifier), {}, {}, {}};
    if (!StoreAppWriter::write(imageRoot(), spec)) return false;
    rescan();
    return true;
}

bool DeviceHost::setIconImage(const std::string& bundleIdentifier, const Image& image) {
    auto bundle = bundleWithIdentifier(bundleIdentifier);
    if (!bundle || image.empty()) return false;
    std::string infoPath = joinPath(bundle->directory, "Info.plist");
    PlistValue info;
    if (auto stored = readPlistFile(infoPath)) info = std::move(*stored);
    auto iconFile = iconFileName(info);
    if (!iconFile) {
        // A bundle that names no usable icon gets one, and the plist is written before the
        // picture. No rescan follows, because the registry holds nothing about icons.
        iconFile = "Icon.png";
        info.dict()["CFBundleIconFile"] = *iconFile;
        if (!writePlistFile(infoPath, info)) return false;
    }
    if (!writePng(joinPath(bundle->directory, *iconFile), image)) {
        log("Failed to write the icon of %s", bundleIdentifier.c_str());
        return false;
    }
    notify([&](HostObserver& o) { o.iconChanged(bundleIdentifier); });
    return true;
}

std::optional<StorageDirectories> DeviceHost::storageDirectories() const {
    const auto mobile = imagePath("/var/mobile/");
    const auto music = imagePath("/var/mobile/Media/iTunes_Control/");
    const auto photos = imagePath("/var/mobile/Media/DCIM/");
    const auto apps = imagePath("/var/mobile/Applications/");
    // All four folders must resolve inside the image; a single one leading out makes the whole
    // answer absent.
    if (!mobile || !music || !photos || !apps) return std::nullopt;
    return StorageDirectories{*mobile, {*music}, {*photos}, {*apps}, deviceState().fileSystemSpace};
}

bool DeviceHost::removeApplication(const std::string& bundleIdentifier) {
    auto bundle = bundleWithIdentifier(bundleIdentifier);
    if (!bundle) return false;
    // A store app goes with its whole container (metadata and documents included).
    const std::string& doomed = bundle->container.empty() ? bundle->directory : bundle->container;
    std::error_code error;
    fs::remove_all(doomed, error);
    // Rescans even after a failed removal, which may have deleted part of the files, so the
    // registry shows what is left.
    rescan();
    return !error;
}

// The brightness and location services go to the system's preference files too.
bool DeviceHost::storeDeviceState(const DeviceState& state) {
    const std::optional<std::string> path = deviceStatePath(imageRoot());
    const bool stored = path && DeviceStateFile::write(*path, state);
    // The preferences are written first in this expression, so a failed device.plist does not keep
    // them from being stored; the result is true only when both succeed.
    return DevicePreferences::write(imageRoot(), state) && stored;
}

DeviceState DeviceHost::readDeviceState(const std::string& imageRoot) {
    const std::optional<std::string> path = deviceStatePath(imageRoot);
    DeviceState state = path ? DeviceStateFile::read(*path) : DeviceState{};
    // Comes second so that usable preference values override device.plist. A stored brightness of
    // 1.4 is capped to 1.0, while -0.5 is rejected and the value from device.plist stays.
    DevicePreferences::readInto(imageRoot, state);
    return state;
}

}  // namespace lumora
