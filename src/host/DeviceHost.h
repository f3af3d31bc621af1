#pragma once
// A host that serves a device image: a directory laid out like the phone's file system.
//   Applications/<Name>.app                          built-in and other apps
//   var/mobile/Applications/<uuid>/<Name>.app        store apps, with
//   var/mobile/Applications/<uuid>/iTunesMetadata.plist
//   device.plist                                     battery, Wi-Fi, brightness, ...
// Each bundle holds Info.plist and the icon PNG named by its CFBundleIconFile. Apps are
// reported with the paths the phone would use; the registry is read once and re-read after
// every install or removal. Registry reads may come from a background thread (first indexing);
// everything else runs on the main thread.
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "host/DevicePathResolver.h"
#include "host/DeviceScanCache.h"
#include "host/SessionHost.h"

namespace lumora {

// A store app that automation installs into the image.
struct StoreAppSpec {
    std::string bundleIdentifier;
    std::string displayName;
    std::optional<int> genreId;  // absent: the app gets no iTunesMetadata.plist
    std::string genre;
    std::optional<Image> icon;  // absent: a generated icon
};

class DeviceHost : public SessionHost {
public:
    // With a scan cache file (DeviceScanCache::defaultFile) a start on an unchanged image reads
    // what the last scan read from it instead of every bundle.
    explicit DeviceHost(const std::string& imageRoot, std::string scanCacheFile = {});

    std::vector<HostApp> allApplications() const override;
    std::optional<HostApp> applicationWithDisplayIdentifier(
        const std::string& bundleIdentifier) const override;
    std::optional<PlistValue> readDevicePlist(const std::string& devicePath) const override;
    std::optional<Image> iconImage(const std::string& bundleIdentifier) const override;

    // Writes a new store app bundle into the image and tells observers appInstalled; false
    // when the identifier is taken or empty, or the bundle could not be written.
    bool installApp(const StoreAppSpec& spec);
    // Replaces the app's icon picture in its bundle and tells observers iconChanged.
    bool setIconImage(const std::string& bundleIdentifier, const Image& image);

    // The image file behind a device path, or absent when it would leave the image.
    std::optional<std::string> imagePath(const std::string& devicePath) const {
        return resolver_.imagePath(devicePath);
    }
    const std::string& imageRoot() const { return resolver_.imageRoot(); }
    // The image's own var/mobile: its media and apps, on the partition that holds the image
    // unless device.plist declares the partition's space.
    std::optional<StorageDirectories> storageDirectories() const override;

protected:
    bool removeApplication(const std::string& bundleIdentifier) override;
    bool installDownloadedApplication(const std::string& bundleIdentifier) override;
    bool storeDeviceState(const DeviceState& state) override;

private:
    struct Bundle {
        HostApp app;
        std::string directory;  // the bundle's directory in the image
        std::string container;  // the store app's <uuid> directory, empty for Applications/
    };

    struct ScanCaches {
        DeviceScanCache previous, next;
    };

    static DeviceState readDeviceState(const std::string& imageRoot);
    void rescan();
    std::vector<Bundle> scanImage() const;
    std::vector<std::string> listing(const std::string& directory, bool bundlesOnly, bool cacheable,
                                     ScanCaches& caches) const;
    std::optional<ScannedInfo> scannedInfo(const std::string& directory,
                                           const std::string& devicePath, bool cacheable,
                                           ScanCaches& caches) const;
    std::optional<Bundle> bundleWithIdentifier(const std::string& bundleIdentifier) const;
    bool writeStoreApp(const StoreAppSpec& spec);

    DevicePathResolver resolver_;
    std::string scanCacheFile_;  // empty: no cache
    mutable std::mutex registryMutex_;
    std::vector<Bundle> bundles_;
};

}  // namespace lumora
