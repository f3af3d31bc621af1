/*
 * Drives the settings tab's model by touches, pans and time steps, without drawing, and checks its
 * public state and the answers it gives when a touch or pan ends. Those answers tell the caller
 * what to do next: save the brightness, toggle a switch or measure the storage again. Two further
 * tests cover choosing the address to show and listing the machine's own addresses.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tabmodel/IpAddress.h"
#include "tabmodel/SettingsTabModel.h"

namespace lumora {
namespace {

using Offset = SettingsTabModel::Offset;

TEST(SettingsTabModel, DialFollowsTheBrightnessInSixtyFourSteps) {
    // The level is the brightness times 64, cut off and not rounded: 0.999 gives 63.9 and so 63.
    // Values outside 0 to 1 are clamped, so 2 gives 64 and -1 gives 0.
    const std::pair<float, int> cases[] = {{0, 0},  {0.25f, 16}, {0.999f, 63},
                                           {1, 64}, {2, 64},     {-1, 0}};
    for (const auto& [brightness, level] : cases) {
        SettingsTabModel tab;
        tab.setDialFromBrightness(brightness);
        EXPECT_EQ(tab.brightnessDialLevel, level) << brightness;
        EXPECT_LE(tab.brightnessDialLevelFloat, 64);
        EXPECT_GE(tab.brightnessDialLevelFloat, 0);
    }
}

TEST(SettingsTabModel, CirclingTheDialRaisesOrLowersTheLevel) {
    SettingsTabModel tab;
    tab.setDialFromBrightness(0.5f);
    // Right of the centre (87, 217), dragging down the scene raises the level.
    EXPECT_TRUE(tab.pannedWithOffset(0, 10, 110, 217, {}));
    // Half brightness is level 32. The touch at x 110 is 23 right of the centre, so a drag of 10
    // adds 10 * 23 / 31, about 7.4, and the level becomes about 39.4.
    EXPECT_NEAR(tab.brightnessDialLevelFloat, 32 + 10 * 23 / 31.0f, 1e-4);
    EXPECT_TRUE(tab.brightnessChanged);
    // Dragging up there lowers it again, and far enough stops at 0.
    tab.pannedWithOffset(0, -1000, 110, 217, {});
    // The drag of 1000 is worth about 742 levels, far past either end, so this shows the clamp at
    // 0 and, below, at 64.
    EXPECT_EQ(tab.brightnessDialLevelFloat, 0);
    EXPECT_EQ(tab.brightnessDialLevel, 0);
    tab.pannedWithOffset(0, 1000, 110, 217, {});
    EXPECT_EQ(tab.brightnessDialLevel, 64);
    // Ending the pan reports the pending save and clears the flag, so the same change is not
    // reported again.
    EXPECT_TRUE(tab.endedPan().saveBrightness);
    EXPECT_FALSE(tab.brightnessChanged);
}

TEST(SettingsTabModel, DialRegionMovesWithTheTallScreenOffset) {
    SettingsTabModel tab;
    // With the offset, x 160 counts as 116, which is 29 right of the centre. Without it the point
    // is 73 away and outside the dial.
    const Offset tall{44, 0};
    EXPECT_FALSE(tab.pannedWithOffset(0, 10, 160, 217, {}));
    EXPECT_TRUE(tab.pannedWithOffset(0, 10, 160, 217, tall));
}

TEST(SettingsTabModel, ATapTogglesACheckBoxADragDoesNot) {
    SettingsTabModel tab;
    tab.startedTouchingAtLocation(140, 200, {}, false, false);
    EXPECT_TRUE(tab._isTouchingAirplaneModeCheckbox);
    SettingsTabModel::TouchEnd end = tab.endedTouch();
    EXPECT_TRUE(end.toggleAirplane);
    EXPECT_TRUE(tab.airplaneModeOn);

    tab.startedTouchingAtLocation(140, 240, {}, false, false);
    // Three points of movement are enough to turn the press into a drag and drop the check box.
    tab.pannedWithOffset(3, 3, 143, 243, {});
    end = tab.endedTouch();
    EXPECT_FALSE(end.toggleLocation);
    EXPECT_FALSE(tab.locationServicesOn);

    tab.startedTouchingAtLocation(140, 240, {}, false, false);
    EXPECT_TRUE(tab.endedTouch().toggleLocation);
    EXPECT_TRUE(tab.locationServicesOn);
}

TEST(SettingsTabModel, StorageBarTakesATouchOnlyWhileExpandedAndIdle) {
    SettingsTabModel tab;
    tab.startedTouchingAtLocation(250, 230, {}, false, false);
    EXPECT_FALSE(tab._isTouchingStorageBarRegion);
    // The last two arguments say whether the bar is expanded and whether a measurement is running.
    // Both conditions are tried alone before the touch that counts.
    tab.startedTouchingAtLocation(250, 230, {}, true, true);
    EXPECT_FALSE(tab._isTouchingStorageBarRegion);
    tab.startedTouchingAtLocation(250, 230, {}, true, false);
    EXPECT_TRUE(tab._isDisplayingStorageRefreshCover);
    EXPECT_FLOAT_EQ(tab._storageRefreshCoverAlpha, 0.8f);
    EXPECT_TRUE(tab.endedTouch().refreshStorage);
    // The cover stays and fades out over five seconds.
    tab.update(2.5f, true);
    // The cover loses 0.8 / 5 = 0.16 a second, so 2.5 seconds take away 0.4. The next step passes
    // five seconds in total and must end at exactly 0.
    EXPECT_NEAR(tab._storageRefreshCoverAlpha, 0.4f, 1e-5);
    tab.update(2.6f, true);
    EXPECT_FALSE(tab._isDisplayingStorageRefreshCover);
    EXPECT_EQ(tab._storageRefreshCoverAlpha, 0);
}

TEST(SettingsTabModel, APanThatLeavesTheBarHidesTheCoverAndMeasuresNothing) {
    SettingsTabModel tab;
    tab.startedTouchingAtLocation(250, 230, {}, true, false);
    tab.pannedWithOffset(0, 40, 250, 270, {});
    EXPECT_FALSE(tab._isDisplayingStorageRefreshCover);
    EXPECT_EQ(tab._storageRefreshCoverAlpha, 0);
    EXPECT_FALSE(tab.endedPan().refreshStorage);
}

TEST(SettingsTabModel, CalculatingDotsAdvanceEverySevenTenths) {
    SettingsTabModel tab;
    EXPECT_EQ(tab.calculatingText(), "Calculating.");
    tab.update(0.69f, true);
    EXPECT_EQ(tab.calculatingText(), "Calculating.");
    // 0.69 + 0.02 passes 0.7, so time adds up across updates.
    tab.update(0.02f, true);
    EXPECT_EQ(tab.calculatingText(), "Calculating..");
    // One update of 1.4 seconds holds two steps: from two dots to three, then back to one.
    tab.update(1.4f, true);
    EXPECT_EQ(tab.calculatingText(), "Calculating.");
    tab.update(5, false);  // no measurement: the dots rest
    EXPECT_EQ(tab.calculatingText(), "Calculating.");
}

TEST(IpAddress, TheFirstAddressThatIsNotLoopback) {
    EXPECT_EQ(chooseIPAddress({"127.0.0.1"}), "??.??.??.??");
    EXPECT_EQ(chooseIPAddress({}), "??.??.??.??");
    EXPECT_EQ(chooseIPAddress({"127.0.0.1", "192.168.1.20", "10.0.0.2"}), "192.168.1.20");
    // An entry without four parts is passed over like a loopback address.
    EXPECT_EQ(chooseIPAddress({"1.2.3", "10.0.0.2"}), "10.0.0.2");
}

TEST(IpAddress, TheMachineListsItsLoopbackInterface) {
    const std::vector<std::string> addresses = interfaceIPv4Addresses();
    // This asks the real machine, so it needs a loopback interface that is up with this address.
    EXPECT_NE(std::find(addresses.begin(), addresses.end(), "127.0.0.1"), addresses.end());
}

}  // namespace
}  // namespace lumora
