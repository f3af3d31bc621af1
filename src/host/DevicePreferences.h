#pragma once
// The system preference files of a device image that the home screen shares with the system:
// the home-screen process's (var/mobile/Library/Preferences/com.apple.springboard.plist, the
// brightness as "SBBacklightLevel2") and the location daemon's (com.apple.locationd.plist,
// "LocationServicesEnabled"). Where a file is present its value wins over device.plist; a file
// that is missing or lacks its key is logged and leaves device.plist's value (or the built-in
// default) standing; a file that cannot be parsed is logged too, read as absent and never
// overwritten. Both files are reached through the image's path resolver: one whose path
// leads out of the image through a link is neither read nor written.
#include <string>

#include "host/Host.h"

namespace lumora {

class DevicePreferences {
public:
    static constexpr const char* kSpringBoard =
        "var/mobile/Library/Preferences/com.apple.springboard.plist";
    static constexpr const char* kLocationd =
        "var/mobile/Library/Preferences/com.apple.locationd.plist";

    // Takes the brightness and location services from the files that hold them.
    static void readInto(const std::string& imageRoot, DeviceState& state);
    // Writes both values into their files, keeping the files' other keys; false when a file
    // could not be written or was left alone because it is broken.
    [[nodiscard]] static bool write(const std::string& imageRoot, const DeviceState& state);
};

}  // namespace lumora
