/*
 * Drives the bridge between a fake host and a scene that records what it is told. A test edits the
 * host's device state or presses home, the bridge turns that into scene calls, and work it delays
 * waits in the shared main queue until the test plays time forward. Nothing delayed arrives unless
 * play() is called, so a check made straight after a change sees the immediate calls alone.
 */
#include <gtest/gtest.h>

#include "base/MainQueue.h"
#include "hooks/HookBridge.h"
#include "support/DataDirectory.h"
#include "support/FakeHost.h"

namespace lumora {
namespace {

struct CountingScene : SceneEvents {
    void homeButtonPressed() override { ++homePresses; }
    void homeButtonDoublePressed() override {}
    void installedAppsChanged() override {}
    void downloadStarted(const std::string&) override {}
    void processFinishedDownloadingIcon(const std::string&) override {}
    void downloadRemoved(const std::string&) override {}
    void shouldUpdateIconsWithIdentifier(const std::string&) override {}
    void wifiRegained() override { ++regained; }
    void returnedFromApp() override { ++returns; }
    // The values are kept in order of arrival, so a test can check both how often bars were
    // reported and what was reported.
    void wifiBarCountDetermined(int bars) override { barCounts.push_back(bars); }
    void ipAddressMayHaveChanged() override { ++addressChecks; }
    int homePresses = 0;
    int regained = 0;
    int returns = 0;
    int addressChecks = 0;
    std::vector<int> barCounts;
};

class HookBridgeFeed : public ::testing::Test {
protected:
    // The queue is shared by the whole process. The fixture's members, the bridge included, are
    // built before SetUp runs, so this also drops whatever was queued while they were constructed.
    void SetUp() override { MainQueue::shared().clear(); }
    void TearDown() override { MainQueue::shared().clear(); }
    // The edit works on a copy that goes back in one call, so an edit of two fields reaches the
    // host as a single change.
    void change(void (*edit)(DeviceState&)) {
        DeviceState state = host.deviceState();
        edit(state);
        host.setDeviceState(state);
    }
    // Plays the main queue forward as the frame loop does, in frames of 1/60 s.
    static void play(double seconds) {
        // The small tolerance keeps rounding in the summed frame times from adding a frame: 1.6 s
        // is 96 frames.
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) MainQueue::shared().drain(1.0 / 60);
    }

    test::ScopedDataDirectory data;
    FakeHost host;
    CountingScene scene;
    // Declared last, so it is destroyed before the host and the scene it was given.
    HookBridge bridge{host, scene};
};

TEST_F(HookBridgeFeed, WifiComingBackOnRetriesTheNetworkTenSecondsLater) {
    ASSERT_TRUE(host.deviceState().wifiEnabled);
    change([](DeviceState& s) { s.brightness = 0.2f; });  // another change while Wi-Fi stays on
    change([](DeviceState& s) { s.wifiEnabled = false; });
    play(20);
    EXPECT_EQ(scene.regained, 0);
    change([](DeviceState& s) { s.wifiEnabled = true; });
    play(9.9);
    EXPECT_EQ(scene.regained, 0);
    // 9.9 s and 0.2 s add up to 10.1 s, just past the ten-second delay.
    play(0.2);
    EXPECT_EQ(scene.regained, 1);
    change([](DeviceState&) {});
    play(20);
    EXPECT_EQ(scene.regained, 1) << "still on is no new regain";
}

TEST_F(HookBridgeFeed, BarsAreCountedAtOnceAndAgainAfterTheSignalSettles) {
    const struct {
        void (*edit)(DeviceState&);
        int bars;
    } cases[] = {
        {[](DeviceState& s) { s.airplaneMode = true; }, -1},
        {[](DeviceState& s) { s.airplaneMode = false, s.wifiNetworkName.clear(); }, 0},
        {[](DeviceState& s) { s.wifiNetworkName = "Home", s.wifiBars = 2; }, 2},
        {[](DeviceState& s) { s.wifiEnabled = false; }, 0},
    };
    // The cases build on each other because the host keeps its state. The last one switches Wi-Fi
    // off while the name and the 2 bars are still set, and must report 0.
    for (const auto& c : cases) {
        scene.barCounts.clear();
        change(c.edit);
        EXPECT_EQ(scene.barCounts, std::vector<int>{c.bars});
        play(1.6);
        EXPECT_EQ(scene.barCounts, (std::vector<int>{c.bars, c.bars}));
    }
    EXPECT_EQ(scene.addressChecks, 4);
    scene.barCounts.clear();
    change([](DeviceState& s) { s.wifiEnabled = true, s.wifiBars = 1; });
    play(1.6);
    change([](DeviceState& s) { s.wifiBars = 3; });  // the signal alone: one count, no address
    play(1.6);
    EXPECT_EQ(scene.barCounts, (std::vector<int>{1, 1, 3}));
    EXPECT_EQ(scene.addressChecks, 5);
    // Wi-Fi did come back on above, but only about 3.2 s have been played since.
    EXPECT_EQ(scene.regained, 0) << "no network to retry on yet";
}

TEST_F(HookBridgeFeed, HomeWithAnAppInFrontGoesToTheHostThenRefreshesTheScene) {
    host.addStoreApp("com.example.chess", "Chess", 6014, "Games");
    ASSERT_TRUE(host.launchApplication("com.example.chess"));
    bridge.homeButtonPressed();
    EXPECT_EQ(host.frontApplication(), "");
    EXPECT_EQ(scene.homePresses, 0) << "the scene does not see the press that closed the app";
    EXPECT_EQ(scene.returns, 1);
    bridge.homeButtonPressed();
    EXPECT_EQ(scene.homePresses, 1);
    EXPECT_EQ(scene.returns, 1);
}

TEST_F(HookBridgeFeed, DelayedWorkIsDroppedWithTheBridge) {
    auto other = std::make_unique<HookBridge>(host, scene);
    // Both bridges hear this change and report at once. The clear below discards those reports,
    // leaving just the delayed recounts to observe.
    change([](DeviceState& s) { s.wifiEnabled = false; });
    other.reset();
    scene.barCounts.clear();
    play(2);
    EXPECT_EQ(scene.barCounts, std::vector<int>{0}) << "only the remaining bridge counts again";
}

}  // namespace
}  // namespace lumora
