#include <gtest/gtest.h>

#include "hooks/HookBridge.h"
#include "support/DataDirectory.h"
#include "support/FakeHost.h"

namespace lumora {
namespace {

struct CountingScene : SceneEvents {
    void homeButtonPressed() override {}
    void homeButtonDoublePressed() override {}
    void installedAppsChanged() override {}
    void downloadStarted(const std::string&) override {}
    void processFinishedDownloadingIcon(const std::string&) override {}
    void downloadRemoved(const std::string&) override {}
    void shouldUpdateIconsWithIdentifier(const std::string&) override {}
    void wifiRegained() override { ++regained; }
    int regained = 0;
};

TEST(HookBridgeWifi, OnlyWifiComingBackOnIsReported) {
    test::ScopedDataDirectory data;
    FakeHost host;
    CountingScene scene;
    HookBridge bridge(host, scene);
    DeviceState state = host.deviceState();
    ASSERT_TRUE(state.wifiEnabled);
    state.brightness = 0.2f;
    host.setDeviceState(state);  // another change while Wi-Fi stays on
    EXPECT_EQ(scene.regained, 0);
    state.wifiEnabled = false;
    host.setDeviceState(state);
    EXPECT_EQ(scene.regained, 0);
    state.wifiEnabled = true;
    host.setDeviceState(state);
    EXPECT_EQ(scene.regained, 1);
    host.setDeviceState(state);
    EXPECT_EQ(scene.regained, 1) << "still on is no new regain";
}

}  // namespace
}  // namespace lumora
