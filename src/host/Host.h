#pragma once
// The home-screen host: the registry of installed apps, launching and ending them, the
// switcher list, downloads and device state. Scene code reaches the device only through this
// interface; DeviceHost serves a device image directory, tests use a fake.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Png.h"
#include "base/PropertyList.h"
#include "host/HostTexts.h"

namespace lumora {

struct HostApp {
    std::string bundleIdentifier;
    std::string displayName;
    // The bundle directory as the device sees it ("/Applications/Chess.app",
    // "/private/var/mobile/Applications/<uuid>/Chess.app"); the catalogue classifies by it.
    std::string path;
};

// Where the first indexing files an app: with the system's own apps, with the other apps that
// come with the system, or by its store metadata.
enum class AppOrigin { System, OtherSystemWide, Store };

// An app being installed: its identifier and progress from 0 to 1.
struct HostDownload {
    std::string bundleIdentifier;
    float progress = 0;
};

enum class BatteryState { Unknown = 0, Unplugged = 1, Charging = 2, Full = 3 };

// Values a host may be unable to read; DeviceState::unknown holds them as bits.
enum class DeviceValue : unsigned {
    Battery = 1,
    Wifi = 2,
    AirplaneMode = 4,
    LocationServices = 8,
    Brightness = 16,
    RingerVolume = 32,
};

// Where the device is, as its location service reports it.
struct DeviceLocation {
    double latitude = 0;
    double longitude = 0;
    double horizontalAccuracy = 0;  // metres; negative: the position is not valid

    bool operator==(const DeviceLocation&) const = default;
};

// The size and free space of the partition that holds the device's data, in bytes.
struct FileSystemSpace {
    uint64_t size = 0;
    uint64_t freeSize = 0;

    bool operator==(const FileSystemSpace&) const = default;
};

struct DeviceState {
    int batteryPercentage = 100;  // 0 to 100
    BatteryState batteryState = BatteryState::Unplugged;
    bool wifiEnabled = true;
    std::string wifiNetworkName;
    int wifiBars = 3;  // 0 to 3
    bool airplaneMode = false;
    bool locationServicesEnabled = true;
    float brightness = 0.5f;    // 0 to 1
    float ringerVolume = 0.5f;  // 0 to 1
    std::string model = "iPhone";
    std::optional<DeviceLocation> location;  // none: the device does not know where it is
    // A device image may declare its network address and its partition's space; where it does
    // not, the machine's own interfaces and file system answer.
    std::string ipAddress;
    std::optional<FileSystemSpace> fileSystemSpace;
    // The system notifications the home screen posted while it ran (postNotification), oldest
    // first; only the latest kPostedNotificationsKept are kept. Never stored in a file.
    static constexpr size_t kPostedNotificationsKept = 32;
    std::vector<std::string> postedNotifications;
    // What could not be read: its field keeps the default and readers show it as unknown.
    unsigned unknown = 0;

    bool isKnown(DeviceValue value) const { return (unknown & static_cast<unsigned>(value)) == 0; }
    void setKnown(DeviceValue value, bool known) {
        const auto bit = static_cast<unsigned>(value);
        unknown = known ? unknown & ~bit : unknown | bit;
    }
};

// The Wi-Fi bars a home screen shows for the state: -1 in airplane mode, 0 with Wi-Fi off or no
// network joined, else the signal's 0 to 3.
int wifiBarCount(const DeviceState& state);

// Where the settings tab measures storage: a path on the file system that holds the user's
// data (its size and free space, unless the device declares them) and the directories of
// music, photos and videos, and apps (a missing one counts nothing).
struct StorageDirectories {
    std::string fileSystemPath;
    std::vector<std::string> musicDirectories;
    std::vector<std::string> photoDirectories;
    std::vector<std::string> appsDirectories;
    std::optional<FileSystemSpace> space;  // none: asked of the file system at fileSystemPath
};

// A dock shortcut as a host maps it by its role (the desktop's default programs): the app it
// opens and the web address it opens there (empty: the app alone). With no app for the role
// on this machine, the runIdentifier is empty and `missing` says so to the user.
struct HostShortcut {
    std::string runIdentifier;
    std::string address;
    std::string missing;

    bool operator==(const HostShortcut&) const = default;
};

// What the host tells the scene about; the hook layer turns these into the scene's calls.
struct HostObserver {
    virtual ~HostObserver() = default;
    virtual void appLaunched(const std::string& /*bundleIdentifier*/) {}
    virtual void appMinimized(const std::string& /*bundleIdentifier*/) {}
    // The app entered the switcher list (it was not running before).
    virtual void appAddedToSwitcher(const std::string& /*bundleIdentifier*/) {}
    // The app left the switcher list: ended by the user or uninstalled.
    virtual void appQuit(const std::string& /*bundleIdentifier*/) {}
    virtual void appInstalled(const std::string& /*bundleIdentifier*/) {}
    virtual void appRemoved(const std::string& /*bundleIdentifier*/) {}
    virtual void downloadChanged(const HostDownload& /*download*/) {}
    virtual void downloadFinished(const std::string& /*bundleIdentifier*/) {}
    // The download ended unfinished (its app was removed meanwhile).
    virtual void downloadRemoved(const std::string& /*bundleIdentifier*/) {}
    virtual void iconChanged(const std::string& /*bundleIdentifier*/) {}
    virtual void deviceStateChanged(const DeviceState& /*state*/) {}
    // A short text for the user, shown over the scene for a moment.
    virtual void noticeShown(const std::string& /*text*/) {}
};

class Host {
public:
    virtual ~Host() = default;

    // Installed apps, in the registry's enumeration order.
    virtual std::vector<HostApp> allApplications() const = 0;
    virtual std::optional<HostApp> applicationWithDisplayIdentifier(
        const std::string& bundleIdentifier) const = 0;
    // Reads a file of an app by its device path ("<bundle path>/Info.plist",
    // "<bundle path>/../iTunesMetadata.plist"); absent when missing or unparsable.
    virtual std::optional<PlistValue> readDevicePlist(const std::string& devicePath) const = 0;
    // The device's rule: bundles under /Applications are the system's, Apple's own
    // ("com.apple...") apart from the rest; every other app is a store app.
    virtual AppOrigin applicationOrigin(const HostApp& app) const {
        if (!app.path.starts_with("/Applications")) return AppOrigin::Store;
        return app.bundleIdentifier.starts_with("com.apple") ? AppOrigin::System
                                                             : AppOrigin::OtherSystemWide;
    }
    // Other words the app is found by in the search besides its name (a desktop entry's
    // generic name, keywords and program name); none on a device.
    virtual std::vector<std::string> searchTerms(const std::string& /*bundleIdentifier*/) const {
        return {};
    }
    // The texts that name the platform (node names, the first-run screen): the phone's here.
    virtual HostTexts texts() const { return {}; }
    // The app's home-screen icon picture; the calendar app gets the calendar icon.
    virtual std::optional<Image> iconImage(const std::string& bundleIdentifier) const = 0;

    // Brings the app to the front; answers false when it is not installed.
    virtual bool launchApplication(const std::string& bundleIdentifier) = 0;
    // The host's own program for a dock shortcut by its key ("Safari", "Cydia", ...); none
    // where the shortcut opens the device's fixed app.
    virtual std::optional<HostShortcut> dockShortcut(const std::string& /*key*/) const {
        return std::nullopt;
    }
    // Opens a web address in the app; false where the host cannot.
    virtual bool launchApplicationWithAddress(const std::string& /*bundleIdentifier*/,
                                              const std::string& /*address*/) {
        return false;
    }
    // Tells the user something the scene does not show by itself (observers hear noticeShown).
    virtual void showNotice(const std::string& /*text*/) {}
    // The front app's identifier, or empty when the home screen is in front.
    virtual std::string frontApplication() const = 0;
    // The home button while an app is in front: the app is minimised.
    virtual void returnToHomeScreen() = 0;

    // Running apps, most recent first, and ending one.
    virtual std::vector<std::string> switcherIdentifiers() const = 0;
    virtual void quitApplication(const std::string& bundleIdentifier) = 0;

    // Whether apps can be uninstalled here; where not (desktop entries belong to the system's
    // package manager), deleting an app removes it from the catalogue only, and says so.
    virtual bool offersUninstall() const { return true; }
    // Asks the user to confirm; on yes the app is removed and observers hear appRemoved.
    // The answer arrives later (a dialog, or the automation's "confirm"), hence the callback.
    virtual void requestUninstall(const std::string& bundleIdentifier,
                                  std::function<void(bool removed)> done) = 0;
    // A question the host waits for the user to answer (the uninstall's): what it is about, the
    // question and the two answers' captions. None while no question is open.
    struct Question {
        std::string subject;
        std::string text;
        std::string yes;
        std::string no;
    };
    virtual std::optional<Question> openQuestion() const { return std::nullopt; }
    // The user's answer to the open question; false when none is open.
    virtual bool answerQuestion(bool /*yes*/) { return false; }

    virtual std::vector<HostDownload> downloads() const = 0;

    // Absent where the host has no storage to show.
    virtual std::optional<StorageDirectories> storageDirectories() const { return std::nullopt; }

    virtual DeviceState deviceState() const = 0;
    // Replaces the state; the record of posted notifications stays as it is.
    virtual void setDeviceState(const DeviceState& state) = 0;
    // A system notification by name ("com.apple.springboard-screenPrefsChanged" after the
    // brightness preference was written); the device state records it.
    virtual void postNotification(const std::string& name) = 0;

    virtual void addObserver(HostObserver* observer) = 0;
    virtual void removeObserver(HostObserver* observer) = 0;
};

}  // namespace lumora
