#include "hooks/HookBridge.h"

#include "base/Paths.h"

namespace lumora {

HookBridge::HookBridge(Host& host, SceneEvents& scene)
    : host_(host),
      scene_(scene),
      sleepingApps_(Paths::dataPath("sleepingApps.plist")),
      wifiEnabled_(host.deviceState().wifiEnabled) {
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

void HookBridge::deviceStateChanged(const DeviceState& state) {
    const bool regained = state.wifiEnabled && !wifiEnabled_;
    wifiEnabled_ = state.wifiEnabled;
    if (regained) scene_.wifiRegained();
    scene_.deviceStateChanged();
}

}  // namespace lumora
