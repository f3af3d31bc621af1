/*
 * Works the settings tab by touch points and checks the effect on the device state of a fake host.
 * A touch or a pan changes the state, and a notification is recorded when the change calls for
 * one. The host is static state of the tab class, so it is set before a tab is built and reset
 * afterwards. The IP address is looked up in the background and is read only after that work has
 * ended.
 */
#include <gtest/gtest.h>

#include "support/FakeHost.h"
#include "tabmodel/IpAddress.h"
#include "tabs/TabSettings.h"

using namespace lumora;

namespace {

constexpr const char* kScreenPrefsChanged = "com.apple.springboard-screenPrefsChanged";
constexpr const char* kLocationdPrefs = "com.apple.locationd/Prefs";

// The settings tab on a fake host, without GL (nothing is drawn).
class TabSettingsTest : public testing::Test {
protected:
    void SetUp() override { TabSettings::setHost(&host); }
    // The host belongs to the fixture and is destroyed with it; without the reset the class would
    // go on pointing at it.
    void TearDown() override { TabSettings::classState().reset(); }

    // The address the tab's first lookup found.
    static std::string lookedUpAddress(TabSettings& tab) {
        // Reading the address before the lookup is done could return a value that is not final.
        tab.waitForBackgroundWork();
        return tab.ipAddress();
    }

    FakeHost host;
};

}  // namespace

TEST_F(TabSettingsTest, TogglingLocationWritesTheStateAndPostsTheLocationdNotification) {
    TabSettings tab(0, 0, 0);
    // The touch toggles, so the result expected below holds only if the service starts out
    // enabled.
    ASSERT_TRUE(host.deviceState().locationServicesEnabled);
    tab.startedTouchingAtLocation(140, 240);  // the Location box
    tab.endedTouch();
    EXPECT_FALSE(host.deviceState().locationServicesEnabled);
    EXPECT_EQ(host.deviceState().postedNotifications, std::vector<std::string>{kLocationdPrefs});

    tab.startedTouchingAtLocation(140, 200);  // the Airplane box: no notification is named
    tab.endedTouch();
    EXPECT_TRUE(host.deviceState().airplaneMode);
    // The list still has just the earlier entry, which shows that the second toggle posted
    // nothing.
    EXPECT_EQ(host.deviceState().postedNotifications, std::vector<std::string>{kLocationdPrefs});
}

TEST_F(TabSettingsTest, TheBrightnessIsAnnouncedOnceWhenTheDialIsLetGo) {
    TabSettings tab(0, 0, 0);
    tab.startedTouchingAtLocation(110, 205);
    // Four steps of 5 points, from y = 205 to 220, turn the dial up. The state follows while
    // turning, but the notification waits for the release, so one turn posts one notification and
    // not four.
    for (int step = 0; step < 4; ++step) tab.pannedWithOffset(0, 5, 110, 205 + 5 * step);
    EXPECT_TRUE(host.deviceState().postedNotifications.empty());  // only while turning
    const float turned = host.deviceState().brightness;
    EXPECT_GT(turned, 0.5f);
    tab.endedPanWithVel(0, 0);
    EXPECT_EQ(host.deviceState().postedNotifications,
              std::vector<std::string>{kScreenPrefsChanged});
    EXPECT_FLOAT_EQ(host.deviceState().brightness, turned);

    tab.startedTouchingAtLocation(300, 300);  // a touch that turns nothing posts nothing
    tab.endedTouch();
    EXPECT_EQ(host.deviceState().postedNotifications.size(), 1u);
}

TEST_F(TabSettingsTest, ADeclaredAddressIsShownAndALoopbackOneIsNot) {
    struct Case {
        std::string declared;
        bool wifi;
        std::string shown;
    };
    for (const Case& c :
         {Case{"192.0.2.10", true, "192.0.2.10"}, Case{"192.0.2.10", false, kUnknownIPAddress},
          Case{"127.0.0.1", true, kUnknownIPAddress}}) {
        DeviceState state = host.deviceState();
        state.ipAddress = c.declared;
        state.wifiEnabled = c.wifi;
        host.setDeviceState(state);
        // Built anew for each case and only after the state is set, because the address comes from
        // the tab's first lookup. The second case shows that a valid address is still hidden while
        // Wi-Fi is off.
        TabSettings tab(0, 0, 0);
        EXPECT_EQ(lookedUpAddress(tab), c.shown) << c.declared;
    }
}
