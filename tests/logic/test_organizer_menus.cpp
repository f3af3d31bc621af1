/*
 * Drives the apps organizer and the dock chooser through taps, drags and frame updates at fixed
 * landscape points, then reads back the pressed boxes, the mode, the ticks and the announced
 * motion. A press is taken when the touch begins and acts when it ends, so a drag in between
 * cancels it. Where the areas lie depends on a screen height shared by all menus, which each test
 * sets before it builds a menu and the fixture puts back afterwards.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "base/FileUtil.h"
#include "base/Paths.h"
#include "catalogue/CatalogueLayout.h"
#include "catalogue/DockStore.h"
#include "menus/AppsMenu.h"
#include "menus/DockMenu.h"
#include "support/FakeHost.h"
#include "support/TempDirectory.h"

namespace lumora {
namespace {

class OrganizerMenuTest : public ::testing::Test {
protected:
    void TearDown() override { Menu::setScreenHeight(saved_); }

    // The list under "-" holds a node and an app; the node's name, "Games", is also the key of its
    // own list. Later tests rely on "Games" coming first, because that is the entry "Cut" takes.
    static PlistDict catalogue() {
        using namespace catalogue;
        return {{"-", nodeDictionary(-1, {entryDictionary("Games", true),
                                          entryDictionary("com.example.notes", false)})},
                {"Games", nodeDictionary(96, {entryDictionary("com.example.chess", false)})}};
    }

    // Read while the fixture is constructed, so it holds the height from before the test body
    // changes it.
    int saved_ = Menu::screenHeight();
    FakeHost host_;
};

TEST_F(OrganizerMenuTest, ButtonsPressInsideTheirAreasOnBothScreens) {
    const struct {
        int height;
        float x, y;
        bool fadedIn;
        int box;  // the box pressed, -1: none of the checked ones
    } cases[] = {
        {480, 400, 110, false, 11},                             // "All"
        {480, 400, 300, true, 4},                               // "OK" once the menu is shown
        {480, 400, 300, false, -1},                             // ... and not before
        {568, 480, 300, true, 4},   {568, 200, 115, false, 9},  // "Top"
        {480, 60, 305, false, 1},                               // "Edit"
        {568, 60, 146, false, -1},                              // "Cut" only in edit mode
    };
    // Each row builds a new menu after setting its height, so no press or mode carries over from
    // the row before.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << " (" << c.x << ", " << c.y << ")");
        Menu::setScreenHeight(c.height);
        AppsMenu menu(catalogue(), host_);
        menu.setFinishedFadingIn(c.fadedIn);
        menu.startedTouchingAtLocation(c.x, c.y);
        // Kind 0 marks a pressed box. All five are checked for each row, so a tap at (60, 305)
        // must press box 1 and leave 4, 9, 11 and 18 alone; with -1 none of the five may be
        // pressed.
        for (int box : {1, 4, 9, 11, 18}) {
            EXPECT_EQ(menu.box(size_t(box)).kind == 0, box == c.box) << "box " << box;
        }
    }
}

TEST_F(OrganizerMenuTest, ADragReleasesAPressedButtonWithoutActing) {
    Menu::setScreenHeight(480);
    AppsMenu menu(catalogue(), host_);
    menu.startedTouchingAtLocation(60, 305);  // "Edit"
    menu.pannedWithOffsetX(20, 0);
    // The drag has already put the box back to kind 1, so the end of the touch finds nothing to
    // act on. The same tap without a drag turns editing on in the next test.
    EXPECT_EQ(menu.box(1).kind, 1);
    EXPECT_EQ(menu.endedTouch(), AppsMenu::kNothing);
    EXPECT_EQ(menu.organizer().mode(), AppsOrganizer::kBrowse);
}

TEST_F(OrganizerMenuTest, EditThenCutFillsTheClipboard) {
    Menu::setScreenHeight(568);
    AppsMenu menu(catalogue(), host_);
    menu.startedTouchingAtLocation(60, 305);
    menu.endedTouch();
    EXPECT_EQ(menu.organizer().mode(), AppsOrganizer::kEdit);
    // This point reacts only in edit mode, which the first tap turned on. Cutting also ends that
    // mode, as the last check shows.
    menu.startedTouchingAtLocation(60, 146);
    menu.endedTouch();
    ASSERT_TRUE(menu.organizer().clipboard());
    EXPECT_EQ(menu.organizer().clipboard()->entry, (OrganizerEntry{"Games", true}));
    EXPECT_EQ(menu.organizer().mode(), AppsOrganizer::kBrowse);
}

TEST_F(OrganizerMenuTest, NoButtonReactsDuringACrossFade) {
    Menu::setScreenHeight(480);
    AppsMenu menu(catalogue(), host_);
    menu.startedTouchingAtLocation(300, 305);  // "New": the picker fades in
    menu.endedTouch();
    ASSERT_TRUE(menu.crossFading());
    // Had this touch been taken, it would have cancelled the picker as the last tap of this test
    // does, so staying in kPickNewShape proves that it was ignored.
    menu.startedTouchingAtLocation(300, 305);
    EXPECT_EQ(menu.endedTouch(), AppsMenu::kNothing);
    EXPECT_EQ(menu.organizer().mode(), AppsOrganizer::kPickNewShape);
    menu.updateSinceLastUpdate(1.0f);
    EXPECT_FALSE(menu.crossFading());
    menu.startedTouchingAtLocation(300, 305);  // "New" again cancels
    menu.endedTouch();
    EXPECT_EQ(menu.organizer().mode(), AppsOrganizer::kBrowse);
}

TEST_F(OrganizerMenuTest, DockCheckBoxesFlipOnReleaseAndOKWaitsForTheFade) {
    const struct {
        // The areas move with the screen: the "Cydia" box is hit at x 180 on the 480 screen and at
        // x 213 on the 568 one.
        int height;
        float x, y;
        const char* flipped;  // none: nullptr
    } cases[] = {
        {480, 180, 100, "Cydia"},
        {568, 213, 100, "Cydia"},
        {480, 300, 100, nullptr},
        {480, 444, 255, "Facebook"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << " (" << c.x << ", " << c.y << ")");
        Menu::setScreenHeight(c.height);
        DockMenu menu(DockStore::defaultDockDictionary());
        menu.beganTapAtLocation(c.x, c.y);
        EXPECT_FALSE(menu.endedTap());
        // The default dictionary ticks every option, so the flipped one must be the only one
        // unticked. Going through all of them also catches a tap that flips a second box.
        for (const DockMenu::Option& option : DockMenu::options()) {
            const bool flipped = c.flipped && std::string(c.flipped) == option.key;
            EXPECT_EQ(menu.choice().isTicked(option.key), !flipped) << option.key;
        }
    }
    Menu::setScreenHeight(480);
    DockMenu menu(DockStore::defaultDockDictionary());
    // A new menu counts as fading in until setFinishedFadingIn(true) is called, which this one
    // never gets.
    menu.beganTapAtLocation(240, 303);  // "OK" while fading in
    EXPECT_FALSE(menu.isTouchingOKButton());
    menu.beganTapAtLocation(180, 100);
    menu.panning();  // a drag flips nothing
    EXPECT_FALSE(menu.endedTap());
    EXPECT_TRUE(menu.choice().isTicked("Cydia"));
}

TEST_F(OrganizerMenuTest, TheDockChooserStaysOpenWhenDockPlistCannotBeWritten) {
    test::TempDirectory directory;
    const PathConfig saved = Paths::current();
    // The data directory will be the path of a regular file, so nothing can be created below it
    // and saving the dock has to fail.
    const std::string occupied = directory.path() + "/occupied";
    ASSERT_TRUE(writeFileAtomically(occupied, "a file"));
    PathConfig config = saved;
    config.dataDirectory = occupied;
    Paths::set(config);
    Menu::setScreenHeight(480);
    DockMenu menu(DockStore::defaultDockDictionary());
    menu.setFinishedFadingIn(true);
    menu.beganTapAtLocation(444, 204);  // Twitter
    menu.endedTap();
    menu.beganTapAtLocation(240, 303);  // "OK"
    // False means that the chooser stays open. The tick taken from Twitter must survive the failed
    // save, so that the choice is not lost.
    EXPECT_FALSE(menu.endedTap());
    EXPECT_FALSE(menu.choice().isTicked("Twitter"));
    // The paths are shared by the whole process, so later tests would otherwise go on using the
    // blocked directory.
    Paths::set(saved);
}

// The window draws the organizer again only while it announces motion: after each step it
// announces it until the motion ends, and once it no longer does, updates change nothing drawn.
TEST_F(OrganizerMenuTest, AnnouncesItsMotionUntilItComesToRest) {
    constexpr float kFrame = 1.0f / 60;
    Menu::setScreenHeight(480);
    AppsMenu menu(catalogue(), host_);
    menu.setFinishedFadingIn(true);
    // A snapshot of what can be seen to change; two equal snapshots mean that the updates between
    // them altered none of it.
    const auto looks = [&] {
        return std::make_tuple(menu.currentSelectionOffset(), menu.organizer().mode(),
                               menu.crossFading(), menu.organizer().message().text,
                               menu.organizer().highMessage().text);
    };
    // Updates until the organizer comes to rest; answers whether it announced motion first.
    const auto runToRest = [&](const char* step) {
        SCOPED_TRACE(step);
        bool moved = false;
        // The limit of 600 frames, ten seconds, keeps a motion that never ends from hanging the
        // test; the longest one here, the four-second message, needs about 240.
        for (int frame = 0; frame < 600 && menu.motionDemand().animates(); ++frame) {
            moved = true;
            menu.updateSinceLastUpdate(kFrame);
        }
        EXPECT_EQ(menu.motionDemand().changeIn, SceneDemand::kNever);
        const auto atRest = looks();
        // Two more seconds of updates must leave the snapshot unchanged, or a change would go
        // undrawn.
        for (int frame = 0; frame < 120; ++frame) menu.updateSinceLastUpdate(kFrame);
        EXPECT_EQ(looks(), atRest);
        return moved;
    };
    EXPECT_FALSE(runToRest("opened"));
    menu.startedTouchingAtLocation(300, 200);  // the list, flung on by half an entry
    menu.pannedWithOffsetX(-50, 0);
    menu.endedPanWithVelX(-100, 0);
    EXPECT_TRUE(runToRest("flung"));
    // The drag stopped between two entries; the fling has to carry the list on to a whole one.
    EXPECT_FLOAT_EQ(menu.currentSelectionOffset(), 1);
    menu.maxTextLengthExceeded();  // a message, shown for four seconds
    EXPECT_TRUE(runToRest("message"));
    menu.startedTouchingAtLocation(300, 305);  // "New": the picker fades in
    menu.endedTouch();
    EXPECT_TRUE(runToRest("cross-fade"));
    EXPECT_EQ(menu.organizer().mode(), AppsOrganizer::kPickNewShape);
}

}  // namespace
}  // namespace lumora
