/*
 * Presents the desktop entries as the session's apps and starts, follows and ends their processes.
 * Lookups copy entries under registryMutex_, because refresh() swaps in a new list and icon theme
 * and then tells the observers what differs. A launch either switches to the running app or spawns
 * processes, whose pids stay in processes_ until the child watch or a quit removes them; the base
 * class is told of launches and quits. processes_ has no lock, so the methods that use it must run
 * on one thread. Periodic device readings come from the watcher's thread through the main queue.
 */
#include "desktop/DesktopHost.h"

#include <gio/gdesktopappinfo.h>
#include <signal.h>

#include <algorithm>
#include <set>

#include "base/Log.h"
#include "base/MainQueue.h"
#include "desktop/DesktopCategories.h"
#include "desktop/DesktopDefaults.h"
#include "desktop/DesktopDeviceState.h"
#include "desktop/DesktopEntryFiles.h"
#include "desktop/DesktopStorage.h"
#include "desktop/DesktopWatcher.h"
#include "desktop/IconRaster.h"
#include "desktop/IconTheme.h"
#include "desktop/WindowActivation.h"
#include "host/DeviceStateFile.h"

namespace lumora {
namespace {

const char* const kInfoPlistSuffix = "/Info.plist";
const char* const kMetadataSuffix = "/../iTunesMetadata.plist";

HostApp appOf(const DesktopEntry& entry) {
    return {entry.id, entry.name, entry.filePath};
}

PlistValue infoPlist(const DesktopEntry& entry) {
    PlistValue info;
    info.dict()["CFBundleIdentifier"] = entry.id;
    info.dict()["CFBundleDisplayName"] = entry.name;
    return info;
}

std::optional<PlistValue> metadataPlist(const DesktopEntry& entry) {
    std::optional<DesktopGenre> genre = DesktopCategories::genreFor(entry.categories);
    if (!genre) return std::nullopt;
    PlistValue metadata;
    metadata.dict()["genreId"] = static_cast<int64_t>(genre->genreId);
    metadata.dict()["genre"] = std::string(genre->genre);
    return metadata;
}

std::shared_ptr<IconTheme> currentIconTheme() {
    return std::make_shared<IconTheme>(IconTheme::userThemeName(), IconSearchPaths::standard());
}

struct LaunchedProcesses {
    std::vector<int> pids;
};

// GIO calls this for each process it spawns, before the launch call returns, so data may point to
// a local of startProcesses().
void rememberProcess(GDesktopAppInfo*, GPid pid, gpointer data) {
    static_cast<LaunchedProcesses*>(data)->pids.push_back(pid);
}

HostTexts desktopTexts(const std::vector<DesktopEntry>& entries) {
    std::string centre = "Software";
    if (auto id = DesktopDefaults::programFor(DesktopRole::SoftwareCentre, entries)) {
        for (const DesktopEntry& entry : entries)
            if (entry.id == *id) centre = entry.name;
    }
    return HostTexts::desktop(DesktopDefaults::desktopName(DesktopEntries::currentDesktops()),
                              centre);
}

struct DockRole {
    DesktopRole role;
    const char* program;  // what the machine lacks when no program takes the role
    const char* address;
};

// Several keys may share a role and differ only in the address: three open the browser, one with
// no address and two with a page each. A key outside the table gives no role.
std::optional<DockRole> dockRoleFor(const std::string& key) {
    static const std::map<std::string, DockRole> kRoles = {
        {"Safari", {DesktopRole::Browser, "web browser", ""}},
        {"Twitter", {DesktopRole::Browser, "web browser", "https://twitter.com/"}},
        {"Facebook", {DesktopRole::Browser, "web browser", "https://www.facebook.com/"}},
        {"Email", {DesktopRole::Mail, "mail program", ""}},
        {"Music", {DesktopRole::Music, "music player", ""}},
        {"Settings", {DesktopRole::Settings, "settings program", ""}},
        {"Cydia", {DesktopRole::SoftwareCentre, "software centre", ""}},
        {"Phone", {DesktopRole::Terminal, "terminal", ""}},
    };
    auto found = kRoles.find(key);
    if (found == kRoles.end()) return std::nullopt;
    return found->second;
}

DesktopDeviceSources sourcesOf(const DesktopHostOptions& options) {
    return {options.powerSupplyDirectory, options.backlightDirectory, options.rfkillDirectory,
            options.useSystemServices};
}

}  // namespace

// The base class is built first, while options still holds its values; device_ reads options_, as
// the parameter has been moved from by then. Members are initialised in order of declaration, so
// options_ must be declared before device_.
DesktopHost::DesktopHost(DesktopHostOptions options)
    : SessionHost(DesktopDeviceState(sourcesOf(options)).read()),
      options_(std::move(options)),
      device_(std::make_unique<DesktopDeviceState>(sourcesOf(options_))),
      self_(std::make_shared<DesktopHost*>(this)) {
    entries_ = DesktopEntries::list();
    texts_ = desktopTexts(entries_);
    icons_ = currentIconTheme();
    if (!options_.watchApplications) return;
    // Callbacks hold a weak pointer to self_ instead of this, so one that starts after the
    // destructor does nothing. Locking it keeps the pointer alive, not the host, so callbacks rely
    // on running on the thread that destroys the host.
    std::weak_ptr<DesktopHost*> weak = self_;
    watcher_ = std::make_unique<DesktopWatcher>([weak] {
        if (auto host = weak.lock()) (*host)->refresh();
    });
    if (options_.deviceStateInterval == 0) return;
    // Readings wait on system services, so they are taken on the watcher's thread.
    watcher_->every(options_.deviceStateInterval,
                    [weak, reader = std::make_shared<DesktopDeviceState>(sourcesOf(options_))] {
                        // Uses a reader of its own and touches no member of the host; only the
                        // posted block does that, once the weak pointer locks.
                        DeviceState state = reader->read();
                        post([weak, state] {
                            if (auto host = weak.lock()) (*host)->updateDeviceState(state);
                        });
                    });
}

DesktopHost::~DesktopHost() {
    // The source of new callbacks goes first. Blocks already posted can outlast it; once self_ is
    // reset their weak pointer no longer locks and they do nothing.
    watcher_.reset();
    self_.reset();
}

// Gives a copy, as refresh() may replace entries_ once the lock is released and a reference would
// dangle.
std::optional<DesktopEntry> DesktopHost::entryWithIdentifier(
    const std::string& bundleIdentifier) const {
    std::lock_guard lock(registryMutex_);
    for (const DesktopEntry& entry : entries_)
        if (entry.id == bundleIdentifier) return entry;
    return std::nullopt;
}

std::optional<DesktopEntry> DesktopHost::entryWithPath(const std::string& filePath) const {
    std::lock_guard lock(registryMutex_);
    for (const DesktopEntry& entry : entries_)
        if (entry.filePath == filePath) return entry;
    return std::nullopt;
}

std::vector<HostApp> DesktopHost::allApplications() const {
    std::lock_guard lock(registryMutex_);
    std::vector<HostApp> apps;
    apps.reserve(entries_.size());
    for (const DesktopEntry& entry : entries_) apps.push_back(appOf(entry));
    return apps;
}

std::optional<HostApp> DesktopHost::applicationWithDisplayIdentifier(
    const std::string& bundleIdentifier) const {
    std::optional<DesktopEntry> entry = entryWithIdentifier(bundleIdentifier);
    if (!entry) return std::nullopt;
    return appOf(*entry);
}

std::vector<std::string> DesktopHost::searchTerms(const std::string& bundleIdentifier) const {
    std::optional<DesktopEntry> entry = entryWithIdentifier(bundleIdentifier);
    return entry ? entry->searchTerms : std::vector<std::string>{};
}

// The path is taken apart as text and never opened: /a/x.desktop/Info.plist loses its 11-character
// suffix, and the entry whose file is /a/x.desktop supplies the answer. Without a known suffix or
// a matching entry there is no plist.
std::optional<PlistValue> DesktopHost::readDevicePlist(const std::string& devicePath) const {
    for (const char* suffix : {kInfoPlistSuffix, kMetadataSuffix}) {
        if (!devicePath.ends_with(suffix)) continue;
        auto entry = entryWithPath(devicePath.substr(0, devicePath.size() - strlen(suffix)));
        if (!entry) return std::nullopt;
        // Compares pointers, not text, which works because the loop runs over these same two
        // constants.
        return suffix == kInfoPlistSuffix ? infoPlist(*entry) : metadataPlist(*entry);
    }
    return std::nullopt;
}

AppOrigin DesktopHost::applicationOrigin(const HostApp& app) const {
    std::optional<DesktopEntry> entry = entryWithIdentifier(app.bundleIdentifier);
    return entry && entry->desktopOwn ? AppOrigin::System : AppOrigin::Store;
}

std::optional<Image> DesktopHost::iconImage(const std::string& bundleIdentifier) const {
    std::optional<DesktopEntry> entry = entryWithIdentifier(bundleIdentifier);
    if (!entry) return std::nullopt;
    std::shared_ptr<IconTheme> icons;
    {
        std::lock_guard lock(registryMutex_);
        // Only the pointer is taken under the lock, so a refresh can replace icons_ during the
        // search while this copy keeps the old theme alive.
        icons = icons_;
    }
    std::optional<std::string> file = icons->find(entry->icon, kIconSize);
    if (!file) return std::nullopt;
    std::optional<Image> image = IconRaster::load(*file, kIconSize);
    if (!image) log("Cannot read the icon %s of %s", file->c_str(), bundleIdentifier.c_str());
    return image;
}

// Reads the disk before taking the lock and notifies after releasing it, so observers can call
// methods that lock registryMutex_ themselves. With old {a, b} and fresh {b, c}, a is quit and
// reported removed, then c is reported installed; b is reported only if its icon key differs.
void DesktopHost::refresh() {
    std::vector<DesktopEntry> fresh = DesktopEntries::list();
    std::vector<DesktopEntry> old;
    {
        std::lock_guard lock(registryMutex_);
        old = std::move(entries_);
        entries_ = fresh;
        icons_ = currentIconTheme();
    }
    auto find = [](const std::vector<DesktopEntry>& list, const std::string& id) {
        return std::find_if(list.begin(), list.end(),
                            [&](const DesktopEntry& e) { return e.id == id; });
    };
    for (const DesktopEntry& entry : old) {
        if (find(fresh, entry.id) != fresh.end()) continue;
        // Calls the base class's quit, not this class's: the session drops the app, but its
        // processes get no signal and stay in processes_.
        SessionHost::quitApplication(entry.id);
        notify([&](HostObserver& o) { o.appRemoved(entry.id); });
    }
    for (const DesktopEntry& entry : fresh) {
        auto before = find(old, entry.id);
        if (before == old.end()) {
            notify([&](HostObserver& o) { o.appInstalled(entry.id); });
        } else if (before->icon != entry.icon) {
            notify([&](HostObserver& o) { o.iconChanged(entry.id); });
        }
    }
}

bool DesktopHost::launchApplication(const std::string& bundleIdentifier) {
    return launch(bundleIdentifier, {});
}

bool DesktopHost::launchApplicationWithAddress(const std::string& bundleIdentifier,
                                               const std::string& address) {
    return launch(bundleIdentifier, address);
}

std::optional<HostShortcut> DesktopHost::dockShortcut(const std::string& key) const {
    std::optional<DockRole> role = dockRoleFor(key);
    if (!role) return std::nullopt;
    std::vector<DesktopEntry> entries;
    {
        std::lock_guard lock(registryMutex_);
        entries = entries_;
    }
    HostShortcut shortcut;
    shortcut.address = role->address;
    if (auto program = DesktopDefaults::programFor(role->role, entries)) {
        shortcut.runIdentifier = *program;
    } else {
        shortcut.missing = std::string("This computer has no ") + role->program;
    }
    return shortcut;
}

bool DesktopHost::launch(const std::string& bundleIdentifier, const std::string& address) {
    std::optional<DesktopEntry> entry = entryWithIdentifier(bundleIdentifier);
    if (!entry) return false;
    // An app that runs already is brought to the front rather than started twice; an address
    // to open goes to a new start, as a raised window would not get it.
    if (address.empty() && !runningProcesses(bundleIdentifier).empty()) {
        const SwitchWay way = switchToRunningApp(*entry, runningProcesses(bundleIdentifier));
        log("Switched to %s: %s", bundleIdentifier.c_str(), describeSwitchWay(way));
        // On NewCopy the launch goes on to start another process; otherwise the session is told
        // and nothing is spawned.
        if (way != SwitchWay::NewCopy) {
            SessionHost::launchApplication(bundleIdentifier);
            SessionHost::returnToHomeScreen();
            return true;
        }
    }
    std::vector<int> pids = startProcesses(*entry, address);
    if (pids.empty()) return false;
    // The list is created only when there is a pid to put in it, and processEnded() erases it with
    // the last one, so an ID found in processes_ has at least one process. A second copy joins the
    // same list: with 100 and 200 in it, the app counts as running until both have ended.
    std::vector<int>& running = processes_[bundleIdentifier];
    for (int pid : pids) {
        running.push_back(pid);
        std::weak_ptr<DesktopHost*> weak = self_;
        watcher_->watchChild(pid, [weak, bundleIdentifier, pid] {
            if (auto host = weak.lock()) (*host)->processEnded(bundleIdentifier, pid);
        });
    }
    SessionHost::launchApplication(bundleIdentifier);
    SessionHost::returnToHomeScreen();
    return true;
}

// The processes GIO spawned; none when the launch failed or went through D-Bus activation,
// which leaves no child of ours to follow.
std::vector<int> DesktopHost::startProcesses(const DesktopEntry& entry,
                                             const std::string& address) {
    GDesktopAppInfo* info = DesktopEntryFiles::appInfo(entry.filePath);
    if (!info) {
        log("Cannot read %s", entry.filePath.c_str());
        return {};
    }
    GAppLaunchContext* context = g_app_launch_context_new();
    LaunchedProcesses launched;
    GError* error = nullptr;
    // GLib leaves the children unreaped, so their pids stay valid for the child watch that
    // launch() sets up.
    const auto flags = static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD);
    GList* uris =
        address.empty() ? nullptr : g_list_append(nullptr, const_cast<char*>(address.c_str()));
    bool started = g_desktop_app_info_launch_uris_as_manager(
        info, uris, context, flags, nullptr, nullptr, rememberProcess, &launched, &error);
    // Frees the list node only; its data is the buffer of address.
    g_list_free(uris);
    if (!started) {
        log("Cannot launch %s: %s", entry.id.c_str(), error ? error->message : "unknown error");
    } else if (launched.pids.empty()) {
        log("%s started without a process of ours to follow", entry.id.c_str());
    }
    if (error) g_error_free(error);
    g_object_unref(context);
    g_object_unref(info);
    return launched.pids;
}

// After a quit the list is already gone, so the late child watch finds nothing and the session is
// not told twice. If the app was started again meanwhile, the old pid is not in the new list: with
// only 300 listed, the end of 100 changes nothing.
void DesktopHost::processEnded(const std::string& bundleIdentifier, int pid) {
    auto running = processes_.find(bundleIdentifier);
    if (running == processes_.end()) return;
    std::erase(running->second, pid);
    if (!running->second.empty()) return;
    processes_.erase(running);
    SessionHost::quitApplication(bundleIdentifier);
}

// Sends SIGTERM and does not wait for the processes to end. An app with no followed process still
// reaches the base class.
void DesktopHost::quitApplication(const std::string& bundleIdentifier) {
    auto running = processes_.find(bundleIdentifier);
    if (running != processes_.end()) {
        for (int pid : running->second) kill(pid, SIGTERM);
        // The child watch reaps them; the app leaves the list now, as the user asked.
        processes_.erase(running);
    }
    SessionHost::quitApplication(bundleIdentifier);
}

std::vector<int> DesktopHost::runningProcesses(const std::string& bundleIdentifier) const {
    auto running = processes_.find(bundleIdentifier);
    return running == processes_.end() ? std::vector<int>{} : running->second;
}

void DesktopHost::requestUninstall(const std::string& bundleIdentifier,
                                   std::function<void(bool removed)> done) {
    log("%s is a desktop entry: the system's package manager removes it, not Lumora",
        bundleIdentifier.c_str());
    if (done) done(false);
}

std::optional<StorageDirectories> DesktopHost::storageDirectories() const {
    return desktopStorageDirectories();
}

// Readings repeat at the interval, so an unchanged one is dropped here. The unknown marks are
// compared separately, so a value that becomes unreadable counts as a change even if the plists
// are equal.
void DesktopHost::updateDeviceState(const DeviceState& state) {
    if (DeviceStateFile::toPlist(state) != DeviceStateFile::toPlist(deviceState()) ||
        state.unknown != deviceState().unknown) {
        SessionHost::setDeviceState(state);
    }
}

bool DesktopHost::removeApplication(const std::string& /*bundleIdentifier*/) {
    return false;
}

bool DesktopHost::installDownloadedApplication(const std::string& /*bundleIdentifier*/) {
    return false;
}

// Only the brightness is the host's to change; the rest is the system's and stays as read.
bool DesktopHost::storeDeviceState(const DeviceState& state) {
    // The backlight is read afresh, so the comparison is with the present brightness, not the
    // session's stored state. If it is unknown or already equal, the call succeeds without asking
    // logind; otherwise the result is that of setBrightness().
    DeviceState current;
    device_->readBacklight(current);
    if (!current.isKnown(DeviceValue::Brightness) || current.brightness == state.brightness)
        return true;
    return device_->setBrightness(state.brightness);
}

}  // namespace lumora
