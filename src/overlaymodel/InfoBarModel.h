#pragma once
// The info bar's state, free of GL: the readings it shows (battery, Wi-Fi, ringer volume,
// brightness) as last taken from the host, which of them the host could not read, and the
// touch state of its two buttons (the settings button and the magnifying glass).
#include <array>
#include <string>

#include "host/Host.h"

namespace lumora {

class InfoBarModel {
public:
    static constexpr float kBatteryRereadSeconds = 60;

    // The fill colour of the battery: red when empty, yellow at half, green when full.
    static std::array<float, 3> batteryColorFor(float batteryLevel);
    // -1 in airplane mode, 0 with Wi-Fi off, else the bar count (0 to 3).
    static int wifiBarsFor(const DeviceState& state);

    // Takes every reading from the host's state.
    void takeDeviceState(const DeviceState& state);
    // The battery from a percentage; 0 or less shows an empty, red battery.
    void determineBatteryLevel(int percentage, bool known = true);
    void setBrightnessLevel(float level, bool known = true);
    void setVolumeLevel(float level, bool known = true);
    void updateWifiBarCount(int bars, bool known = true);

    // Adds the frame time; answers true when the battery is due to be read again.
    bool updateSinceLastUpdate(float dt);
    // Seconds until updateSinceLastUpdate asks for the battery level again.
    double secondsUntilBatteryReread() const {
        return timeSinceLastBatteryLevelUpdate >= kBatteryRereadSeconds
                   ? 0.0
                   : double(kBatteryRereadSeconds - timeSinceLastBatteryLevelUpdate);
    }

    // Touches in scene points; the glass exists only where `withGlass`.
    void startedTouchingAtLocation(float x, float y, bool withGlass);
    struct TouchEnd {
        bool settingsTapped = false;
        bool glassTapped = false;
    };
    TouchEnd endedTouch();
    // Any movement, a pan's end or a cancel: a touch that moves presses no button.
    void cancelTouch();

    // "80%", or "--%" while the host cannot read the battery.
    std::string batteryText() const;
    // What the level bars show: an unknown level shows an empty bar.
    float shownBrightnessLevel() const { return brightnessKnown ? brightnessLevel : 0; }
    float shownVolumeLevel() const { return volumeKnown ? volumeLevel : 0; }
    float shownBatteryLevel() const { return batteryKnown ? batteryLevel : 0; }
    bool showsChargingBolt() const;

    float brightnessLevel = 0;
    float volumeLevel = 0;
    float batteryLevel = 0;
    std::array<float, 3> batteryColor{1, 0, 0};
    int batteryState = 0;  // 0 unknown, 1 unplugged, 2 charging, 3 full
    int numWifiBars = 0;
    bool isTouchingSettingsButton = false;
    bool isTouchingSpotlightMagnifyingGlass = false;
    float timeSinceLastBatteryLevelUpdate = 0;
    bool batteryKnown = true;
    bool wifiKnown = true;
    bool brightnessKnown = true;
    bool volumeKnown = true;
};

}  // namespace lumora
