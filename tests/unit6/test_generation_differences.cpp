// What the iOS 6 build does differently; the iOS 7 side of each case is covered by the unit and
// logic tests of lumora7.
#include <gtest/gtest.h>

#include "catalogue/DockStore.h"
#include "items/DownloadingLook.h"
#include "menus/AppsMenu.h"

namespace lumora {
namespace {

TEST(Generation6, DockOpensTheOldMusicAppAndThePhoneEvenOnAnIPod) {
    const DockRunContext onIPod{"", "iPod touch"};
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

}  // namespace
}  // namespace lumora
