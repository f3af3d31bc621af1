/*
 * Exercises the state behind the info bar without drawing anything: readings go in as a
 * DeviceState or through single setters, and colours, texts, bar counts and levels are read back.
 * Battery levels are kept as fractions from 0 to 1 and shown as whole percentages. Touches follow
 * a start, optional cancel, end sequence in which the end reports what was tapped and clears it.
 * Table-driven tests make a new model for each row, so no row depends on the one before.
 */
#include <gtest/gtest.h>

#include <limits>

#include "overlaymodel/InfoBarModel.h"

namespace lumora {
namespace {

// Blue has no field because it is expected to be 0 for all the rows.
struct ColorCase {
    int percentage;
    float red, green;
};

// Up to 50 percent red stays at 1 and green climbs as percentage / 50, so 25 gives 0.5. Above that
// green stays at 1 and red falls as (100 - percentage) / 50, so 75 gives 0.5.
TEST(InfoBarModel, BatteryColourRunsFromRedThroughYellowToGreen) {
    const ColorCase cases[] = {{0, 1, 0}, {25, 1, 0.5f}, {50, 1, 1}, {75, 0.5f, 1}, {100, 0, 1}};
    for (const ColorCase& c : cases) {
        InfoBarModel bar;
        bar.determineBatteryLevel(c.percentage);
        EXPECT_FLOAT_EQ(bar.batteryColor[0], c.red) << c.percentage;
        EXPECT_FLOAT_EQ(bar.batteryColor[1], c.green) << c.percentage;
        EXPECT_FLOAT_EQ(bar.batteryColor[2], 0) << c.percentage;
    }
}

// The percentage passes through a float fraction on its way to the text. Cutting off a product
// that lands just under a whole number would show one percent too few, so all 101 values are
// tried.
TEST(InfoBarModel, PercentTextShowsEveryWholePercentageAsItself) {
    for (int p = 0; p <= 100; ++p) {
        InfoBarModel bar;
        bar.determineBatteryLevel(p);
        EXPECT_EQ(bar.batteryText(), std::to_string(p) + "%");
    }
}

// A reading below zero is held at 0, which also keeps the colour at the red end of the range.
TEST(InfoBarModel, NegativePercentageShowsAnEmptyRedBattery) {
    InfoBarModel bar;
    bar.determineBatteryLevel(-7);
    EXPECT_EQ(bar.batteryLevel, 0);
    EXPECT_EQ(bar.batteryText(), "0%");
    EXPECT_FLOAT_EQ(bar.batteryColor[0], 1);
    EXPECT_FLOAT_EQ(bar.batteryColor[1], 0);
}

// The seconds add up over calls: 59.5 + 0.5 reaches 60 and asks for a new reading. Taking that
// reading sets the timer back to 0, so one more second is not enough.
TEST(InfoBarModel, BatteryIsReadAgainAfterSixtySeconds) {
    InfoBarModel bar;
    EXPECT_FALSE(bar.updateSinceLastUpdate(59.5f));
    EXPECT_TRUE(bar.updateSinceLastUpdate(0.5f));
    bar.determineBatteryLevel(40);
    EXPECT_EQ(bar.timeSinceLastBatteryLevelUpdate, 0);
    EXPECT_FALSE(bar.updateSinceLastUpdate(1));
}

struct WifiCase {
    bool airplane, wifiOn;
    const char* network;
    int bars;
    int expected;
};

// Airplane mode wins over everything else and gives -1, a value apart from the 0 used for wifi
// that is off, has no signal or has no network. Counts above 3 are held at 3, as the row with 9
// shows.
TEST(InfoBarModel, WifiBarsFromTheDeviceState) {
    const WifiCase cases[] = {{true, true, "Home", 3, -1}, {false, false, "Home", 3, 0},
                              {false, true, "Home", 0, 0}, {false, true, "Home", 2, 2},
                              {false, true, "Home", 3, 3}, {false, true, "Home", 9, 3},
                              {false, true, "", 3, 0}};  // on, but no network joined
    for (const WifiCase& c : cases) {
        DeviceState state;
        state.airplaneMode = c.airplane;
        state.wifiEnabled = c.wifiOn;
        state.wifiNetworkName = c.network;
        state.wifiBars = c.bars;
        EXPECT_EQ(InfoBarModel::wifiBarsFor(state), c.expected)
            << c.airplane << c.wifiOn << c.network << c.bars;
    }
}

TEST(InfoBarModel, ChargingAndFullShowTheBoltUnpluggedAndUnknownDoNot) {
    const std::pair<BatteryState, bool> cases[] = {{BatteryState::Unknown, false},
                                                   {BatteryState::Unplugged, false},
                                                   {BatteryState::Charging, true},
                                                   {BatteryState::Full, true}};
    for (const auto& [batteryState, bolt] : cases) {
        DeviceState state;
        state.batteryState = batteryState;
        InfoBarModel bar;
        bar.takeDeviceState(state);
        EXPECT_EQ(bar.showsChargingBolt(), bolt) << int(batteryState);
    }
}

// The readings differ from one another so that a mixed-up field would show. The percentage 5
// becomes the fraction 0.05, and the charging state is kept as the integer 2.
TEST(InfoBarModel, TakesEveryReadingFromTheDeviceState) {
    DeviceState state;
    state.batteryPercentage = 5;
    state.batteryState = BatteryState::Charging;
    state.brightness = 0.25f;
    state.ringerVolume = 0.75f;
    state.wifiNetworkName = "Home";
    state.wifiBars = 1;
    InfoBarModel bar;
    bar.takeDeviceState(state);
    EXPECT_FLOAT_EQ(bar.batteryLevel, 0.05f);
    EXPECT_EQ(bar.batteryState, 2);
    EXPECT_FLOAT_EQ(bar.brightnessLevel, 0.25f);
    EXPECT_FLOAT_EQ(bar.volumeLevel, 0.75f);
    EXPECT_EQ(bar.numWifiBars, 1);
    EXPECT_EQ(bar.batteryText(), "5%");
}

// Clearing the known flags must win over whatever values the state holds. The text turns to
// dashes, while the shown levels fall to 0 so that nothing is drawn as if it had been measured.
TEST(InfoBarModel, UnknownReadingsShowAsUnknownNotAsTheDefaults) {
    DeviceState state;
    state.setKnown(DeviceValue::Battery, false);
    state.setKnown(DeviceValue::Wifi, false);
    state.setKnown(DeviceValue::Brightness, false);
    state.setKnown(DeviceValue::RingerVolume, false);
    InfoBarModel bar;
    bar.takeDeviceState(state);
    EXPECT_EQ(bar.batteryText(), "--%");
    EXPECT_EQ(bar.shownBatteryLevel(), 0);
    EXPECT_FALSE(bar.showsChargingBolt());
    EXPECT_EQ(bar.numWifiBars, 0);
    EXPECT_EQ(bar.shownBrightnessLevel(), 0);
    EXPECT_EQ(bar.shownVolumeLevel(), 0);
    // An airplane mode that is known to be on still shows the airplane.
    state.airplaneMode = true;
    bar.takeDeviceState(state);
    EXPECT_EQ(bar.numWifiBars, -1);
}

TEST(InfoBarModel, LevelsStayWithinZeroAndOne) {
    InfoBarModel bar;
    bar.setVolumeLevel(1.5f);
    EXPECT_EQ(bar.volumeLevel, 1);
    bar.setVolumeLevel(-0.5f);
    EXPECT_EQ(bar.volumeLevel, 0);
    // NaN compares false with both limits, so a plain pair of range comparisons would let it
    // through. The setter has to turn it into 0.
    bar.setBrightnessLevel(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(bar.brightnessLevel, 0);
}

struct TouchCase {
    float x, y;
    bool settings, glass;
};

// The rows probe the edges: x 91 hits the settings button and 90.9 misses, y 291 hits and 290
// misses. The point at x 150 falls in the gap between the two buttons.
TEST(InfoBarModel, ButtonsAreHitWithinTheirBounds) {
    const TouchCase cases[] = {{91, 291, true, false},     {126, 320, true, false},
                               {90.9f, 300, false, false}, {150, 300, false, false},
                               {160, 300, false, true},    {192, 284, false, true},
                               {110, 290, false, false}};
    for (const TouchCase& c : cases) {
        InfoBarModel bar;
        bar.startedTouchingAtLocation(c.x, c.y, true);
        // The result is stored because endedTouch() clears the flags; calling it once per check
        // would lose the second answer.
        const InfoBarModel::TouchEnd end = bar.endedTouch();
        EXPECT_EQ(end.settingsTapped, c.settings) << c.x << "," << c.y;
        EXPECT_EQ(end.glassTapped, c.glass) << c.x << "," << c.y;
    }
}

// The same point counts as a glass hit in the table above, where the last argument is true.
TEST(InfoBarModel, WithoutTheGlassOnlyTheSettingsButtonIsHit) {
    InfoBarModel bar;
    bar.startedTouchingAtLocation(160, 300, false);
    EXPECT_FALSE(bar.endedTouch().glassTapped);
}

TEST(InfoBarModel, ATouchThatMovesPressesNothing) {
    InfoBarModel bar;
    bar.startedTouchingAtLocation(100, 300, true);
    EXPECT_TRUE(bar.isTouchingSettingsButton);
    bar.cancelTouch();
    EXPECT_FALSE(bar.endedTouch().settingsTapped);
    // The answer clears the flags: a second end answers false.
    bar.startedTouchingAtLocation(100, 300, true);
    EXPECT_TRUE(bar.endedTouch().settingsTapped);
    EXPECT_FALSE(bar.endedTouch().settingsTapped);
}

}  // namespace
}  // namespace lumora
