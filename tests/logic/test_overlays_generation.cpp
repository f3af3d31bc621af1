// The 7 generation's side of the overlays' differences (tests/unit6 has the 6 generation's).
#include <gtest/gtest.h>

#include "overlays/InfoBar.h"
#include "overlays/StatusBarCover.h"
#include "support/FakeHost.h"

namespace lumora {
namespace {

TEST(Generation7, InfoBarHasTheMagnifyingGlassAndTheCoverStaysStill) {
    EXPECT_TRUE(InfoBar::hasMagnifyingGlass());
    EXPECT_FALSE(StatusBarCover::isDrivenInThisGeneration());
    InfoBar bar;
    bar.startedTouchingAtLocation(160, 300);
    EXPECT_TRUE(bar.model().isTouchingSpotlightMagnifyingGlass);
    EXPECT_FALSE(bar.endedTouch());  // the glass is no settings request
}

TEST(InfoBar, ReadsTheHostAndFollowsItsChanges) {
    FakeHost host;
    DeviceState state = host.deviceState();
    state.batteryPercentage = 42;
    state.ringerVolume = 0.3f;
    host.setDeviceState(state);
    InfoBar::setHost(&host, false);
    InfoBar& bar = InfoBar::sharedInfoBar();
    EXPECT_FLOAT_EQ(bar.model().batteryLevel, 0.42f);
    EXPECT_FLOAT_EQ(bar.model().volumeLevel, 0.3f);
    state.batteryPercentage = 7;
    host.setDeviceState(state);
    bar.updateSinceLastUpdate(59);
    EXPECT_FLOAT_EQ(bar.model().batteryLevel, 0.42f);  // read again only after a minute
    bar.updateSinceLastUpdate(1);
    EXPECT_FLOAT_EQ(bar.model().batteryLevel, 0.07f);
    InfoBar::setHost(nullptr, true);
}

}  // namespace
}  // namespace lumora
