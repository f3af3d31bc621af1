/*
 * Turns host readings into the levels, colour and counts the bar draws, and tracks presses on its
 * two buttons. Each reading is stored with a flag saying whether the host knew it, which the
 * display texts and levels consult. Taking a battery level also restarts the timer that asks for
 * the next one.
 */
#include "overlaymodel/InfoBarModel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace lumora {
namespace {

bool inside(float value, float low, float high) {
    return low <= value && value <= high;
}

float clampedFraction(float value) {
    // Written as a negation so that NaN, which fails every comparison, also gives 0.
    if (!(value > 0)) return 0;
    return std::min(value, 1.0f);
}

}  // namespace

std::array<float, 3> InfoBarModel::batteryColorFor(float batteryLevel) {
    // Two ramps, each capped at 1: at 0.25 red is 1.5 cut to 1 and green is 0.5, an orange; at
    // 0.75 they change places.
    return {std::min(2 * (1 - batteryLevel), 1.0f), std::min(2 * batteryLevel, 1.0f), 0.0f};
}

int InfoBarModel::wifiBarsFor(const DeviceState& state) {
    return wifiBarCount(state);
}

void InfoBarModel::takeDeviceState(const DeviceState& state) {
    determineBatteryLevel(state.batteryPercentage, state.isKnown(DeviceValue::Battery));
    batteryState = state.isKnown(DeviceValue::Battery) ? int(state.batteryState) : 0;
    setBrightnessLevel(state.brightness, state.isKnown(DeviceValue::Brightness));
    setVolumeLevel(state.ringerVolume, state.isKnown(DeviceValue::RingerVolume));
    // Airplane mode settles the Wi-Fi display by itself, even when the host cannot read the Wi-Fi
    // state.
    const bool wifiKnownHere = state.isKnown(DeviceValue::Wifi) ||
                               (state.isKnown(DeviceValue::AirplaneMode) && state.airplaneMode);
    updateWifiBarCount(wifiBarsFor(state), wifiKnownHere);
}

void InfoBarModel::determineBatteryLevel(int percentage, bool known) {
    batteryKnown = known;
    batteryLevel = float(percentage) / 100.0f;
    if (batteryLevel <= 0) batteryLevel = 0;
    batteryColor = batteryColorFor(batteryLevel);
    timeSinceLastBatteryLevelUpdate = 0;
}

void InfoBarModel::setBrightnessLevel(float level, bool known) {
    brightnessKnown = known;
    brightnessLevel = clampedFraction(level);
}

void InfoBarModel::setVolumeLevel(float level, bool known) {
    volumeKnown = known;
    volumeLevel = clampedFraction(level);
}

void InfoBarModel::updateWifiBarCount(int bars, bool known) {
    wifiKnown = known;
    // The lower limit is -1 because that value stands for airplane mode; an unknown state shows 0.
    numWifiBars = known ? std::clamp(bars, -1, 3) : 0;
}

bool InfoBarModel::updateSinceLastUpdate(float dt) {
    timeSinceLastBatteryLevelUpdate += dt;
    // The timer is not reset here, so the answer stays true every frame until
    // determineBatteryLevel() is called.
    return timeSinceLastBatteryLevelUpdate >= kBatteryRereadSeconds;
}

void InfoBarModel::startedTouchingAtLocation(float x, float y, bool withGlass) {
    // The edges count as inside. The two buttons are apart in x (126 and 152), so one touch cannot
    // press both.
    if (inside(x, 91, 126) && inside(y, 291, 320)) isTouchingSettingsButton = true;
    if (withGlass && inside(x, 152, 192) && inside(y, 284, 320)) {
        isTouchingSpotlightMagnifyingGlass = true;
    }
}

InfoBarModel::TouchEnd InfoBarModel::endedTouch() {
    // Copied first, because cancelTouch() clears both flags.
    const TouchEnd end{isTouchingSettingsButton, isTouchingSpotlightMagnifyingGlass};
    cancelTouch();
    return end;
}

void InfoBarModel::cancelTouch() {
    isTouchingSettingsButton = false;
    isTouchingSpotlightMagnifyingGlass = false;
}

std::string InfoBarModel::batteryText() const {
    if (!batteryKnown) return "--%";
    // Rounded: the integer part of the single-precision product would show 53% as 52%.
    char text[16];
    std::snprintf(text, sizeof text, "%ld%%", std::lround(batteryLevel * 100.0f));
    return text;
}

bool InfoBarModel::showsChargingBolt() const {
    // The bolt also shows for a full battery (3), not just a charging one (2).
    return batteryKnown && (batteryState == 2 || batteryState == 3);
}

}  // namespace lumora
