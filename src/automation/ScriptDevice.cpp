/*
 * Carries out what scripts ask of the device. Launches, lookups and status values go to the host,
 * the values through changeState, which alters a copy of the whole state and hands it back.
 * Installs, removals and downloads go to the device image, whose pointer may be null, so callers
 * must check hasDeviceImage first.
 */
#include "automation/ScriptDevice.h"

namespace lumora {

bool HostScriptDevice::launch(const std::string& identifier) {
    return host_.launchApplication(identifier);
}

bool HostScriptDevice::isInstalled(const std::string& identifier) const {
    return host_.applicationWithDisplayIdentifier(identifier).has_value();
}

void HostScriptDevice::setWifi(bool on, std::optional<int> bars,
                               std::optional<std::string> network) {
    changeState([&](DeviceState& state) {
        state.wifiEnabled = on;
        // A value that was not given keeps its current setting, so "wifi off" changes only the
        // switch.
        if (bars) state.wifiBars = *bars;
        if (network) state.wifiNetworkName = *network;
    });
}

void HostScriptDevice::setAirplaneMode(bool on) {
    changeState([&](DeviceState& state) { state.airplaneMode = on; });
}

void HostScriptDevice::setBattery(int percentage, std::optional<BatteryState> batteryState) {
    changeState([&](DeviceState& state) {
        state.batteryPercentage = percentage;
        if (batteryState) state.batteryState = *batteryState;
    });
}

void HostScriptDevice::setBrightness(float brightness) {
    changeState([&](DeviceState& state) { state.brightness = brightness; });
}

void HostScriptDevice::setRingerVolume(float volume) {
    changeState([&](DeviceState& state) {
        state.ringerVolume = volume;
        // Set in the same change as the volume, so the host receives the value and its known mark
        // together.
        state.setKnown(DeviceValue::RingerVolume, true);
    });
}

bool HostScriptDevice::install(const StoreAppSpec& app) {
    return image_->installApp(app);
}

bool HostScriptDevice::uninstall(const std::string& identifier) {
    if (!image_->applicationWithDisplayIdentifier(identifier)) return false;
    // The callback ignores the outcome. Returning true means only that the removal was requested,
    // not that the app is gone.
    image_->requestUninstall(identifier, [](bool) {});
    return true;
}

bool HostScriptDevice::confirmUninstall(bool yes) {
    if (!image_->hasPendingUninstall()) return false;
    image_->answerPendingUninstall(yes);
    return true;
}

void HostScriptDevice::setDownloadProgress(const std::string& identifier, float fraction) {
    image_->setDownloadProgress(identifier, fraction);
}

}  // namespace lumora
