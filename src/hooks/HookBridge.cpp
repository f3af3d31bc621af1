#include "hooks/HookBridge.h"

#include <algorithm>
#include <utility>

#include "base/MainQueue.h"
#include "base/Paths.h"

namespace lumora {

HookBridge::HookBridge(Host& host, SceneEvents& scene)
    : host_(host),
      scene_(scene),
      sleepingApps_(Paths::dataPath("sleepingApps.plist")),
      lastState_(host.deviceState()) {
    host_.addObserver(this);
    host_.addObserver(&sleepingApps_);
}

HookBridge::~HookBridge() {
    host_.removeObserver(&sleepingApps_);
    host_.removeObserver(this);
}

void HookBridge::homeButtonPressed() {
    // With an app in front the home button belongs to the host, which minimises the app.
    if (!host_.frontApplication().empty()) {
        host_.returnToHomeScreen();
        return;
    }
    scene_.homeButtonPressed();
}

void HookBridge::homeButtonDoublePressed() {
    if (!host_.frontApplication().empty()) return;
    scene_.homeButtonDoublePressed();
}

void HookBridge::appInstalled(const std::string&) {
    scene_.installedAppsChanged();
}

void HookBridge::appRemoved(const std::string&) {
    scene_.installedAppsChanged();
}

void HookBridge::downloadChanged(const HostDownload& download) {
    // A download that starts becomes a downloading icon (and guarantees "Unsorted" for a new
    // app); later progress is read by the icon itself.
    scene_.downloadStarted(download.bundleIdentifier);
}

void HookBridge::downloadFinished(const std::string& bundleIdentifier) {
    scene_.processFinishedDownloadingIcon(bundleIdentifier);
}

void HookBridge::downloadRemoved(const std::string& bundleIdentifier) {
    scene_.downloadRemoved(bundleIdentifier);
}

void HookBridge::iconChanged(const std::string& bundleIdentifier) {
    scene_.shouldUpdateIconsWithIdentifier(bundleIdentifier);
}

void HookBridge::appLaunched(const std::string& bundleIdentifier) {
    scene_.appOpened(bundleIdentifier);
}

void HookBridge::appMinimized(const std::string&) {
    scene_.returnedFromApp();
}

// Wi-Fi switched, joined or left a network, or airplane mode changed: as the phone's Wi-Fi
// manager reports it. A change of signal alone only recounts the bars.
void HookBridge::deviceStateChanged(const DeviceState& state) {
    const DeviceState before = std::exchange(lastState_, state);
    const bool wifiUpdated = state.wifiEnabled != before.wifiEnabled ||
                             state.wifiNetworkName != before.wifiNetworkName ||
                             state.airplaneMode != before.airplaneMode;
    if (wifiUpdated) {
        wifiStateUpdated(state);
    } else if (state.wifiBars != before.wifiBars) {
        determineWifiBarCount();
    }
    if (state.isKnown(DeviceValue::Brightness) && state.brightness != before.brightness) {
        scene_.brightnessChanged(state.brightness);
    }
    scene_.deviceStateChanged();
}

void HookBridge::wifiStateUpdated(const DeviceState& state) {
    if (state.wifiEnabled && !state.airplaneMode) later(kRegainDelay, &HookBridge::wifiRegained);
    determineWifiBarCount();
    scene_.ipAddressMayHaveChanged();
    later(kRecountDelay, &HookBridge::determineWifiBarCount);
}

void HookBridge::wifiRegained() {
    scene_.wifiRegained();
}

void HookBridge::determineWifiBarCount() {
    scene_.wifiBarCountDetermined(wifiBarCount(host_.deviceState()));
}

void HookBridge::later(double seconds, void (HookBridge::*task)()) {
    postAfter(seconds, [this, task, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.lock()) (this->*task)();
    });
}

}  // namespace lumora
