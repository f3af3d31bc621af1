#pragma once
// The part of a host that lives only in memory while the home screen runs: the front app, the
// switcher list, downloads in progress, the pending uninstall question, device state and the
// observers. Subclasses supply the app registry and the storage behind it.
#include <functional>
#include <string>
#include <vector>

#include "host/Host.h"

namespace lumora {

class SessionHost : public Host {
public:
    bool launchApplication(const std::string& bundleIdentifier) override;
    std::string frontApplication() const override { return frontApplication_; }
    void returnToHomeScreen() override;

    std::vector<std::string> switcherIdentifiers() const override { return switcher_; }
    void quitApplication(const std::string& bundleIdentifier) override;

    // Only one question is open at a time: a new request answers an open one with no.
    void requestUninstall(const std::string& bundleIdentifier,
                          std::function<void(bool removed)> done) override;
    bool hasPendingUninstall() const { return !pendingUninstall_.bundleIdentifier.empty(); }
    const std::string& pendingUninstallIdentifier() const {
        return pendingUninstall_.bundleIdentifier;
    }
    // The user's answer to the open question; false when none is open.
    bool answerPendingUninstall(bool yes);

    std::vector<HostDownload> downloads() const override { return downloads_; }
    // Creates or advances a download (fraction clamped to 0..1). At 1 the download ends: a
    // missing app is installed and observers hear downloadFinished (not appInstalled).
    void setDownloadProgress(const std::string& bundleIdentifier, float fraction);

    DeviceState deviceState() const override { return deviceState_; }
    void setDeviceState(const DeviceState& state) override;
    void postNotification(const std::string& name) override;
    void showNotice(const std::string& text) override;

    void addObserver(HostObserver* observer) override;
    void removeObserver(HostObserver* observer) override;

protected:
    explicit SessionHost(DeviceState initialState) : deviceState_(std::move(initialState)) {}

    // Deletes the app from the registry and its storage; false when that failed.
    virtual bool removeApplication(const std::string& bundleIdentifier) = 0;
    // Puts the app of a finished download into the registry; false when that failed.
    virtual bool installDownloadedApplication(const std::string& bundleIdentifier) = 0;
    // Keeps a changed device state; false when it could not be stored.
    virtual bool storeDeviceState(const DeviceState& /*state*/) { return true; }

    bool isInstalled(const std::string& bundleIdentifier) const {
        return applicationWithDisplayIdentifier(bundleIdentifier).has_value();
    }
    // Observers may add or remove observers while hearing an event.
    void notify(const std::function<void(HostObserver&)>& event);

private:
    struct PendingUninstall {
        std::string bundleIdentifier;
        std::function<void(bool)> done;
    };

    void forgetRunningApplication(const std::string& bundleIdentifier);
    void finishDownload(const std::string& bundleIdentifier);

    std::string frontApplication_;
    std::vector<std::string> switcher_;  // most recent first
    std::vector<HostDownload> downloads_;
    PendingUninstall pendingUninstall_;
    DeviceState deviceState_;
    std::vector<HostObserver*> observers_;
};

}  // namespace lumora
