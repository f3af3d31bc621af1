/*
 * Looks up icon names in a fixture's theme tree and turns picture files into square images,
 * checking which file wins and which pixels come out. The lookup rules run as a table: each row
 * gives a name, size and scale, and a newly built IconTheme has to answer with the expected path
 * or with nothing. The raster tests need no theme, since they load a file by its path or fit an
 * image built in memory, then probe single pixels.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "base/FileUtil.h"
#include "base/Png.h"
#include "desktop/IconRaster.h"
#include "desktop/IconTheme.h"
#include "support/DesktopFixture.h"
#include "support/TempDirectory.h"

using namespace lumora;
using test::DesktopFixture;

namespace {

// The result of root() is dropped: the call is made for its effect, before the theme name and the
// search paths are read.
IconTheme fixtureTheme() {
    DesktopFixture::root();
    return IconTheme(IconTheme::userThemeName(), IconSearchPaths::standard());
}

struct LookupCase {
    std::string icon;
    int size;
    int scale;
    std::string expected;  // below usr/share; empty: nothing found
};

class IconLookupTest : public ::testing::TestWithParam<LookupCase> {};

}  // namespace

TEST(IconThemeTest, UserThemeComesFromGtkSettings) {
    DesktopFixture::root();
    EXPECT_EQ(IconTheme::userThemeName(), "TestTheme");
}

TEST_P(IconLookupTest, FindsTheFileTheRulesPick) {
    const LookupCase& c = GetParam();
    auto file = fixtureTheme().find(c.icon, c.size, c.scale);
    if (c.expected.empty()) {
        // The streamed message is evaluated only when the check fails, so *file is read only when
        // there is a path to show.
        EXPECT_FALSE(file) << *file;
    } else {
        ASSERT_TRUE(file) << c.icon;
        EXPECT_EQ(*file, DesktopFixture::systemShare() + "/" + c.expected);
    }
}

// For "sized", a request for 120 picks 128x128, which is 8 away, over 48x48, which is 72 away. A
// request for 48 at scale 2 picks the 48x48@2 directory rather than plain 48x48. The last row
// names a file that exists under pixmaps, but a name that climbs out of its directory finds
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Rules, IconLookupTest,
    ::testing::Values(
        // The user's theme beats hicolor even at a size farther from the one asked for.
        LookupCase{"accessories-text-editor", 120, 1,
                   "icons/TestTheme/48x48/apps/accessories-text-editor.png"},
        LookupCase{"player", 120, 1, "icons/TestTheme/scalable/apps/player.svg"},
        LookupCase{"puzzle", 120, 1, "icons/TestBase/64x64/apps/puzzle.png"},  // inherited
        LookupCase{"preferences", 120, 1, "icons/hicolor/128x128/apps/preferences.png"},
        LookupCase{"chat", 120, 1, "icons/hicolor/48x48/apps/chat.png"},
        LookupCase{"sized", 48, 1, "icons/hicolor/48x48/apps/sized.png"},
        LookupCase{"sized", 120, 1, "icons/hicolor/128x128/apps/sized.png"},
        LookupCase{"sized", 48, 2, "icons/hicolor/48x48@2/apps/sized.png"},
        LookupCase{"viewer", 120, 1, "pixmaps/viewer.png"},
        LookupCase{"viewer.png", 120, 1, "pixmaps/viewer.png"},  // a legacy extension
        LookupCase{"no-such-icon", 120, 1, ""}, LookupCase{"", 120, 1, ""},
        LookupCase{"../pixmaps/viewer", 120, 1, ""}));

TEST(IconThemeTest, AbsolutePathsAreTakenWhenTheFileExists) {
    IconTheme theme = fixtureTheme();
    std::string file = DesktopFixture::systemShare() + "/pixmaps/viewer.png";
    EXPECT_EQ(theme.find(file, 120), file);
    EXPECT_FALSE(theme.find(DesktopFixture::systemShare() + "/pixmaps/gone.png", 120));
}

// Loop lists itself as a parent, so a search that followed Inherits without noticing the repeat
// would not return. Its 16x16 directory is empty, which forces the search on to the parents, and
// the absent theme Missing must not stop it from ending with nothing.
TEST(IconThemeTest, AThemeThatInheritsItselfEnds) {
    test::TempDirectory temp;
    std::string theme = temp.path() + "/icons/Loop";
    std::filesystem::create_directories(theme + "/16x16");
    ASSERT_TRUE(writeFileAtomically(theme + "/index.theme",
                                    "[Icon Theme]\nInherits=Loop,Missing\nDirectories=16x16\n"
                                    "[16x16]\nSize=16\n"));
    IconTheme lookup("Loop", IconSearchPaths{{temp.path() + "/icons"}, {}});
    EXPECT_FALSE(lookup.find("anything", 16));
}

TEST(IconRasterTest, SvgIsDrawnAtTheAskedSize) {
    auto image = IconRaster::load(
        DesktopFixture::systemShare() + "/icons/TestTheme/scalable/apps/player.svg", 120);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 120);
    EXPECT_EQ(image->height, 120);
    EXPECT_EQ(image->pixel(0, 0)[3], 0);        // outside the circle
    const uint8_t* rim = image->pixel(60, 12);  // the pink disc, inside its edge
    EXPECT_EQ(rim[3], 255);
    EXPECT_NEAR(rim[0], 0xe0, 2);
    EXPECT_NEAR(rim[1], 0x30, 2);
    EXPECT_NEAR(rim[2], 0x70, 2);
    const uint8_t* play = image->pixel(58, 60);  // the white triangle
    // Green alone tells the two shapes apart: it is about 0x30 on the disc and near 255 on the
    // white triangle.
    EXPECT_GT(play[1], 240);
}

TEST(IconRasterTest, PngIsScaledAndCentred) {
    Image wide(40, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            uint8_t* p = wide.pixel(x, y);
            p[0] = 255;
            p[3] = 255;
        }
    // At the full width of 120 a 40 x 20 picture is 60 high, which centred covers rows 30 to 89.
    // Rows 10 and 110 therefore stay transparent and row 60 is inside.
    Image fitted = IconRaster::fitted(wide, 120);
    ASSERT_EQ(fitted.width, 120);
    EXPECT_EQ(fitted.pixel(60, 10)[3], 0);    // above the picture
    EXPECT_EQ(fitted.pixel(60, 60)[3], 255);  // inside it
    EXPECT_EQ(fitted.pixel(60, 60)[0], 255);
    EXPECT_EQ(fitted.pixel(60, 110)[3], 0);  // below it

    // Shrunk to a quarter the picture is 10 x 5, so row 5 is still inside it and must keep full
    // red and full alpha.
    Image shrunk = IconRaster::fitted(wide, 10);
    EXPECT_EQ(shrunk.pixel(5, 5)[0], 255);
    EXPECT_EQ(shrunk.pixel(5, 5)[3], 255);
}

// The first file does not exist and the second exists but holds no picture; both give an empty
// result.
TEST(IconRasterTest, UnreadableFilesGiveNothing) {
    EXPECT_FALSE(IconRaster::load(DesktopFixture::systemShare() + "/pixmaps/gone.png", 120));
    EXPECT_FALSE(
        IconRaster::load(DesktopFixture::systemShare() + "/icons/hicolor/index.theme", 120));
}
