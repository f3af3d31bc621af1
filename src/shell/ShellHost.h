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

    // The desktop's catalogue and caches live apart from the demo's: in "desktop" inside the
    // data directory, unless --data-dir names one.
    static std::string dataDirectory(const ShellOptions& options,
                                     const std::string& defaultDirectory);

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
