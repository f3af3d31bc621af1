#include <gtest/gtest.h>

#include "base/Paths.h"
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

}  // namespace
}  // namespace lumora
