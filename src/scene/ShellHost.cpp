/*
 * Picks the host a session runs on, the desktop or a device image, and the data directory that
 * goes with it, both by the one test in usesDesktop().
 */
#include "scene/ShellHost.h"

#include <cstdlib>

#include "base/FileUtil.h"
#include "base/Settings.h"
#include "host/DesktopHost.h"
#include "host/DeviceHost.h"

namespace lumora {
namespace {

DesktopHostOptions desktopOptions() {
    DesktopHostOptions options;
    const char* sysClass = std::getenv("LUMORA_SYS_CLASS_DIR");
    // An empty variable counts as unset. With /tmp/sys the power supplies are looked up in
    // /tmp/sys/power_supply, and the system services are switched off with it.
    if (sysClass && *sysClass) {
        options.powerSupplyDirectory = joinPath(sysClass, "power_supply");
        options.backlightDirectory = joinPath(sysClass, "backlight");
        options.rfkillDirectory = joinPath(sysClass, "rfkill");
        options.useSystemServices = false;
    }
    return options;
}

}  // namespace

bool ShellHost::usesDesktop(const ShellOptions& options) {
    if (options.desktop) return true;
    // A device directory on the command line outweighs the default host in the settings, while the
    // desktop option above outweighs both.
    return options.deviceDirectory.empty() && Settings::string(settings::kDefaultHost) == "desktop";
}

std::string ShellHost::dataDirectory(const ShellOptions& options,
                                     const std::string& defaultDirectory) {
    // A data directory named in the options keeps the desktop from getting its own subfolder.
    if (!options.dataDirectory.empty() || !usesDesktop(options)) return defaultDirectory;
    return joinPath(defaultDirectory, "desktop");
}

std::unique_ptr<SessionHost> ShellHost::create(const ShellOptions& options,
                                               const std::string& deviceRoot) {
    if (usesDesktop(options)) return std::make_unique<DesktopHost>(desktopOptions());
    return std::make_unique<DeviceHost>(deviceRoot);
}

DeviceHost* ShellHost::deviceImage(SessionHost& host) {
    return dynamic_cast<DeviceHost*>(&host);
}

}  // namespace lumora
