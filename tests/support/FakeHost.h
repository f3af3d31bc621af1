#pragma once
// An in-memory host for tests: apps, their property lists by device path and icons are set up
// by the test; the session (front app, switcher, downloads, uninstall question, device state,
// observers) behaves as DeviceHost's.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/SessionHost.h"

namespace lumora {

class FakeHost : public SessionHost {
public:
    FakeHost() : SessionHost(DeviceState{}) {}

    // Registers an app without telling observers. The Info.plist defaults to the identifier and
    // display name; metadata, when given, is served at "<path>/../iTunesMetadata.plist".
    void addApp(const HostApp& app, std::optional<PlistValue> infoPlist = std::nullopt,
                std::optional<PlistValue> metadata = std::nullopt,
                std::optional<Image> icon = std::nullopt);
    // A built-in app at "/Applications/<name>.app" or a store app in a container named after
    // the identifier; both with a default Info.plist.
    HostApp addBuiltInApp(const std::string& bundleIdentifier, const std::string& displayName);
    HostApp addStoreApp(const std::string& bundleIdentifier, const std::string& displayName,
                        std::optional<int> genreId = std::nullopt, const std::string& genre = {});
    // addApp, then observers hear appInstalled.
    void installApp(const HostApp& app);
    // Serves any property list at a device path.
    void setDevicePlist(const std::string& devicePath, const PlistValue& plist);
    // Replaces the icon and tells observers iconChanged.
    void setIconImage(const std::string& bundleIdentifier, const Image& image);

    // A host without uninstall (as the desktop's): deleting removes from the catalogue only.
    void setOffersUninstall(bool offers) { offersUninstall_ = offers; }
    bool offersUninstall() const override { return offersUninstall_; }

    std::vector<HostApp> allApplications() const override { return apps_; }
    std::optional<HostApp> applicationWithDisplayIdentifier(
        const std::string& bundleIdentifier) const override;
    std::optional<PlistValue> readDevicePlist(const std::string& devicePath) const override;
    std::optional<Image> iconImage(const std::string& bundleIdentifier) const override;
    // How many icon pictures were asked for (each a PNG decode on a real host).
    size_t iconImageReads() const { return iconImageReads_; }

    // Device paths with "." and ".." folded, as the fake stores them.
    static std::string normalisedPath(const std::string& devicePath);

protected:
    bool removeApplication(const std::string& bundleIdentifier) override;
    bool installDownloadedApplication(const std::string& bundleIdentifier) override;

private:
    std::vector<HostApp> apps_;
    std::map<std::string, PlistValue> plists_;
    std::map<std::string, Image> icons_;
    mutable size_t iconImageReads_ = 0;
    bool offersUninstall_ = true;
};

}  // namespace lumora
