/*
 * Checks that battery, backlight and radio state is read correctly from directories laid out like
 * Linux's /sys/class. A test points the sources at the fixture tree or at value files it writes
 * into a temporary directory, then calls read() or a single reader that fills in the DeviceState
 * it is given. Since a value that could not be read leaves a default behind, isKnown is checked as
 * well as the value. Sources a test does not use are empty paths.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "base/FileUtil.h"
#include "desktop/DesktopDeviceState.h"
#include "support/DesktopFixture.h"
#include "support/TempDirectory.h"

using namespace lumora;
using test::DesktopFixture;

namespace {

// The order is power supplies, backlights, rfkill. The tests here all pass false last, and those
// that look at Wi-Fi expect it to be unknown.
DesktopDeviceSources fixtureSources() {
    std::string sys = DesktopFixture::sysClass();
    return {sys + "/power_supply", sys + "/backlight", sys + "/rfkill", false};
}

// Creates the missing parent folders, so a test can name a device's file directly. An empty value
// still leaves a file holding one newline. A failed assertion returns from this helper only; the
// calling test goes on.
void writeValue(const std::string& path, const std::string& value) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(writeFileAtomically(path, value + "\n"));
}

struct StatusCase {
    std::vector<std::string> statuses;  // one battery each, capacity 50
    BatteryState expected;
};

class BatteryStatusTest : public ::testing::TestWithParam<StatusCase> {};

}  // namespace

// Two batteries (80 and 60), a mouse's battery that does not count, mains off; the first
// backlight with a maximum; every radio blocked.
TEST(DesktopDeviceStateTest, ReadsTheFixtureMachine) {
    DeviceState state = DesktopDeviceState(fixtureSources()).read();
    EXPECT_TRUE(state.isKnown(DeviceValue::Battery));
    // The mean of the two batteries, (80 + 60) / 2.
    EXPECT_EQ(state.batteryPercentage, 70);
    EXPECT_EQ(state.batteryState, BatteryState::Unplugged);
    EXPECT_TRUE(state.isKnown(DeviceValue::Brightness));
    EXPECT_FLOAT_EQ(state.brightness, 0.25f);
    EXPECT_TRUE(state.isKnown(DeviceValue::AirplaneMode));
    EXPECT_TRUE(state.airplaneMode);
    // Without NetworkManager nothing is known of Wi-Fi, and there is no ringer or location.
    EXPECT_FALSE(state.isKnown(DeviceValue::Wifi));
    EXPECT_FALSE(state.wifiEnabled);
    EXPECT_FALSE(state.isKnown(DeviceValue::RingerVolume));
    EXPECT_FALSE(state.isKnown(DeviceValue::LocationServices));
}

TEST(DesktopDeviceStateTest, AMachineWithoutTheseDevicesIsUnknownThroughout) {
    test::TempDirectory temp;
    // Nothing is created under these paths, so the readers meet missing directories, not empty
    // ones.
    DesktopDeviceSources sources{temp.file("none"), temp.file("none"), temp.file("none"), false};
    DesktopDeviceState device(sources);
    DeviceState state = device.read();
    for (DeviceValue value : {DeviceValue::Battery, DeviceValue::Wifi, DeviceValue::AirplaneMode,
                              DeviceValue::Brightness})
        EXPECT_FALSE(state.isKnown(value)) << static_cast<unsigned>(value);
    EXPECT_EQ(state.batteryState, BatteryState::Unknown);
    EXPECT_FALSE(state.airplaneMode);
    // Without a backlight there is nothing to set, and the caller is told so.
    EXPECT_FALSE(device.setBrightness(0.5f));
}

TEST(DesktopDeviceStateTest, OneRadioOnIsNotAirplaneMode) {
    test::TempDirectory temp;
    // The first radio is blocked by software and the second not at all. One usable radio is enough
    // to rule out airplane mode, yet the value is known because radios were found.
    writeValue(temp.file("rfkill/rfkill0/soft"), "1");
    writeValue(temp.file("rfkill/rfkill0/hard"), "0");
    writeValue(temp.file("rfkill/rfkill1/soft"), "0");
    writeValue(temp.file("rfkill/rfkill1/hard"), "0");
    DeviceState state;
    DesktopDeviceState({"", "", temp.file("rfkill"), false}).readRfkill(state);
    EXPECT_TRUE(state.isKnown(DeviceValue::AirplaneMode));
    EXPECT_FALSE(state.airplaneMode);
}

TEST(DesktopDeviceStateTest, UnreadableNumbersAreUnknown) {
    test::TempDirectory temp;
    writeValue(temp.file("power/BAT0/type"), "Battery");
    // Text that is no number must leave the battery unknown, not at 0 percent.
    writeValue(temp.file("power/BAT0/capacity"), "lots");
    writeValue(temp.file("light/panel/max_brightness"), "100");
    // The maximum is valid, so only the blank brightness can make the value unknown.
    writeValue(temp.file("light/panel/brightness"), "");
    DeviceState state;
    DesktopDeviceState device({temp.file("power"), temp.file("light"), "", false});
    device.readPowerSupplies(state);
    device.readBacklight(state);
    EXPECT_FALSE(state.isKnown(DeviceValue::Battery));
    EXPECT_FALSE(state.isKnown(DeviceValue::Brightness));
}

TEST_P(BatteryStatusTest, CombinesTheBatteries) {
    test::TempDirectory temp;
    for (size_t i = 0; i < GetParam().statuses.size(); ++i) {
        std::string battery = temp.file("BAT" + std::to_string(i));
        writeValue(battery + "/type", "Battery");
        // Equal capacities keep the mean at 50 for one battery or two, so a row differs only in
        // its statuses.
        writeValue(battery + "/capacity", "50");
        writeValue(battery + "/status", GetParam().statuses[i]);
    }
    DeviceState state;
    DesktopDeviceState({temp.path(), "", "", false}).readPowerSupplies(state);
    EXPECT_EQ(state.batteryState, GetParam().expected);
    EXPECT_EQ(state.batteryPercentage, 50);
}

// With several batteries, one that charges or discharges outweighs a full one, and Full needs them
// all to be full. "Not charging" gives Unknown as the state, but the percentage is still read.
INSTANTIATE_TEST_SUITE_P(Statuses, BatteryStatusTest,
                         ::testing::Values(StatusCase{{"Charging"}, BatteryState::Charging},
                                           StatusCase{{"Discharging"}, BatteryState::Unplugged},
                                           StatusCase{{"Full"}, BatteryState::Full},
                                           StatusCase{{"Not charging"}, BatteryState::Unknown},
                                           StatusCase{{"Full", "Charging"}, BatteryState::Charging},
                                           StatusCase{{"Full", "Discharging"},
                                                      BatteryState::Unplugged},
                                           StatusCase{{"Full", "Full"}, BatteryState::Full}));
