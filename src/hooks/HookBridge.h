#pragma once
// What the hook plug-in did inside the phone's home-screen process, for our host: the home
// button reaches the front app first (it is minimised) and otherwise the scene; host events
// (installs, downloads, icon changes, Wi-Fi and brightness) are relayed to the scene.
#include <memory>

#include "base/Input.h"
#include "hooks/SceneEvents.h"
#include "hooks/SleepingAppsRecorder.h"
#include "host/Host.h"

namespace lumora {

class HookBridge : public HomeButtonReceiver, public HostObserver {
public:
    HookBridge(Host& host, SceneEvents& scene);
    ~HookBridge() override;
    HookBridge(const HookBridge&) = delete;
    HookBridge& operator=(const HookBridge&) = delete;

    void homeButtonPressed() override;
    void homeButtonDoublePressed() override;

    void appInstalled(const std::string& bundleIdentifier) override;
    void appRemoved(const std::string& bundleIdentifier) override;
    void downloadChanged(const HostDownload& download) override;
    void downloadFinished(const std::string& bundleIdentifier) override;
    void downloadRemoved(const std::string& bundleIdentifier) override;
    void iconChanged(const std::string& bundleIdentifier) override;
    void deviceStateChanged(const DeviceState& state) override;
    void appLaunched(const std::string& bundleIdentifier) override;
    void appMinimized(const std::string& bundleIdentifier) override;

    // Seconds after a Wi-Fi change until what waits for the network tries again, and until the
    // bars are counted once more (the signal settles after the change).
    static constexpr double kRegainDelay = 10;
    static constexpr double kRecountDelay = 1.5;

private:
    void wifiStateUpdated(const DeviceState& state);
    void wifiRegained();
    void determineWifiBarCount();
    // Runs the task on the main queue after `seconds` unless the bridge is gone by then.
    void later(double seconds, void (HookBridge::*task)());

    Host& host_;
    SceneEvents& scene_;
    SleepingAppsRecorder sleepingApps_;  // start and minimise times of running apps
    DeviceState lastState_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace lumora
