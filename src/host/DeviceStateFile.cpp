/*
 * Converts the device state to and from a property list and works out the Wi-Fi bar count from it.
 * Reading goes from the file through fromPlist, where small typed getters look up a key and fall
 * back to what a fresh DeviceState holds, so a partial file still gives a complete state. Writing
 * goes the other way through toPlist, which leaves out optional values that are absent, so they
 * read back as absent. Posted notifications join only the described form, and the unknown bits
 * appear in neither.
 */
#include "host/DeviceStateFile.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/FileUtil.h"
#include "base/Log.h"

namespace lumora {

namespace {

// Searched in both directions, so a name changed here no longer matches files written with the old
// one.
const std::array<std::pair<BatteryState, const char*>, 4> kBatteryStateNames = {{
    {BatteryState::Unknown, "unknown"},
    {BatteryState::Unplugged, "unplugged"},
    {BatteryState::Charging, "charging"},
    {BatteryState::Full, "full"},
}};

const char* batteryStateName(BatteryState state) {
    for (const auto& [value, name] : kBatteryStateNames)
        if (value == state) return name;
    return "unknown";
}

// A name matches only exactly, so "Full" is not "full" and gives the fallback.
BatteryState batteryStateNamed(const std::string& name, BatteryState fallback) {
    for (const auto& [value, stateName] : kBatteryStateNames)
        if (name == stateName) return value;
    return fallback;
}

int clampedInteger(const PlistValue& plist, const char* key, int fallback, int low, int high) {
    const PlistValue* value = plist.find(key);
    if (!value) return fallback;
    // The clamp runs on 64 bits before the narrowing: 4294967297 with a range of 0 to 100 gives
    // 100, where narrowing first would give 1.
    return static_cast<int>(std::clamp<int64_t>(value->asInteger(fallback), low, high));
}

float fraction(const PlistValue& plist, const char* key, float fallback) {
    const PlistValue* value = plist.find(key);
    if (!value) return fallback;
    return static_cast<float>(std::clamp(value->asReal(fallback), 0.0, 1.0));
}

bool flag(const PlistValue& plist, const char* key, bool fallback) {
    const PlistValue* value = plist.find(key);
    return value ? value->asBool(fallback) : fallback;
}

std::string text(const PlistValue& plist, const char* key, const std::string& fallback) {
    const PlistValue* value = plist.find(key);
    return value ? value->asString(fallback) : fallback;
}

// "Location": {Latitude, Longitude, HorizontalAccuracy}; all three numbers, or no location.
std::optional<DeviceLocation> location(const PlistValue& plist) {
    const PlistValue* entry = plist.find("Location");
    if (!entry || !entry->isDict()) return std::nullopt;
    const PlistValue* latitude = entry->find("Latitude");
    const PlistValue* longitude = entry->find("Longitude");
    const PlistValue* accuracy = entry->find("HorizontalAccuracy");
    // One missing or non-numeric entry drops the whole location, so a position never mixes read
    // numbers with default ones.
    if (!latitude || !longitude || !accuracy || !latitude->isNumber() || !longitude->isNumber() ||
        !accuracy->isNumber()) {
        return std::nullopt;
    }
    return DeviceLocation{latitude->asReal(), longitude->asReal(), accuracy->asReal()};
}

// "FileSystemSize" and "FileSystemFreeSize" in bytes: both, not negative and the free space
// within the size, or none (the file system is asked).
std::optional<FileSystemSpace> fileSystemSpace(const PlistValue& plist) {
    const PlistValue* size = plist.find("FileSystemSize");
    const PlistValue* freeSize = plist.find("FileSystemFreeSize");
    // Either key alone, or a size stored as a real number, counts as not declared.
    if (!size || !freeSize || !size->isInteger() || !freeSize->isInteger()) return std::nullopt;
    const int64_t total = size->asInteger();
    const int64_t available = freeSize->asInteger();
    // Checked while the values are still signed: after the cast below, -1 would be an enormous
    // size.
    if (total < 0 || available < 0 || available > total) return std::nullopt;
    return FileSystemSpace{uint64_t(total), uint64_t(available)};
}

}  // namespace

PlistValue DeviceStateFile::toPlist(const DeviceState& state) {
    PlistDict dict;
    dict["BatteryPercentage"] = state.batteryPercentage;
    dict["BatteryState"] = batteryStateName(state.batteryState);
    dict["WiFiEnabled"] = state.wifiEnabled;
    dict["WiFiNetworkName"] = state.wifiNetworkName;
    dict["WiFiBars"] = state.wifiBars;
    dict["AirplaneMode"] = state.airplaneMode;
    dict["LocationServicesEnabled"] = state.locationServicesEnabled;
    dict["Brightness"] = static_cast<double>(state.brightness);
    dict["RingerVolume"] = static_cast<double>(state.ringerVolume);
    dict["Model"] = state.model;
    // The key is left out rather than written with zeros, since 0, 0 is a valid position and would
    // read back as one.
    if (state.location) {
        dict["Location"] = PlistDict{{"Latitude", state.location->latitude},
                                     {"Longitude", state.location->longitude},
                                     {"HorizontalAccuracy", state.location->horizontalAccuracy}};
    }
    if (!state.ipAddress.empty()) dict["IPAddress"] = state.ipAddress;
    if (state.fileSystemSpace) {
        dict["FileSystemSize"] = int64_t(state.fileSystemSpace->size);
        dict["FileSystemFreeSize"] = int64_t(state.fileSystemSpace->freeSize);
    }
    return PlistValue(std::move(dict));
}

// The new state supplies every fallback, so the defaults live in DeviceState alone. Location and
// file system space have no fallback: they are none unless the plist holds them completely.
DeviceState DeviceStateFile::fromPlist(const PlistValue& plist) {
    DeviceState state;
    state.batteryPercentage =
        clampedInteger(plist, "BatteryPercentage", state.batteryPercentage, 0, 100);
    // A name that is not in the table leaves the default, Unplugged, rather than Unknown.
    state.batteryState = batteryStateNamed(text(plist, "BatteryState", ""), state.batteryState);
    state.wifiEnabled = flag(plist, "WiFiEnabled", state.wifiEnabled);
    state.wifiNetworkName = text(plist, "WiFiNetworkName", state.wifiNetworkName);
    state.wifiBars = clampedInteger(plist, "WiFiBars", state.wifiBars, 0, 3);
    state.airplaneMode = flag(plist, "AirplaneMode", state.airplaneMode);
    state.locationServicesEnabled =
        flag(plist, "LocationServicesEnabled", state.locationServicesEnabled);
    state.brightness = fraction(plist, "Brightness", state.brightness);
    state.ringerVolume = fraction(plist, "RingerVolume", state.ringerVolume);
    state.model = text(plist, "Model", state.model);
    state.location = location(plist);
    state.ipAddress = text(plist, "IPAddress", state.ipAddress);
    state.fileSystemSpace = fileSystemSpace(plist);
    return state;
}

PlistValue DeviceStateFile::describe(const DeviceState& state) {
    PlistValue plist = toPlist(state);
    PlistArray posted(state.postedNotifications.begin(), state.postedNotifications.end());
    // Added to the finished plist here and not in toPlist, because write() stores what toPlist
    // returns and the notifications must stay out of the file.
    plist.dict()["PostedNotifications"] = std::move(posted);
    return plist;
}

DeviceState DeviceStateFile::read(const std::string& path) {
    auto plist = readPlistFile(path);
    // A missing file is normal and passes silently; only one that exists but gives no plist is
    // logged. Both end in the defaults.
    if (!plist && fileExists(path))
        log("%s cannot be read; the device state keeps its defaults", path.c_str());
    return plist ? fromPlist(*plist) : DeviceState{};
}

bool DeviceStateFile::write(const std::string& path, const DeviceState& state) {
    return writePlistFile(path, toPlist(state));
}

int wifiBarCount(const DeviceState& state) {
    // Airplane mode comes first, so it gives -1 even with Wi-Fi on. While its value is unknown it
    // is ignored and the Wi-Fi fields decide.
    if (state.isKnown(DeviceValue::AirplaneMode) && state.airplaneMode) return -1;
    if (!state.wifiEnabled || state.wifiNetworkName.empty()) return 0;
    // Clamped again because a state need not have come through fromPlist; 5 bars give 3.
    return std::clamp(state.wifiBars, 0, 3);
}

}  // namespace lumora
