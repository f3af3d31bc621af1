// What the iOS 6 build does differently; the iOS 7 side of each case is covered by the unit and
// logic tests of lumora7.
#include <gtest/gtest.h>

#include "catalogue/DockStore.h"
#include "items/DownloadingLook.h"
#include "menus/AppsMenu.h"
#include "overlays/InfoBar.h"
#include "overlays/StatusBarCover.h"

namespace lumora {
namespace {

TEST(Generation6, DockOpensTheOldMusicAppAndThePhoneEvenOnAnIPod) {
    const DockRunContext onIPod{"", "iPod touch", {}};
    EXPECT_EQ(DockStore::runIdentifierForKey("Music", onIPod), "com.apple.mobileipod");
    EXPECT_EQ(DockStore::runIdentifierForKey("Phone", onIPod), "com.apple.mobilephone");
    EXPECT_EQ(DockStore::runIdentifierForKey("Settings", onIPod), "com.apple.Preferences");
}

TEST(Generation6, DownloadingIconsShowTheirPictureUnchanged) {
    Image picture(2, 1);
    picture.rgba = {200, 100, 50, 255, 9, 8, 7, 128};
    EXPECT_EQ(downloadingLook(picture).rgba, picture.rgba);
}

TEST(Generation6, TheOrganizerNeverHoldsTheScreenAwakeForTheKeyboard) {
    EXPECT_FALSE(AppsMenu::lockingScreenForOrientedKBLoad());
}

TEST(Generation6, InfoBarHasNoMagnifyingGlassAndTheCoverIsDriven) {
    EXPECT_FALSE(InfoBar::hasMagnifyingGlass());
    EXPECT_TRUE(StatusBarCover::isDrivenInThisGeneration());
    // A touch where the glass stands in the 7 generation presses nothing here.
    InfoBar bar;
    bar.startedTouchingAtLocation(160, 300);
    EXPECT_FALSE(bar.model().isTouchingSpotlightMagnifyingGlass);
    PlistDict state;
    bar.writeState(state);
    EXPECT_EQ(state.count("isTouchingSpotlightMagnifyingGlass"), 0u);
}

}  // namespace
}  // namespace lumora
