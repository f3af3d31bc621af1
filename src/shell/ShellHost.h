#pragma once
// The host the standalone shell runs on: a device image (the demo or --device) or the Linux
// desktop (--desktop, or the setting "DefaultHost" = "desktop" when no device is named).
#include <memory>
#include <string>

#include "host/SessionHost.h"
#include "shell/ShellOptions.h"

namespace lumora {

class DeviceHost;

class ShellHost {
public:
    static bool usesDesktop(const ShellOptions& options);

    // Each host keeps its catalogue, dock, left-out list and name pictures in its own folder:
    // a device image in the data directory itself, the desktop in "desktop" inside it, whatever
    // --data-dir names.
    static std::string dataDirectory(const ShellOptions& options, const std::string& dataDirectory);
    // The folder records whose it is (host.plist), so that one host's indexing never replaces
    // what was arranged on another. Answers why the folder is not this run's host's to use, or
    // nothing when it is (a folder without the record counts as its own host's).
    static std::string refusalOfHostFolder(const ShellOptions& options, const std::string& folder);
    // Records the folder as this run's host's; false (and logged) when it cannot be written.
    static bool claimHostFolder(const ShellOptions& options, const std::string& folder);

    // The desktop host reads the machine's devices below /sys/class, or below
    // $LUMORA_SYS_CLASS_DIR without asking system services (tests use a fixture folder).
    static std::unique_ptr<SessionHost> create(const ShellOptions& options,
                                               const std::string& deviceRoot);
    // The device image behind the host, or none on the desktop.
    static DeviceHost* deviceImage(SessionHost& host);
    // Sets the --device-state values in the device image's state (and its device.plist): "true"
    // and "false" as booleans, whole numbers as integers, other numbers as reals, the rest as
    // text. Logged and left alone on the desktop.
    static void applyDeviceState(const ShellOptions& options, SessionHost& host);
};

}  // namespace lumora
