/*
 * Runs the session part of a host in memory: the front app, the switcher list, one pending
 * uninstall, the downloads and the device state. Methods change this state first and then tell the
 * observers through notify, so a listener that asks back sees the new state. Installing, removing
 * and storing go through installDownloadedApplication, removeApplication and storeDeviceState,
 * whose failures are logged.
 */
#include "host/SessionHost.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"

namespace lumora {

namespace {

const char* const kSpringBoardIdentifier = "com.apple.springboard";

// The result tells whether anything was erased; callers use it to send an event only for a real
// change.
template <typename T, typename Pred>
bool eraseIf(std::vector<T>& items, Pred pred) {
    auto end = std::remove_if(items.begin(), items.end(), pred);
    bool erased = end != items.end();
    items.erase(end, items.end());
    return erased;
}

}  // namespace

bool SessionHost::launchApplication(const std::string& bundleIdentifier) {
    if (!isInstalled(bundleIdentifier)) return false;
    // The home screen itself never runs as an app: "launching" it goes home.
    if (bundleIdentifier == kSpringBoardIdentifier) {
        returnToHomeScreen();
        return true;
    }
    // Launching the front app again changes nothing and sends no event.
    if (frontApplication_ == bundleIdentifier) return true;
    if (!frontApplication_.empty()) returnToHomeScreen();

    // Taking the app out before inserting it in front keeps it in the list once: launching B with
    // [A, B] gives [B, A], and no appAddedToSwitcher is sent.
    bool wasRunning = eraseIf(switcher_, [&](const auto& id) { return id == bundleIdentifier; });
    switcher_.insert(switcher_.begin(), bundleIdentifier);
    frontApplication_ = bundleIdentifier;
    if (!wasRunning) notify([&](HostObserver& o) { o.appAddedToSwitcher(bundleIdentifier); });
    notify([&](HostObserver& o) { o.appLaunched(bundleIdentifier); });
    return true;
}

void SessionHost::returnToHomeScreen() {
    if (frontApplication_.empty()) return;
    // The name is moved out and the field cleared before the event, so listeners already find the
    // home screen in front. The app stays in the switcher list.
    std::string minimized = std::move(frontApplication_);
    frontApplication_.clear();
    notify([&](HostObserver& o) { o.appMinimized(minimized); });
}

void SessionHost::quitApplication(const std::string& bundleIdentifier) {
    forgetRunningApplication(bundleIdentifier);
}

// An app that ends while in front gets no appMinimized, only appQuit, and that only if it was in
// the switcher list.
void SessionHost::forgetRunningApplication(const std::string& bundleIdentifier) {
    if (frontApplication_ == bundleIdentifier) frontApplication_.clear();
    if (eraseIf(switcher_, [&](const auto& id) { return id == bundleIdentifier; }))
        notify([&](HostObserver& o) { o.appQuit(bundleIdentifier); });
}

void SessionHost::requestUninstall(const std::string& bundleIdentifier,
                                   std::function<void(bool removed)> done) {
    // Only one request can wait. The earlier one is answered with no, so its callback still runs.
    if (hasPendingUninstall()) answerPendingUninstall(false);
    if (!isInstalled(bundleIdentifier)) {
        if (done) done(false);
        return;
    }
    pendingUninstall_ = {bundleIdentifier, std::move(done)};
}

bool SessionHost::answerPendingUninstall(bool yes) {
    if (!hasPendingUninstall()) return false;
    // The request is taken out before any callback runs, so a listener or `done` can ask for
    // another uninstall without having it wiped here.
    PendingUninstall request = std::move(pendingUninstall_);
    pendingUninstall_ = {};

    bool removed = false;
    // The app may have gone between question and answer, so it is checked again; `done` then hears
    // false.
    if (yes && isInstalled(request.bundleIdentifier)) {
        removed = removeApplication(request.bundleIdentifier);
        if (!removed) log("Failed to uninstall %s", request.bundleIdentifier.c_str());
    }
    // Observers hear appQuit, downloadRemoved and appRemoved in this order, where they apply, and
    // `done` comes last.
    if (removed) {
        forgetRunningApplication(request.bundleIdentifier);
        if (eraseIf(downloads_, [&](const auto& d) {
                return d.bundleIdentifier == request.bundleIdentifier;
            })) {
            notify([&](HostObserver& o) { o.downloadRemoved(request.bundleIdentifier); });
        }
        notify([&](HostObserver& o) { o.appRemoved(request.bundleIdentifier); });
    }
    if (request.done) request.done(removed);
    return true;
}

void SessionHost::setDownloadProgress(const std::string& bundleIdentifier, float fraction) {
    if (bundleIdentifier.empty()) return;
    // std::clamp would let NaN through, as comparisons with it are false, so it becomes 0. A
    // fraction of 1.7 becomes 1 and finishes the download below.
    float progress = std::isnan(fraction) ? 0.0f : std::clamp(fraction, 0.0f, 1.0f);
    auto it = std::find_if(downloads_.begin(), downloads_.end(),
                           [&](const auto& d) { return d.bundleIdentifier == bundleIdentifier; });
    if (it == downloads_.end()) it = downloads_.insert(downloads_.end(), {bundleIdentifier, 0});
    it->progress = progress;
    // A copy, because a listener may change downloads_ and leave the iterator invalid.
    HostDownload changed = *it;
    notify([&](HostObserver& o) { o.downloadChanged(changed); });
    if (progress >= 1.0f) finishDownload(bundleIdentifier);
}

// The entry leaves the list even when installing fails, but downloadFinished is then not sent. An
// app that is already installed skips the install step.
void SessionHost::finishDownload(const std::string& bundleIdentifier) {
    eraseIf(downloads_, [&](const auto& d) { return d.bundleIdentifier == bundleIdentifier; });
    if (!isInstalled(bundleIdentifier) && !installDownloadedApplication(bundleIdentifier)) {
        log("Failed to install the download of %s", bundleIdentifier.c_str());
        return;
    }
    notify([&](HostObserver& o) { o.downloadFinished(bundleIdentifier); });
}

void SessionHost::setDeviceState(const DeviceState& state) {
    // The record is set aside because the assignment would overwrite it with the caller's list.
    std::vector<std::string> posted = std::move(deviceState_.postedNotifications);
    deviceState_ = state;
    deviceState_.postedNotifications = std::move(posted);
    // A failed store does not undo the change: the new state stays in memory and observers still
    // hear of it.
    if (!storeDeviceState(state)) log("Failed to store the device state");
    notify([&](HostObserver& o) { o.deviceStateChanged(deviceState_); });
}

void SessionHost::postNotification(const std::string& name) {
    std::vector<std::string>& posted = deviceState_.postedNotifications;
    posted.push_back(name);
    // One name is added per call, so dropping one is enough: the 33rd pushes out the oldest.
    if (posted.size() > DeviceState::kPostedNotificationsKept) posted.erase(posted.begin());
}

// Null and repeated observers are ignored. The plain pointer is kept, so an observer must be
// removed before it is destroyed.
void SessionHost::addObserver(HostObserver* observer) {
    if (observer && std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
        observers_.push_back(observer);
}

void SessionHost::removeObserver(HostObserver* observer) {
    eraseIf(observers_, [&](HostObserver* o) { return o == observer; });
}

void SessionHost::notify(const std::function<void(HostObserver&)>& event) {
    // Listeners may add or remove observers during the event, which would invalidate a loop over
    // observers_ itself. One added meanwhile does not hear this event.
    std::vector<HostObserver*> listeners = observers_;
    for (HostObserver* observer : listeners) {
        // Skip observers removed by an earlier listener of this event.
        if (std::find(observers_.begin(), observers_.end(), observer) != observers_.end())
            event(*observer);
    }
}

void SessionHost::showNotice(const std::string& text) {
    notify([&](HostObserver& o) { o.noticeShown(text); });
}

}  // namespace lumora
