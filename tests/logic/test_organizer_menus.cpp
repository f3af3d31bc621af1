/*
 * Drives the apps menu and the dock menu with touches in screen points and checks box kinds,
 * organizer mode, clipboard and ticks. A gesture is a start call, possibly a pan, then an end
 * call: the start presses a button, a pan releases it without effect, and the end carries out the
 * action. Whether a button reacts can also depend on the fade-in, a running cross-fade or the
 * organizer's mode, so the tests bring the menu into the required state first.
 */
#include <gtest/gtest.h>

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

    static PlistDict catalogue() {
        using namespace catalogue;
        // The entry flagged true names another node by its key, so "Games" in the root leads to
        // the node holding the chess app. It is also the first root entry, which is the one the
        // cut test expects.
        return {{"-", nodeDictionary(-1, {entryDictionary("Games", true),
                                          entryDictionary("com.example.notes", false)})},
                {"Games", nodeDictionary(96, {entryDictionary("com.example.chess", false)})}};
    }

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
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << " (" << c.x << ", " << c.y << ")");
        Menu::setScreenHeight(c.height);
        AppsMenu menu(catalogue(), host_);
        menu.setFinishedFadingIn(c.fadedIn);
        menu.startedTouchingAtLocation(c.x, c.y);
        for (int box : {1, 4, 9, 11, 18}) {
            // Kind 0 marks a pressed box. Looking at all five boxes shows that no other one of
            // them reacted, and a case with -1 requires every one to be unpressed.
            EXPECT_EQ(menu.box(size_t(box)).kind == 0, box == c.box) << "box " << box;
        }
    }
}

TEST_F(OrganizerMenuTest, ADragReleasesAPressedButtonWithoutActing) {
    Menu::setScreenHeight(480);
    AppsMenu menu(catalogue(), host_);
    menu.startedTouchingAtLocation(60, 305);  // "Edit"
    menu.pannedWithOffsetX(20, 0);
    EXPECT_EQ(menu.box(1).kind, 1);
    EXPECT_EQ(menu.endedTouch(), 0);
    // A press and release at the same point without the drag does enter edit mode, as the next
    // test shows.
    EXPECT_EQ(menu.organizer().mode(), AppsOrganizer::kBrowse);
}

TEST_F(OrganizerMenuTest, EditThenCutFillsTheClipboard) {
    Menu::setScreenHeight(568);
    AppsMenu menu(catalogue(), host_);
    menu.startedTouchingAtLocation(60, 305);
    menu.endedTouch();
    EXPECT_EQ(menu.organizer().mode(), AppsOrganizer::kEdit);
    // This point answers only because the menu is now in edit mode; in browse mode it presses none
    // of the boxes checked above.
    menu.startedTouchingAtLocation(60, 146);
    menu.endedTouch();
    ASSERT_TRUE(menu.organizer().clipboard());
    EXPECT_EQ(menu.organizer().clipboard()->entry, (OrganizerEntry{"Games", true}));
    // Cutting also leaves edit mode, so a further cut needs "Edit" again.
    EXPECT_EQ(menu.organizer().mode(), AppsOrganizer::kBrowse);
}

TEST_F(OrganizerMenuTest, NoButtonReactsDuringACrossFade) {
    Menu::setScreenHeight(480);
    AppsMenu menu(catalogue(), host_);
    menu.startedTouchingAtLocation(300, 305);  // "New": the picker fades in
    menu.endedTouch();
    ASSERT_TRUE(menu.crossFading());
    menu.startedTouchingAtLocation(300, 305);
    EXPECT_EQ(menu.endedTouch(), 0);
    // An accepted second press would have cancelled the picker, as the third one does, so the
    // unchanged mode shows that it was ignored.
    EXPECT_EQ(menu.organizer().mode(), AppsOrganizer::kPickNewShape);
    // One second is enough to complete the cross-fade, after which the buttons react again.
    menu.updateSinceLastUpdate(1.0f);
    EXPECT_FALSE(menu.crossFading());
    menu.startedTouchingAtLocation(300, 305);  // "New" again cancels
    menu.endedTouch();
    EXPECT_EQ(menu.organizer().mode(), AppsOrganizer::kBrowse);
}

TEST_F(OrganizerMenuTest, DockCheckBoxesFlipOnReleaseAndOKWaitsForTheFade) {
    const struct {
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
        for (const DockMenu::Option& option : DockMenu::options()) {
            // The null check comes first because a std::string cannot be built from a null
            // pointer.
            const bool flipped = c.flipped && std::string(c.flipped) == option.key;
            // The default dictionary ticks every option, so the flipped one must read as unticked
            // and all others as still ticked.
            EXPECT_EQ(menu.choice().isTicked(option.key), !flipped) << option.key;
        }
    }
    Menu::setScreenHeight(480);
    DockMenu menu(DockStore::defaultDockDictionary());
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
    const std::string occupied = directory.path() + "/occupied";
    // A regular file takes the place of the data directory. Nothing can be created beneath it, so
    // saving fails whatever permissions the user running the test has.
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
    EXPECT_FALSE(menu.endedTap());
    // The failed save does not discard the choice: the tick removed before "OK" stays removed.
    EXPECT_FALSE(menu.choice().isTicked("Twitter"));
    // The paths are shared by the whole process. After they were changed the test uses only EXPECT
    // checks, which do not return early, so a failed check still reaches this line.
    Paths::set(saved);
}

}  // namespace
}  // namespace lumora
