#include "hooks/HookBridge.h"

#include "platform/Paths.h"
#include "scene/LumoraViewController.h"

namespace lumora {

HookBridge::HookBridge(Host& host, LumoraViewController& controller)
    : host_(host),
      controller_(controller),
      sleepingApps_(Paths::dataPath("sleepingApps.plist")) {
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
    controller_.homeButtonPressed();
}

void HookBridge::homeButtonDoublePressed() {
    if (!host_.frontApplication().empty()) return;
    controller_.homeButtonDoublePressed();
}

void HookBridge::appInstalled(const std::string&) { controller_.installedAppsChanged(); }

void HookBridge::appRemoved(const std::string&) { controller_.installedAppsChanged(); }

void HookBridge::downloadChanged(const HostDownload& download) {
    // A download that starts becomes a downloading icon (and guarantees "Unsorted" for a new
    // app); later progress is read by the icon itself.
    controller_.downloadStarted(download.bundleIdentifier);
}

void HookBridge::downloadFinished(const std::string& bundleIdentifier) {
    controller_.processFinishedDownloadingIcon(bundleIdentifier);
}

void HookBridge::iconChanged(const std::string& bundleIdentifier) {
    controller_.shouldUpdateIconsWithIdentifier(bundleIdentifier);
}

}  // namespace lumora
