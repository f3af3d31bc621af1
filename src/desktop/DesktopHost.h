#pragma once
// A host that serves the user's own Linux desktop: the applications of the desktop entries
// (read through GIO, followed live), their icons from the icon theme, launching through GIO
// with the launched processes followed, and the machine's battery, network and screen.
//
// Each entry is an app whose bundle identifier is its desktop-file ID and whose path is its
// .desktop file. The catalogue reads two property lists per app; they are made from the entry:
// "<path>/Info.plist" (identifier and name) and "<path>/../iTunesMetadata.plist" (the store
// genre its Categories map onto, absent when none does). Entries of the desktop environment
// itself are the system's own apps.
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "desktop/DesktopEntries.h"
#include "host/SessionHost.h"

namespace lumora {

class DesktopDeviceState;
class DesktopWatcher;
class IconTheme;

struct DesktopHostOptions {
    // Follow installs and removals of entries while running.
    bool watchApplications = true;
    // Seconds between readings of the machine's state (battery, Wi-Fi, ...); 0: read once.
    unsigned deviceStateInterval = 10;
    // Where batteries and mains are read when UPower does not answer; tests point it elsewhere.
    std::string powerSupplyDirectory = "/sys/class/power_supply";
    std::string backlightDirectory = "/sys/class/backlight";
    std::string rfkillDirectory = "/sys/class/rfkill";
    // Ask the system services (UPower, NetworkManager, logind); tests turn them off.
    bool useSystemServices = true;
};

class DesktopHost : public SessionHost {
public:
    // The side of the square icon pictures, the size the icon texture is drawn from.
    static constexpr int kIconSize = 120;

    explicit DesktopHost(DesktopHostOptions options = {});
    ~DesktopHost() override;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    std::vector<HostApp> allApplications() const override;
    std::optional<HostApp> applicationWithDisplayIdentifier(
        const std::string& bundleIdentifier) const override;
    std::optional<PlistValue> readDevicePlist(const std::string& devicePath) const override;
    AppOrigin applicationOrigin(const HostApp& app) const override;
    // The system node is called after the desktop, the package manager after its software
    // centre ("Software" where it has none).
    HostTexts texts() const override { return texts_; }
    std::optional<Image> iconImage(const std::string& bundleIdentifier) const override;
    std::vector<std::string> searchTerms(const std::string& bundleIdentifier) const override;

    // Starts the entry's program through GIO (its Exec and Terminal rules). The app joins the
    // running list while a process started for it lives; the scene stays in front, as the
    // app opens its own window.
    bool launchApplication(const std::string& bundleIdentifier) override;
    // The dock's shortcuts by their roles: the default browser (Safari; Twitter and Facebook
    // open their addresses in it), mail, music player, settings program, software centre
    // (Cydia) and terminal (Phone); `missing` names the role where the machine has no program.
    std::optional<HostShortcut> dockShortcut(const std::string& key) const override;
    bool launchApplicationWithAddress(const std::string& bundleIdentifier,
                                      const std::string& address) override;
    // Asks the app's processes to end (SIGTERM, nothing harder) and drops it from the list.
    void quitApplication(const std::string& bundleIdentifier) override;
    bool offersUninstall() const override { return false; }
    // Desktop entries belong to the system's package manager: nothing is removed here.
    void requestUninstall(const std::string& bundleIdentifier,
                          std::function<void(bool removed)> done) override;

    // The home directory's partition, the XDG music, pictures and videos, and the apps
    // installed for the user (desktop entries, Flatpak, Snap).
    std::optional<StorageDirectories> storageDirectories() const override;

    // Reads the entries again; observers hear which apps appeared, went or changed icon.
    void refresh();
    // The processes started for an app that are still running.
    std::vector<int> runningProcesses(const std::string& bundleIdentifier) const;
    // Takes a fresh reading of the machine's state; observers hear of it when it differs.
    void updateDeviceState(const DeviceState& state);

protected:
    bool removeApplication(const std::string& bundleIdentifier) override;
    bool installDownloadedApplication(const std::string& bundleIdentifier) override;
    bool storeDeviceState(const DeviceState& state) override;

private:
    std::optional<DesktopEntry> entryWithIdentifier(const std::string& bundleIdentifier) const;
    std::optional<DesktopEntry> entryWithPath(const std::string& filePath) const;
    bool launch(const std::string& bundleIdentifier, const std::string& address);
    std::vector<int> startProcesses(const DesktopEntry& entry, const std::string& address);
    void processEnded(const std::string& bundleIdentifier, int pid);

    DesktopHostOptions options_;
    HostTexts texts_;
    std::unique_ptr<DesktopDeviceState> device_;
    mutable std::mutex registryMutex_;
    std::vector<DesktopEntry> entries_;
    std::shared_ptr<IconTheme> icons_;
    std::map<std::string, std::vector<int>> processes_;  // by app, main thread only
    // Tasks the watcher posts hold a weak copy: they do nothing once the host is gone.
    std::shared_ptr<DesktopHost*> self_;
    std::unique_ptr<DesktopWatcher> watcher_;
};

}  // namespace lumora
