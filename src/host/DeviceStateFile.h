#pragma once
// device.plist at the root of a device image: the battery, Wi-Fi, airplane mode, location
// services, brightness, ringer volume, model and location the host reports, and, where the
// image declares them, its IP address and its partition's size and free space.
#include <string>

#include "host/Host.h"

namespace lumora {

class DeviceStateFile {
public:
    // Missing keys (or a missing file) keep the defaults of DeviceState; numbers are clamped
    // to their ranges.
    static DeviceState read(const std::string& path);
    [[nodiscard]] static bool write(const std::string& path, const DeviceState& state);

    static PlistValue toPlist(const DeviceState& state);
    static DeviceState fromPlist(const PlistValue& plist);
    // toPlist with the notifications posted this session ("PostedNotifications"), for the
    // state dump.
    static PlistValue describe(const DeviceState& state);
};

}  // namespace lumora
