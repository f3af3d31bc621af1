/*
 * Checks that state kept by whole classes, such as camera pointers, hosts and programs, is taken
 * back when its owner goes. Startup steps and view controllers put pointers there and must clear
 * them on the way out, but only if the pointer is still their own, because a newer owner may have
 * replaced it. The last test changes the state of five classes and resets it. As this state
 * outlives each test, the tests leave it cleared.
 */
#include <gtest/gtest.h>

#include <memory>

#include "items/DockItem.h"
#include "items/IconOrNode.h"
#include "items/IconOrNodeStatics.h"
#include "menus/Menu.h"
#include "menus/MenuState.h"
#include "overlays/TimeDisplay.h"
#include "render/ProgramInfo.h"
#include "scene/LumoraViewController.h"
#include "scene/SceneStartup.h"
#include "support/FakeHost.h"
#include "text/TextLabel.h"
#include "text/TextLabelState.h"

using namespace lumora;

// The table's order is checked where it is built; here, that each step can be undone.
TEST(SceneStartup, EveryStepLoadsAndUnloads) {
    for (const SceneStartupStep& step : sceneStartupSteps()) {
        EXPECT_NE(step.load, nullptr) << int(step.step);
        EXPECT_NE(step.unload, nullptr) << int(step.step);
    }
}

TEST(SceneStartup, UnloadTakesBackTheCameraItHandedOutAndNoOther) {
    // The checks compare addresses, not values, so these two only have to be separate objects.
    const glm::mat4 camera(2.0f);
    const glm::mat4 otherCamera(3.0f);
    SceneStartupContext context;
    context.projection = &camera;
    {
        SceneStartup startup(context);
        // Runs just the listed step, so Host stays unloaded and no GL context is needed.
        startup.load({StartupStep::Camera});
        EXPECT_TRUE(startup.loaded(StartupStep::Camera));
        EXPECT_FALSE(startup.loaded(StartupStep::Host));
        EXPECT_EQ(Menu::classState().projection, &camera);
    }  // unloads
    // The destructor has to clear the pointer, which would otherwise refer to a camera that may be
    // gone.
    EXPECT_EQ(Menu::classState().projection, nullptr);

    SceneStartup startup(context);
    startup.load({StartupStep::Camera});
    Menu::setPtrToProjectionMatrix(&otherCamera);  // another scene took over
    startup.unload();
    EXPECT_EQ(Menu::classState().projection, &otherCamera);
    // The startup left this pointer alone, so the test clears it before otherCamera goes out of
    // scope.
    Menu::setPtrToProjectionMatrix(nullptr);
}

// A dead controller leaves no host pointer behind in the item classes; a newer controller's
// host survives an older controller going.
TEST(SceneStartup, ControllerTakesBackItsHostWhenItGoes) {
    FakeHost first;
    FakeHost second;
    SceneEnvironment environment;
    // Lets a controller be built here without any GL context.
    environment.hasGLContext = false;
    environment.host = &first;
    {
        LumoraViewController controller(environment);
        EXPECT_EQ(IconOrNode::host(), &first);
        EXPECT_EQ(DockItem::classState().host, &first);
    }
    EXPECT_EQ(IconOrNode::host(), nullptr);
    EXPECT_EQ(DockItem::classState().host, nullptr);

    auto older = std::make_unique<LumoraViewController>(environment);
    environment.host = &second;
    // Built while the older controller still lives, so it replaces the host in the item classes.
    // When the older one goes, it finds a host that is not its own and must leave it.
    auto newer = std::make_unique<LumoraViewController>(environment);
    older.reset();
    EXPECT_EQ(IconOrNode::host(), &second);
    EXPECT_EQ(DockItem::classState().host, &second);
    newer.reset();
    EXPECT_EQ(IconOrNode::host(), nullptr);
}

TEST(ClassState, ResetReturnsEachClassToItsStateAtLoad) {
    FakeHost host;
    const glm::mat4 camera(2.0f);
    // Only the record's address is stored and compared, so it needs no variables and no linked
    // program.
    const ProgramInfo record("Unloaded", {});  // no GL program
    const ProgramInfo* program = &record;

    // Each value is first moved away from its state at load, here 480 against 568; a reset that
    // did nothing would otherwise pass.
    Menu::setScreenHeight(480);
    Menu::setPtrToProjectionMatrix(&camera);
    Menu::setProgramInfosWithMenuProgramInfo(program);
    Menu::classState().reset();
    EXPECT_EQ(Menu::screenHeight(), 568);
    EXPECT_EQ(Menu::classState().projection, nullptr);
    EXPECT_EQ(Menu::classState().menuProgram, nullptr);

    DockItem::setHost(&host);
    // The two item classes start out differently: DockItem with the tall screen, IconOrNode
    // without it. Each is therefore set to the opposite before its reset.
    DockItem::setTallScreen(false);
    DockItem::setProjectionMatrix(camera);
    DockItem::classState().reset();
    EXPECT_EQ(DockItem::classState().host, nullptr);
    EXPECT_TRUE(DockItem::classState().tallScreen);
    EXPECT_EQ(DockItem::classState().projectionMatrix, glm::mat4(1.0f));

    IconOrNode::setHost(&host);
    IconOrNode::setTallScreen(true);
    // The accessor gives out the class's own list, so this entry stays until the reset empties it.
    IconOrNode::arrayOfSBDownloadingIcons().push_back("com.example.app");
    IconOrNode::setRedForPurple(0.7f);
    IconOrNode::classState().reset();
    EXPECT_EQ(IconOrNode::host(), nullptr);
    EXPECT_FALSE(IconOrNode::classState().tallScreen);
    EXPECT_TRUE(IconOrNode::arrayOfSBDownloadingIcons().empty());
    // Compared with a fresh NodeOpenParameters, so the test still holds if the default red
    // changes.
    EXPECT_EQ(IconOrNode::nodeOpenParameters().redForPurple, NodeOpenParameters{}.redForPurple);

    TextLabel::classState().textProgram = program;
    TextLabel::classState().reset();
    EXPECT_EQ(TextLabel::classState().textProgram, nullptr);
    // 0 is GL's name for no texture.
    EXPECT_EQ(TextLabel::glyphSheetTexture(), 0u);

    TimeDisplay::setProgramInfosWithTimeDisplayProgramInfo(program);
    TimeDisplay::setProjectionMatrix(camera);
    TimeDisplay::classState().reset();
    EXPECT_EQ(TimeDisplay::classState().timeDisplayProgram, nullptr);
    EXPECT_EQ(TimeDisplay::classState().projectionMatrix, glm::mat4(1.0f));
}
