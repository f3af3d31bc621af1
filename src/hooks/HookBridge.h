#pragma once
// What the hook plug-in did inside the phone's home-screen process, for our host: the home
// button reaches the front app first (it is minimised) and otherwise the scene; host events
// (installs, downloads, icon changes, Wi-Fi and brightness) are relayed to the scene.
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

private:
    Host& host_;
    SceneEvents& scene_;
    SleepingAppsRecorder sleepingApps_;  // start and minimise times of running apps
    bool wifiEnabled_ = true;
};

}  // namespace lumora
