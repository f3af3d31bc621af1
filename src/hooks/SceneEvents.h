#pragma once
// What the hook bridge tells the scene: the home button and the host's app events. The scene
// controller implements it; the bridge knows nothing else of the scene.
#include <string>

namespace lumora {

class SceneEvents {
public:
    virtual ~SceneEvents() = default;

    virtual void homeButtonPressed() = 0;
    virtual void homeButtonDoublePressed() = 0;
    // An app was installed or removed outside a download.
    virtual void installedAppsChanged() = 0;
    virtual void downloadStarted(const std::string& bundleIdentifier) = 0;
    virtual void processFinishedDownloadingIcon(const std::string& bundleIdentifier) = 0;
    // A download ended unfinished: its downloading icon goes.
    virtual void downloadRemoved(const std::string& bundleIdentifier) = 0;
    virtual void shouldUpdateIconsWithIdentifier(const std::string& bundleIdentifier) = 0;
    // Wi-Fi came back on: what waits for the network tries again.
    virtual void wifiRegained() {}
    // Battery, Wi-Fi, airplane mode, brightness or volume changed.
    virtual void deviceStateChanged() {}
    // The screen brightness (0 to 1) changed outside the home scene's dial, or through it.
    virtual void brightnessChanged(float /*level*/) {}
    // An app came to the front: its card zooms in over the scene.
    virtual void appOpened(const std::string& /*bundleIdentifier*/) {}
    // An app went to the background and the scene shows again: its card zooms out, and what the
    // scene shows of the device is read afresh.
    virtual void returnedFromApp() {}
    // The Wi-Fi bars to show: -1 in airplane mode, 0 without Wi-Fi or a network, else 0 to 3.
    virtual void wifiBarCountDetermined(int /*bars*/) {}
    // Wi-Fi changed: the device's address may have too.
    virtual void ipAddressMayHaveChanged() {}
};

}  // namespace lumora
