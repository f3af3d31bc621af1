/*
 * Fills a DeviceState from the running system and sets the screen brightness through logind. The
 * battery comes from UPower or else from the power supply directory, Wi-Fi from NetworkManager,
 * and airplane mode and brightness from small text files in the configured directories. read calls
 * these parts in turn; each fills its own fields and marks the value as known or not, so a default
 * left in a field can be told from a real reading. Clients and connections are opened and released
 * within one call, and only the configured sources are kept.
 */
#include "desktop/DesktopDeviceState.h"

#include <NetworkManager.h>
#include <gio/gio.h>
#include <upower.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "base/Log.h"

namespace lumora {
namespace fs = std::filesystem;
namespace {

std::vector<std::string> sortedEntries(const std::string& directory) {
    std::vector<std::string> names;
    std::error_code error;
    // With the error code passed in, a directory that cannot be opened gives an empty list instead
    // of an exception.
    for (const auto& entry : fs::directory_iterator(directory, error))
        names.push_back(entry.path().string());
    // Directory order is not specified; sorting makes "the first device" the same one on each
    // read.
    std::sort(names.begin(), names.end());
    return names;
}

std::string readWord(const std::string& path) {
    std::ifstream file(path);
    std::string word;
    // Reads the first line only. A file that cannot be opened leaves the word empty, which callers
    // take as "not there".
    std::getline(file, word);
    while (!word.empty() && std::isspace(static_cast<unsigned char>(word.back()))) word.pop_back();
    return word;
}

std::optional<long> readNumber(const std::string& path) {
    std::string word = readWord(path);
    if (word.empty()) return std::nullopt;
    char* end = nullptr;
    long value = std::strtol(word.c_str(), &end, 10);
    // The whole word must be a number: "80%" stops at the percent sign and is refused, not read as
    // 80.
    if (*end != '\0') return std::nullopt;
    return value;
}

struct Battery {
    long capacity = 0;
    std::string status;
};

// Batteries of the machine itself (a mouse's battery has the scope "Device").
std::vector<Battery> systemBatteries(const std::string& directory) {
    std::vector<Battery> batteries;
    for (const std::string& supply : sortedEntries(directory)) {
        // A supply without a scope file reads as an empty word and so counts as the machine's own.
        if (readWord(supply + "/type") != "Battery" || readWord(supply + "/scope") == "Device")
            continue;
        // Only an explicit 0 rules the battery out; a missing file does not.
        if (readWord(supply + "/present") == "0") continue;
        std::optional<long> capacity = readNumber(supply + "/capacity");
        if (!capacity) continue;
        batteries.push_back({std::clamp(*capacity, 0L, 100L), readWord(supply + "/status")});
    }
    return batteries;
}

// One charging battery decides for all, even while another discharges; full needs every battery to
// be full. The list must not be empty, since all_of over nothing is true and would answer Full;
// readPowerSupplies returns before that.
BatteryState combinedState(const std::vector<Battery>& batteries) {
    auto any = [&](const char* status) {
        return std::any_of(batteries.begin(), batteries.end(),
                           [&](const Battery& b) { return b.status == status; });
    };
    if (any("Charging")) return BatteryState::Charging;
    if (any("Discharging")) return BatteryState::Unplugged;
    if (std::all_of(batteries.begin(), batteries.end(),
                    [](const Battery& b) { return b.status == "Full" || b.capacity == 100; }))
        return BatteryState::Full;
    // "Not charging" (held below full on mains) and "Unknown" say nothing certain.
    return BatteryState::Unknown;
}

int wifiBars(unsigned strength) {
    // Splits a strength of 0 to 100 into thirds: 66 gives two bars, 67 gives three, and 1 still
    // shows one.
    if (strength >= 67) return 3;
    if (strength >= 34) return 2;
    return strength > 0 ? 1 : 0;
}

// The network name and strength of the first Wi-Fi device with an active access point.
bool readActiveAccessPoint(NMClient* client, DeviceState& state) {
    const GPtrArray* devices = nm_client_get_devices(client);
    for (guint i = 0; devices && i < devices->len; ++i) {
        auto* device = static_cast<NMDevice*>(g_ptr_array_index(devices, i));
        if (!NM_IS_DEVICE_WIFI(device)) continue;
        NMAccessPoint* point = nm_device_wifi_get_active_access_point(NM_DEVICE_WIFI(device));
        if (!point) continue;
        GBytes* ssid = nm_access_point_get_ssid(point);
        // Without an SSID the name stays as the caller left it, which is cleared, while the bars
        // are still set.
        if (ssid) {
            gsize size = 0;
            const auto* data = static_cast<const char*>(g_bytes_get_data(ssid, &size));
            // An SSID is a run of bytes with a length and no terminating zero, so the size has to
            // be passed along.
            state.wifiNetworkName.assign(data, size);
        }
        state.wifiBars = wifiBars(nm_access_point_get_strength(point));
        return true;
    }
    return false;
}

}  // namespace

DesktopDeviceState::DesktopDeviceState(DesktopDeviceSources sources)
    : sources_(std::move(sources)) {}

DeviceState DesktopDeviceState::read() const {
    DeviceState state;
    state.model = "Desktop";
    // Neither of these two values is read from any source here.
    state.setKnown(DeviceValue::LocationServices, false);
    state.setKnown(DeviceValue::RingerVolume, false);
    // The directory is read only when services are switched off or UPower reports no battery;
    // readUPower answers false before it has touched the state.
    if (!sources_.useSystemServices || !readUPower(state)) readPowerSupplies(state);
    // A false answer from readNetworkManager, too, means that it set nothing, so the values below
    // are the ones that count.
    if (!sources_.useSystemServices || !readNetworkManager(state)) {
        state.wifiEnabled = false;
        state.wifiNetworkName.clear();
        state.wifiBars = 0;
        state.setKnown(DeviceValue::Wifi, false);
    }
    readRfkill(state);
    readBacklight(state);
    return state;
}

void DesktopDeviceState::readPowerSupplies(DeviceState& state) const {
    std::vector<Battery> batteries = systemBatteries(sources_.powerSupplyDirectory);
    if (batteries.empty()) {
        state.batteryState = BatteryState::Unknown;
        state.setKnown(DeviceValue::Battery, false);
        return;
    }
    long sum = 0;
    for (const Battery& battery : batteries) sum += battery.capacity;
    // A plain average, cut to a whole number, in which each battery weighs the same: 80 and 55
    // give 67.
    state.batteryPercentage = static_cast<int>(sum / static_cast<long>(batteries.size()));
    state.batteryState = combinedState(batteries);
    state.setKnown(DeviceValue::Battery, true);
}

bool DesktopDeviceState::readUPower(DeviceState& state) const {
    UpClient* client = up_client_new_full(nullptr, nullptr);
    if (!client) return false;
    // The display device is UPower's combined view of the machine's batteries, so nothing has to
    // be averaged here.
    UpDevice* device = up_client_get_display_device(client);
    gboolean present = FALSE;
    double percentage = 0;
    guint upState = UP_DEVICE_STATE_UNKNOWN;
    if (device) {
        // g_object_get writes through these pointers by the property's type, so the variables must
        // stay a gboolean, a double and a guint.
        g_object_get(device, "is-present", &present, "percentage", &percentage, "state", &upState,
                     nullptr);
        g_object_unref(device);
    }
    g_object_unref(client);
    // Also covers a missing device, as present then keeps its initial FALSE. Both objects are
    // already released at this point.
    if (!present) return false;
    // Rounds to the nearest number, so 79.6 becomes 80.
    state.batteryPercentage = static_cast<int>(std::lround(std::clamp(percentage, 0.0, 100.0)));
    switch (upState) {
        case UP_DEVICE_STATE_CHARGING:
        // A battery waiting to be charged is shown as charging, and one waiting to discharge as
        // unplugged.
        case UP_DEVICE_STATE_PENDING_CHARGE:
            state.batteryState = BatteryState::Charging;
            break;
        case UP_DEVICE_STATE_FULLY_CHARGED:
            state.batteryState = BatteryState::Full;
            break;
        case UP_DEVICE_STATE_DISCHARGING:
        case UP_DEVICE_STATE_EMPTY:
        case UP_DEVICE_STATE_PENDING_DISCHARGE:
            state.batteryState = BatteryState::Unplugged;
            break;
        default:
            state.batteryState = BatteryState::Unknown;
    }
    state.setKnown(DeviceValue::Battery, true);
    return true;
}

bool DesktopDeviceState::readNetworkManager(DeviceState& state) const {
    NMClient* client = nm_client_new(nullptr, nullptr);
    if (!client) return false;
    // A client can be created while the NetworkManager service is not running, so that is asked
    // separately.
    bool running = nm_client_get_nm_running(client);
    if (running) {
        state.wifiEnabled = nm_client_wireless_get_enabled(client);
        state.wifiNetworkName.clear();
        state.wifiBars = 0;
        // The result is not needed: Wi-Fi switched on without a network is a known state, with an
        // empty name and no bars.
        if (state.wifiEnabled) readActiveAccessPoint(client, state);
        state.setKnown(DeviceValue::Wifi, true);
    }
    g_object_unref(client);
    return running;
}

void DesktopDeviceState::readRfkill(DeviceState& state) const {
    bool any = false, allBlocked = true;
    for (const std::string& radio : sortedEntries(sources_.rfkillDirectory)) {
        std::optional<long> soft = readNumber(radio + "/soft");
        std::optional<long> hard = readNumber(radio + "/hard");
        if (!soft && !hard) continue;
        any = true;
        // Either kind of block is enough: soft 0 with hard 1 counts as blocked. A single radio
        // free of both rules out airplane mode.
        if (soft.value_or(0) == 0 && hard.value_or(0) == 0) allBlocked = false;
    }
    // allBlocked starts out true, so without any a machine with no readable radio would report
    // airplane mode.
    state.airplaneMode = any && allBlocked;
    state.setKnown(DeviceValue::AirplaneMode, any);
}

std::string DesktopDeviceState::firstBacklight() const {
    for (const std::string& device : sortedEntries(sources_.backlightDirectory)) {
        // The maximum has to be above 0 because readBacklight divides by it.
        if (readNumber(device + "/max_brightness").value_or(0) > 0) return device;
    }
    return "";
}

void DesktopDeviceState::readBacklight(DeviceState& state) const {
    std::string device = firstBacklight();
    std::optional<long> level = device.empty() ? std::nullopt : readNumber(device + "/brightness");
    if (!level) {
        state.setKnown(DeviceValue::Brightness, false);
        return;
    }
    long maximum = *readNumber(device + "/max_brightness");
    // A level of 300 with a maximum of 1200 gives 0.25.
    state.brightness = std::clamp(static_cast<float>(*level) / maximum, 0.0f, 1.0f);
    state.setKnown(DeviceValue::Brightness, true);
}

bool DesktopDeviceState::setBrightness(float fraction) const {
    std::string device = firstBacklight();
    // Reading works from the files alone, but a change goes through logind and is refused when
    // system services are switched off.
    if (device.empty() || !sources_.useSystemServices) return false;
    long maximum = *readNumber(device + "/max_brightness");
    // Converts the fraction to the device's own steps: 0.5 with a maximum of 255 is 127.5 and
    // becomes 128.
    auto level = static_cast<guint32>(std::lround(std::clamp(fraction, 0.0f, 1.0f) * maximum));
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SYSTEM, nullptr, &error);
    GVariant* reply = nullptr;
    if (bus) {
        std::string name = fs::path(device).filename().string();
        // The call takes over the floating argument variant, so it is not released here. It blocks
        // the calling thread for up to 2000 milliseconds.
        reply = g_dbus_connection_call_sync(
            bus, "org.freedesktop.login1", "/org/freedesktop/login1/session/auto",
            "org.freedesktop.login1.Session", "SetBrightness",
            g_variant_new("(ssu)", "backlight", name.c_str(), level), nullptr,
            G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, &error);
        g_object_unref(bus);
    }
    // Set by a failed connection or by a failed call, so one place logs and frees it for both.
    if (error) {
        log("Cannot set the brightness through logind: %s", error->message);
        g_error_free(error);
    }
    if (reply) g_variant_unref(reply);
    return reply != nullptr;
}

}  // namespace lumora
