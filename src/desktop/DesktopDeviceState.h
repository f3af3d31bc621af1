#pragma once
// The machine's state for the desktop host. Battery from UPower, else the power-supply folder
// (/sys/class/power_supply); Wi-Fi from NetworkManager when it runs; airplane mode from rfkill
// (every radio blocked); brightness from the backlight folder, changed through logind's
// session SetBrightness (no root needed). What cannot be read is marked unknown, never guessed.
#include <string>

#include "host/Host.h"

namespace lumora {

struct DesktopDeviceSources {
    std::string powerSupplyDirectory;
    std::string backlightDirectory;
    std::string rfkillDirectory;
    bool useSystemServices = true;  // UPower, NetworkManager, logind over the system bus
};

class DesktopDeviceState {
public:
    explicit DesktopDeviceState(DesktopDeviceSources sources);

    DeviceState read() const;
    // Asks logind to set the first backlight to a fraction of its maximum; false when there is
    // no backlight or logind refused.
    bool setBrightness(float fraction) const;

    // The parts, each marking in `state` what it could not read.
    void readPowerSupplies(DeviceState& state) const;
    void readBacklight(DeviceState& state) const;
    void readRfkill(DeviceState& state) const;

private:
    bool readUPower(DeviceState& state) const;
    bool readNetworkManager(DeviceState& state) const;
    std::string firstBacklight() const;

    DesktopDeviceSources sources_;
};

}  // namespace lumora
