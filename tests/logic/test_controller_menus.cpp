#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "base/FileUtil.h"
#include "base/Paths.h"
#include "catalogue/DockStore.h"
#include "menus/DockMenu.h"
#include "menus/Menu.h"
#include "menus/MenuLayer.h"
#include "menus/SettingsMenu.h"
#include "menus/SleepingAppsOverlay.h"
#include "scene/LumoraViewController.h"
#include "support/FakeHost.h"
#include "support/TempDirectory.h"

namespace lumora {
namespace {

using Controller = LumoraViewController;

// A controller without a context or a loaded view: its update still runs the menus' fades.
class ControllerMenusTest : public ::testing::Test {
protected:
    ControllerMenusTest() {
        PathConfig paths = saved_;
        paths.dataDirectory = data_.path();
        Paths::set(paths);
        environment_.host = &host_;
        environment_.hasGLContext = false;
    }
    ~ControllerMenusTest() override { Paths::set(saved_); }

    const PathConfig saved_ = Paths::current();
    test::TempDirectory data_;
    FakeHost host_;
    SceneEnvironment environment_;
};

// Each menu is told it has faded in where its mode's row says: a menu once its fade reaches 1,
// the running-apps overlay only when a step takes it past 1.
TEST_F(ControllerMenusTest, EachMenuEndsItsFadeInWhereItsModeSays) {
    const struct {
        const char* name;
        void (*open)(Controller&);
        MenuLayer* (*shown)(const Controller&);
        MenuMode mode;
        bool finishedAtOne;
    } cases[] = {
        {"settings", [](Controller& c) { c.openSettingsMenu(); },
         [](const Controller& c) -> MenuLayer* { return c.settingsMenu(); }, MenuMode::SettingsMenu,
         true},
        {"running apps", [](Controller& c) { c.homeButtonDoublePressed(); },
         [](const Controller& c) -> MenuLayer* { return c.sleepingAppsOverlay(); },
         MenuMode::SleepingAppsOverlay, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Controller controller(environment_);
        c.open(controller);
        EXPECT_EQ(controller.menuMode(), c.mode);
        MenuLayer* menu = c.shown(controller);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->backgroundTransparency(), 0);
        controller.update(0.5);
        EXPECT_EQ(menu->backgroundTransparency(), 0.5f);
        EXPECT_FALSE(menu->finishedFadingIn());
        controller.update(0.5);
        EXPECT_EQ(menu->backgroundTransparency(), 1);
        EXPECT_EQ(menu->finishedFadingIn(), c.finishedAtOne);
        controller.update(0.5);
        EXPECT_EQ(menu->backgroundTransparency(), 1);
        EXPECT_TRUE(menu->finishedFadingIn());
    }
}

// The home button closes the overlay once it has faded in; its object goes when the fade-out
// ends, and only then may a double press open it again.
TEST_F(ControllerMenusTest, TheOverlayClosesAtTheEndOfItsFadeOut) {
    Controller controller(environment_);
    controller.homeButtonDoublePressed();
    controller.homeButtonPressed();  // still fading in: it stays
    EXPECT_EQ(controller.menuMode(), MenuMode::SleepingAppsOverlay);
    for (int i = 0; i < 3; ++i) controller.update(0.5);
    controller.homeButtonPressed();
    EXPECT_EQ(controller.menuMode(), MenuMode::None);
    controller.update(0.5);
    ASSERT_NE(controller.sleepingAppsOverlay(), nullptr);
    EXPECT_EQ(controller.sleepingAppsOverlay()->backgroundTransparency(), 0.5f);
    controller.homeButtonDoublePressed();  // still fading out: ignored
    EXPECT_EQ(controller.menuMode(), MenuMode::None);
    controller.update(0.5);
    EXPECT_EQ(controller.sleepingAppsOverlay(), nullptr);
    controller.homeButtonDoublePressed();
    EXPECT_EQ(controller.menuMode(), MenuMode::SleepingAppsOverlay);
}

// A touch at a landscape point of a 480-point screen.
void tap(Controller& controller, float x, float y) {
    Touch touch;
    touch.identifier = 1;
    touch.location = {320 - y, x};
    touch.previousLocation = touch.location;
    controller.touchesBegan({touch});
    controller.touchesEnded({touch});
}

std::vector<int64_t> dockNumbers(const Controller& controller) {
    std::vector<int64_t> numbers;
    const PlistValue dump = controller.stateDump();
    for (const PlistValue& item : dump.find("_arrayOfDockItems")->array()) {
        numbers.push_back(item.asInteger());
    }
    return numbers;
}

// Where dock.plist cannot be written the chooser says so at the first "OK"; the second "OK",
// or the home button, closes it and the dock shows the choice all the same.
TEST_F(ControllerMenusTest, TheDockChooserClosesUnsavedAfterSayingSo) {
    for (const bool byHome : {false, true}) {
        SCOPED_TRACE(byHome ? "home" : "OK");
        environment_.viewHeight = 480;
        Menu::setScreenHeight(480);
        Controller controller(environment_);
        controller.loadDockItems();
        std::vector<int64_t> withoutTwitter = dockNumbers(controller);
        const auto twitter = std::find(withoutTwitter.begin(), withoutTwitter.end(),
                                       DockStore::dockItemNumberForKey("Twitter"));
        ASSERT_NE(twitter, withoutTwitter.end());
        withoutTwitter.erase(twitter);
        controller.openSettingsMenu();
        controller.openDockMenu();
        for (int i = 0; i < 3; ++i) controller.update(0.5);
        const std::string occupied = data_.path() + "/occupied";
        ASSERT_TRUE(writeFileAtomically(occupied, "a file"));
        PathConfig paths = Paths::current();
        paths.dataDirectory = occupied;
        Paths::set(paths);
        tap(controller, 444, 204);  // Twitter
        tap(controller, 240, 303);  // "OK"
        ASSERT_EQ(controller.menuMode(), MenuMode::DockChooser);
        EXPECT_EQ(controller.dockMenu()->text(controller.dockMenu()->totalNumMenuTexts() - 1).text,
                  "Can't save! Changes are kept here!");
        if (byHome) {
            controller.homeButtonPressed();
        } else {
            tap(controller, 240, 303);
        }
        EXPECT_EQ(controller.menuMode(), MenuMode::None);
        EXPECT_EQ(dockNumbers(controller), withoutTwitter);
        paths.dataDirectory = data_.path();
        Paths::set(paths);
        EXPECT_TRUE(DockStore::isEnabled(DockStore::readDockDictionary(), "Twitter"));
    }
}

}  // namespace
}  // namespace lumora
