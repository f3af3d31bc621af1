/*
 * Feeds tap coordinates to the settings menu and the app-indexing menu and reads back the boxes
 * and texts they list for drawing. The screen height is static state of Menu, so tests that
 * compare the short and tall layouts set it before they construct a menu. Beginning a tap presses
 * a button and changes its box's kind, panning releases it, and ending the tap returns the chosen
 * action. The indexing menu also moves through three screens, and one test drives it from a second
 * thread while the first keeps reading.
 */
#include <gtest/gtest.h>

#include <thread>

#include "menus/IndexingPListMenu.h"
#include "menus/Menu.h"
#include "menus/SettingsMenu.h"

namespace lumora {
namespace {

// Restores the default screen height after each test.
class MenuTest : public ::testing::Test {
protected:
    // The height outlives the test that sets it, so a value left behind would change the layout
    // seen by the next test in the same process.
    void TearDown() override { Menu::setScreenHeight(saved_); }
    // Initialised when the fixture is built, which gtest does anew for each test before its body
    // runs, so it holds the height from before the test changed it.
    int saved_ = Menu::screenHeight();
};

// A point on the default plate to landscape screen points (y from the top).
glm::vec2 screenFromScene(float x, float y) {
    // The screen height is the long side in points, so in landscape half of it, 240 or 284, is
    // where scene x = 0 lands.
    const float halfWidthPoints = Menu::screenHeight() / 2.0f;
    const float halfWidth = Menu::byScreen(Menu::kDefaultHalfWidth, Menu::kTallDefaultHalfWidth);
    // Scene y grows upwards and screen y downwards, hence the minus; 160 is half of the 320-point
    // short side. With a half width of 1.052 at height 480, x = -0.755 lands at 240 * (1 - 0.718),
    // about 67.8.
    return {halfWidthPoints * (1 + x / halfWidth), 160 * (1 - y / Menu::kDefaultHalfHeight)};
}

// Each kind scales the menu's own opacity by a fixed factor: kind 3 at 0.5 gives 0.35 * 0.5 =
// 0.175, while kinds 0 and 2 pass it through. An opacity of zero is a real result, distinct from
// the empty optional returned for -1 and 5.
TEST(MenuBoxes, OpacityByKind) {
    const struct {
        int kind;
        float menuOpacity;
        float expected;
    } cases[] = {{0, 1, 1},       {1, 1, 0.5f},      {2, 1, 1},        {3, 1, 0.35f}, {4, 1, 0.5f},
                 {0, 0.5f, 0.5f}, {3, 0.5f, 0.175f}, {4, 0.5f, 0.25f}, {1, 0, 0},     {2, 0, 0}};
    for (const auto& c : cases) {
        std::optional<float> opacity = Menu::boxOpacity(c.kind, c.menuOpacity);
        // Has to stop the test here, because dereferencing an empty optional on the next line is
        // undefined.
        ASSERT_TRUE(opacity) << "kind " << c.kind;
        EXPECT_FLOAT_EQ(*opacity, c.expected) << "kind " << c.kind << " at " << c.menuOpacity;
    }
    EXPECT_FALSE(Menu::boxOpacity(-1, 1));
    EXPECT_FALSE(Menu::boxOpacity(5, 1));
}

TEST_F(MenuTest, DefaultPlateFollowsTheScreenHeight) {
    for (int height : {480, 568}) {
        Menu::setScreenHeight(height);
        Menu menu;
        // Only the width reacts to the screen. It follows the aspect ratio: 0.7013333 * 480 / 320
        // = 1.052, and 0.7013333 * 568 / 320 is about 1.2449.
        EXPECT_FLOAT_EQ(menu.width(), height == 568 ? 1.2448633f : 1.052f);
        EXPECT_FLOAT_EQ(menu.height(), 0.7013333f);
        EXPECT_FLOAT_EQ(menu.zPosition(), -1.1f);
        EXPECT_FLOAT_EQ(menu.backgroundTransparency(), 1.0f);
        EXPECT_FALSE(menu.finishedFadingIn());
        EXPECT_TRUE(menu.drawnBoxes().empty());
        EXPECT_TRUE(menu.drawnTexts().empty());
    }
    EXPECT_TRUE(Menu::plateImagePathForScreenHeight(568).ends_with("/menubg-long.png"));
    EXPECT_TRUE(Menu::plateImagePathForScreenHeight(480).ends_with("/menubg.png"));
    // A height above 568 still gets the short plate, so the tall image is not picked by a plain
    // at-least comparison.
    EXPECT_TRUE(Menu::plateImagePathForScreenHeight(600).ends_with("/menubg.png"));
}

// Neighbouring points pin the edges down as inclusive: at 480 the first area holds x = 67 and x =
// 204 and begins at y = 93, while x = 66 and y = 92 miss. The areas move with the height, so (67,
// 93) answers 1 at 480 and nothing at 568.
TEST_F(MenuTest, SettingsButtonsAnswerInsideTheirAreasOnBothScreens) {
    const struct {
        int height;
        float x, y;
        int answer;
    } cases[] = {
        {480, 67, 93, 1},   {480, 204, 138, 1}, {480, 66, 93, 0},   {480, 67, 92, 0},
        {480, 277, 93, 2},  {480, 414, 138, 2}, {480, 415, 100, 0}, {480, 67, 208, 3},
        {480, 204, 253, 3}, {480, 204, 254, 0}, {480, 277, 208, 4}, {480, 414, 253, 4},
        {480, 240, 160, 0}, {480, 92, 252, 3},  {568, 92, 92, 1},   {568, 229, 138, 1},
        {568, 91, 100, 0},  {568, 339, 92, 2},  {568, 477, 138, 2}, {568, 478, 100, 0},
        {568, 92, 207, 3},  {568, 229, 252, 3}, {568, 229, 253, 0}, {568, 339, 207, 4},
        {568, 477, 252, 4}, {568, 284, 160, 0}, {568, 67, 93, 0},
    };
    for (const auto& c : cases) {
        Menu::setScreenHeight(c.height);
        SettingsMenu menu;
        // The cases that answer 4 need this, since the back button ignores taps until the fade-in
        // is over.
        menu.setFinishedFadingIn(true);
        menu.beganTapAtLocation(c.x, c.y);
        // Ending the tap takes no position, so the answer depends on where the tap began.
        EXPECT_EQ(menu.endedTap(), c.answer) << c.height << ": " << c.x << ", " << c.y;
    }
}

// The touch areas and the drawn buttons agree to within a few points: a tap just inside a
// button's drawn edges presses it, a tap just outside presses nothing.
TEST_F(MenuTest, SettingsTouchAreasMatchTheDrawnButtons) {
    for (int height : {480, 568}) {
        Menu::setScreenHeight(height);
        SettingsMenu menu;
        menu.setFinishedFadingIn(true);
        for (int box = SettingsMenu::kAppsBox; box <= SettingsMenu::kBackBox; ++box) {
            const MenuBox b = menu.box(box);
            const glm::vec2 topLeft = screenFromScene(b.x - b.halfWidth, b.y + b.halfHeight);
            const glm::vec2 bottomRight = screenFromScene(b.x + b.halfWidth, b.y - b.halfHeight);
            // A scalar is added to both components of a glm vector, so each corner moves
            // diagonally: 3 points into the button, or with -4, 4 points out of it.
            for (float inset : {3.0f, -4.0f}) {
                // Boxes 3 to 6 belong to answers 1 to 4, so the answer for a point inside is the
                // box index minus 2.
                const int expected = inset > 0 ? box - 2 : SettingsMenu::kNothing;
                for (glm::vec2 p : {topLeft + inset, bottomRight - inset}) {
                    menu.beganTapAtLocation(p.x, p.y);
                    EXPECT_EQ(menu.endedTap(), expected)
                        << height << " box " << box << " at " << p.x << ", " << p.y;
                }
            }
        }
    }
}

// A pressed button changes from kind 1, at half opacity, to kind 0, at full opacity. The fade-in
// is not finished here, yet the apps button already answers.
TEST_F(MenuTest, SettingsPressedLookFollowsTheTap) {
    Menu::setScreenHeight(480);
    SettingsMenu menu;
    menu.beganTapAtLocation(100, 100);
    EXPECT_TRUE(menu.isTouchingAppsButton());
    EXPECT_EQ(menu.box(SettingsMenu::kAppsBox).kind, 0);
    EXPECT_EQ(menu.box(SettingsMenu::kDockBox).kind, 1);
    EXPECT_EQ(menu.endedTap(), SettingsMenu::kAppsOrganizer);
    EXPECT_EQ(menu.box(SettingsMenu::kAppsBox).kind, 1);
    EXPECT_FALSE(menu.isTouchingAppsButton());
    // The first call consumed the press, so a second one without a new tap has nothing to report.
    EXPECT_EQ(menu.endedTap(), SettingsMenu::kNothing);

    // A tap that turns into a pan opens nothing and leaves the button unpressed.
    menu.beganTapAtLocation(100, 100);
    menu.panning();
    EXPECT_EQ(menu.box(SettingsMenu::kAppsBox).kind, 1);
    EXPECT_EQ(menu.endedTap(), SettingsMenu::kNothing);
}

// Presses that begin without an end in between add up, and endedTap hands them back one per call,
// here the dock before the region. Of the four buttons only the back one waits for the fade-in.
TEST_F(MenuTest, SettingsTapEndReportsOneButtonAtATime) {
    Menu::setScreenHeight(480);
    SettingsMenu menu;
    menu.beganTapAtLocation(300, 230);  // "Back", still fading in: ignored
    menu.beganTapAtLocation(300, 100);  // "Dock"
    menu.beganTapAtLocation(100, 230);  // "Region"
    EXPECT_FALSE(menu.isTouchingBackButton());
    EXPECT_EQ(menu.box(SettingsMenu::kBackBox).kind, 1);
    EXPECT_EQ(menu.endedTap(), SettingsMenu::kDockChooser);
    // Reporting the dock released that button alone; the region stays pressed and is reported by
    // the next call.
    EXPECT_TRUE(menu.isTouchingRegionButton());
    EXPECT_EQ(menu.box(SettingsMenu::kRegionBox).kind, 0);
    EXPECT_EQ(menu.endedTap(), SettingsMenu::kRegionMenu);

    menu.setFinishedFadingIn(true);
    menu.beganTapAtLocation(300, 230);
    EXPECT_EQ(menu.box(SettingsMenu::kBackBox).kind, 0);
    EXPECT_EQ(menu.endedTap(), SettingsMenu::kClose);
}

// The header and divider widths and the horizontal offsets have a short and a tall value, while
// heights and button sizes are the same on both screens.
TEST_F(MenuTest, SettingsLayoutUsesTheTallScreenPairs) {
    const struct {
        int height;
        float header, divider, button, caption;
    } cases[] = {{480, 1.052f, 0.9f, 0.455f, 0.207f}, {568, 1.245f, 1.093f, 0.54f, 0.245f}};
    for (const auto& c : cases) {
        Menu::setScreenHeight(c.height);
        SettingsMenu menu;
        // The checks below address boxes and texts by index, up to text 12, so the lists must have
        // their full length first.
        ASSERT_EQ(menu.drawnBoxes().size(), 7u);
        ASSERT_EQ(menu.drawnTexts().size(), 13u);
        // The values are centre x, centre y, half width, half height and kind. Box 3 at height 480
        // therefore spans x from -0.755 to -0.155.
        EXPECT_EQ(menu.box(0), (MenuBox{0, 0.59f, c.header, 0.11f, 2}));
        EXPECT_EQ(menu.box(2), (MenuBox{0, -0.14f, c.divider, 0.01f, 0}));
        EXPECT_EQ(menu.box(3), (MenuBox{-c.button, 0.2f, 0.3f, 0.1f, 1}));
        EXPECT_EQ(menu.box(6), (MenuBox{c.button, -0.3f, 0.3f, 0.1f, 1}));
        EXPECT_FLOAT_EQ(menu.text(1).x, -c.caption);
        EXPECT_FLOAT_EQ(menu.text(12).x, c.caption);
        EXPECT_EQ(menu.text(12).text, "to Lumora");
        EXPECT_EQ(menu.text(1).color, glm::vec4(1, 1, 1, 1));
    }
}

TEST_F(MenuTest, IndexingScreensShowTheirWindows) {
    Menu::setScreenHeight(568);
    IndexingPListMenu menu(20);
    const struct {
        int screen;
        size_t boxes;
        const char* lastText;
    } cases[] = {{0, 2, "ACCEPT"}, {1, 4, "Indexing..."}, {2, 5, "Complete."}};
    for (const auto& c : cases) {
        menu.changeScreen(c.screen);
        EXPECT_EQ(menu.currentScreen(), c.screen);
        // The drawn list holds just the current screen's boxes, while box() numbers them across
        // the whole menu: the last screen draws five, yet its button is box 7 in the tap test.
        EXPECT_EQ(menu.drawnBoxes().size(), c.boxes);
        EXPECT_EQ(menu.drawnTexts().front().text, "Lumora");
        EXPECT_EQ(menu.drawnTexts().back().text, c.lastText);
    }
    // Numbers outside 0 to 2 are ignored and the last valid screen stays.
    menu.changeScreen(3);
    menu.changeScreen(-1);
    EXPECT_EQ(menu.currentScreen(), 2);
    // No app was reported, yet the completed screen shows a full bar: centre 0 with half width 0.8
    // reaches from -0.8 to 0.8.
    EXPECT_EQ(menu.drawnBoxes()[2], (MenuBox{0, -0.1f, 0.8f, 0.05f, 1})) << "the full bar";
    EXPECT_FLOAT_EQ(menu.box(0).halfWidth, 1.245f);
    EXPECT_EQ(menu.text(3).text, "index your apps.  This may take a few minutes.");
}

TEST_F(MenuTest, IndexingTapsWalkThroughTheScreens) {
    IndexingPListMenu menu(20);
    menu.beganTapAtLocation(240, 200);
    EXPECT_EQ(menu.box(1).kind, 1) << "above the band";
    EXPECT_EQ(menu.endedTapAtLocation(240, 200), IndexingPListMenu::kNothing);
    EXPECT_EQ(menu.currentScreen(), IndexingPListMenu::kWelcome);

    // The band begins at y = 253, since a release at 252 further down still counts as above it.
    menu.beganTapAtLocation(240, 253);
    EXPECT_EQ(menu.box(1).kind, 0);
    menu.panning();
    EXPECT_EQ(menu.box(1).kind, 1);

    // The release counts in the band whether or not the tap began there.
    EXPECT_EQ(menu.endedTapAtLocation(5, 300), IndexingPListMenu::kStartIndexing);
    EXPECT_EQ(menu.currentScreen(), IndexingPListMenu::kIndexing);
    // While indexing runs, a tap in the same band neither restarts nor ends it; finishedIndexing
    // moves the menu on.
    menu.beganTapAtLocation(240, 300);
    EXPECT_EQ(menu.endedTapAtLocation(240, 300), IndexingPListMenu::kNothing);
    EXPECT_EQ(menu.currentScreen(), IndexingPListMenu::kIndexing);

    menu.finishedIndexing();
    EXPECT_EQ(menu.currentScreen(), IndexingPListMenu::kComplete);
    menu.beganTapAtLocation(240, 300);
    EXPECT_EQ(menu.box(7).kind, 0);
    EXPECT_EQ(menu.endedTapAtLocation(240, 252), IndexingPListMenu::kNothing);
    EXPECT_EQ(menu.box(7).kind, 0) << "a release above the band leaves the press";
    EXPECT_EQ(menu.endedTapAtLocation(240, 300), IndexingPListMenu::kDone);
    EXPECT_EQ(menu.box(7).kind, 1);
}

// The track is 1.6 wide and starts at -0.8. Five of 20 apps fill a quarter of it, 0.4, which means
// a half width of 0.2 around x = -0.6. Centre and half width must change together, or the left end
// would drift.
TEST_F(MenuTest, IndexingProgressBarGrowsFromTheLeftEnd) {
    IndexingPListMenu menu(20);
    menu.changeScreen(IndexingPListMenu::kIndexing);
    for (int i = 1; i <= 5; ++i) menu.indexApp("com.example.app" + std::to_string(i));
    EXPECT_EQ(menu.currentApp(), 5);
    const MenuBox bar = menu.box(IndexingPListMenu::kProgressBarBox);
    EXPECT_FLOAT_EQ(bar.x - bar.halfWidth, -0.8f);
    EXPECT_FLOAT_EQ(bar.x + bar.halfWidth, -0.4f);
    EXPECT_FLOAT_EQ(bar.y, -0.1f);
    EXPECT_FLOAT_EQ(bar.halfHeight, 0.05f);
    EXPECT_EQ(menu.drawnTexts().back().text, "Indexing com.example.app5...");

    for (int i = 6; i <= 20; ++i) menu.indexApp("a");
    const MenuBox full = menu.box(IndexingPListMenu::kProgressBarBox);
    EXPECT_FLOAT_EQ(full.x + full.halfWidth, 0.8f) << "full at the expected count";
}

// An expected count of zero leaves no fraction to compute. The bar keeps zero width at the left
// end, while the app count and the caption still follow each report.
TEST_F(MenuTest, IndexingWithoutAppsKeepsTheBarEmpty) {
    IndexingPListMenu menu(0);
    menu.changeScreen(IndexingPListMenu::kIndexing);
    menu.indexApp("com.example.one");
    EXPECT_EQ(menu.currentApp(), 1);
    EXPECT_EQ(menu.box(IndexingPListMenu::kProgressBarBox), (MenuBox{-0.8f, -0.1f, 0, 0.05f, 1}));
    EXPECT_EQ(menu.text(IndexingPListMenu::kProgressCaption).text, "Indexing com.example.one...");
}

// The indexer reports from its own thread while the main thread reads the drawn lists as the
// draw does; under the sanitizer build an unguarded caption change shows up here.
TEST_F(MenuTest, IndexingReportsFromAnotherThreadWhileDrawing) {
    constexpr int kApps = 2000;
    IndexingPListMenu menu(kApps);
    menu.changeScreen(IndexingPListMenu::kIndexing);
    std::thread indexer([&menu] {
        for (int i = 1; i <= kApps; ++i) {
            // A name this long exceeds the in-place buffer of common std::string implementations,
            // so changing the caption involves heap memory, which makes an unguarded read easier
            // to detect.
            menu.indexApp("com.example.a-rather-long-identifier-" + std::to_string(i));
        }
        menu.finishedIndexing();
    });
    size_t longest = 0;
    while (menu.currentScreen() != IndexingPListMenu::kComplete) {
        for (const MenuText& text : menu.drawnTexts())
            longest = std::max(longest, text.text.size());
        // The screens draw 2, 4 or 5 boxes, so a larger number would mean the list was caught
        // halfway through a change.
        EXPECT_LE(menu.drawnBoxes().size(), 5u);
    }
    // Joining comes before the last checks so that the indexer has made its final change, and
    // because destroying a joinable std::thread terminates the program.
    indexer.join();
    EXPECT_EQ(menu.currentApp(), kApps);
    EXPECT_EQ(menu.drawnTexts().back().text, "Complete.");
}

}  // namespace
}  // namespace lumora
