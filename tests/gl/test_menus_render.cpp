/*
 * Draws the menus offscreen on a real GL context and judges the pixels that come out, once for
 * each of two screen heights. The fixture builds the context, the programs, the controller's
 * camera and the menus' shared resources; each test then sets up a menu and has it drawn over a
 * flat scene colour. The picture comes back turned to landscape, and tests probe single points by
 * brightness in the menu's own coordinates, scan pixels, or compare with stored goldens. Menu
 * keeps its background texture and screen height as class-wide state, so setup and teardown order
 * matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/FileUtil.h"
#include "menus/IndexingPListMenu.h"
#include "menus/Menu.h"
#include "menus/SettingsMenu.h"
#include "platform/GLContext.h"
#include "platform/GLStateScope.h"
#include "platform/SceneFramebuffer.h"
#include "render/ScenePrograms.h"
#include "render/ShaderLoader.h"
#include "scene/LumoraViewController.h"
#include "scene/SceneStartup.h"
#include "support/Golden.h"
#include "support/TextFixture.h"
#include "text/TextLabel.h"

namespace lumora {
namespace {

constexpr int kScale = 2;
// The blue channel tells scene from menu: 0.55 is stored as 140 of 255.
const glm::vec4 kSceneColor(0.15f, 0.3f, 0.55f, 1);

// Draws menus the way the scene does: the controller's camera, the real programs, the glyph
// sheet, into a portrait framebuffer turned into the landscape picture.
class MenuRender : public testing::TextFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        // The base fixture goes first, the context before the programs, since compiling shaders
        // needs a current context.
        TextFixture::SetUp();
        context_ = HeadlessContext::create();
        ASSERT_NE(context_, nullptr);
        programs_ = std::make_unique<ScenePrograms>(createScenePrograms());
        ASSERT_TRUE(loadShadersWithProgramInfo(programs_->textLabel));
        ASSERT_TRUE(loadShadersWithProgramInfo(programs_->menu));

        SceneEnvironment environment;
        environment.viewHeight = height();
        controller_ = std::make_unique<LumoraViewController>(environment);
        controller_->setProjectionMatrices();
        SceneStartupContext& context = startup_.context();
        context.programs = programs_.get();
        context.viewHeight = height();
        // A pointer into the controller, not a copy, so the controller has to outlive the
        // startup's use of it.
        context.projection = &controller_->projectionMatrix();
        context.glyphSheetPath = joinPath(dataDirectory_, "FreeSansGlyphSheet.ktx");
        startup_.load({StartupStep::Programs, StartupStep::Text, StartupStep::Menus,
                       StartupStep::GlyphSheet, StartupStep::Camera});
        ASSERT_NE(Menu::backgroundTexture(), 0u);
    }
    void TearDown() override {
        // Takes things down in reverse: first what was loaded through the programs and the matrix,
        // then the programs while the context is still current, and the context last.
        startup_.unload();
        // The height is static and would otherwise carry over from a 480 run into later tests.
        Menu::setScreenHeight(568);
        deleteScenePrograms(*programs_);
        controller_.reset();
        context_.reset();
        TextFixture::TearDown();
    }

    int height() const { return GetParam(); }

    // The landscape picture of the menu over a plain scene colour; written as a PNG when named.
    Image render(Menu& menu, const std::string& name = "") {
        // Portrait, in pixels: 640 by 960 for height 480, which becomes a 960 by 640 landscape
        // picture.
        SceneFramebuffer framebuffer(320 * kScale, height() * kScale);
        // A fatal ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(framebuffer.complete());
        framebuffer.bind();
        glClearColor(kSceneColor.r, kSceneColor.g, kSceneColor.b, kSceneColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        GLState::applyFrameBaseline();
        menu.display();
        // Read before anything else can touch the state, and kept in a member because the return
        // value is the picture.
        depthTestAfterDraw_ = glIsEnabled(GL_DEPTH_TEST) == GL_TRUE;
        glFinish();
        Image shot = portraitToLandscape(framebuffer.readTopDown());
        if (!name.empty()) {
            EXPECT_TRUE(writePng(name + "_" + std::to_string(height()) + ".png", shot));
        }
        return shot;
    }

    // Brightness (0 ... 255) at a point of the default plate, read from the landscape picture.
    int brightnessAt(const Image& shot, float x, float y) const {
        // Maps plate coordinates, centred with y up, to pixels from the top left. At height 480,
        // (0, 0) lands on pixel (480, 320). Points must lie strictly inside the plate: x equal to
        // the half width would give 960, one past the last column.
        const float halfWidthPoints = height() / 2.0f;
        const float halfWidth =
            Menu::byScreen(Menu::kDefaultHalfWidth, Menu::kTallDefaultHalfWidth);
        int px = static_cast<int>(halfWidthPoints * (1 + x / halfWidth) * kScale);
        int py = static_cast<int>(160 * (1 - y / Menu::kDefaultHalfHeight) * kScale);
        const uint8_t* p = shot.pixel(px, py);
        return (p[0] + p[1] + p[2]) / 3;
    }

    std::unique_ptr<HeadlessContext> context_;
    std::unique_ptr<ScenePrograms> programs_;
    std::unique_ptr<LumoraViewController> controller_;
    SceneStartup startup_;
    bool depthTestAfterDraw_ = false;
};

TEST_P(MenuRender, PlateFillsTheScreenAndDepthTestComesBack) {
    Menu menu;
    Image shot = render(menu);
    EXPECT_TRUE(depthTestAfterDraw_);
    const uint8_t clear = static_cast<uint8_t>(kSceneColor.b * 255 + 0.5f);
    // The four corners, one pixel in from each edge, and the centre.
    for (auto [x, y] : {std::pair{1, 1},
                        {shot.width - 2, 1},
                        {1, shot.height - 2},
                        {shot.width - 2, shot.height - 2},
                        {shot.width / 2, shot.height / 2}}) {
        EXPECT_NE(shot.pixel(x, y)[2], clear) << "scene colour showing at " << x << ", " << y;
    }
}

TEST_P(MenuRender, InvisibleMenuLeavesTheSceneUntouched) {
    SettingsMenu menu;
    menu.setBackgroundTransparency(0);
    Image shot = render(menu);
    int changed = 0;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const uint8_t* p = shot.pixel(x, y);
            // Allows one step of rounding, so blue from 139 to 141 counts as untouched.
            changed += std::abs(p[2] - int(kSceneColor.b * 255 + 0.5f)) > 1 ? 1 : 0;
        }
    }
    EXPECT_EQ(changed, 0);
    EXPECT_TRUE(depthTestAfterDraw_);
}

TEST_P(MenuRender, SettingsMenuShowsPressedButtonsDarker) {
    SettingsMenu menu;
    menu.setFinishedFadingIn(true);
    Image rest = render(menu, "menu_settings");
    // Probe beside the caption, inside the "Apps" button (x -0.455 / -0.54, y 0.2).
    const float buttonX = Menu::byScreen(-0.455f, -0.54f) - 0.22f;
    // Same picture, but halfway towards the centre and higher up, where the bare plate serves as
    // the reference.
    const int plate = brightnessAt(rest, 0.5f * buttonX, 0.5f);
    const int button = brightnessAt(rest, buttonX, 0.2f);
    EXPECT_LT(button, plate - 40) << "a button at rest is half-transparent black";

    menu.highlightButton(SettingsMenu::kAppsBox);
    Image pressed = render(menu, "menu_settings_pressed");
    // The drop from the resting button proves that highlighting changed the picture; the next
    // check bounds the absolute value.
    EXPECT_LT(brightnessAt(pressed, buttonX, 0.2f), button - 20);
    EXPECT_LT(brightnessAt(pressed, buttonX, 0.2f), 10) << "a pressed button is solid black";
}

TEST_P(MenuRender, IndexingScreens) {
    IndexingPListMenu menu(20);
    Image welcome = render(menu, "menu_indexing_welcome");
    // Bare plate on the welcome screen, the reference for the later screens too.
    const int plate = brightnessAt(welcome, 0.5f, 0.3f);
    EXPECT_LT(brightnessAt(welcome, 0.5f, -0.55f), plate - 40) << "the ACCEPT band";

    menu.changeScreen(IndexingPListMenu::kIndexing);
    for (int i = 1; i <= 5; ++i) menu.indexApp("com.example.app" + std::to_string(i));
    Image progress = render(menu, "menu_indexing_progress");
    // With 5 of 20 apps the bar spans -0.8 ... -0.4 inside the frame -0.8 ... 0.8.
    EXPECT_LT(brightnessAt(progress, -0.6f, -0.1f), plate - 40) << "inside the bar";
    // This probe and the next bracket the bar's end at -0.4. One app is worth 1.6 / 20 = 0.08, so
    // a count off by one would put the end at -0.48 or -0.32 and fail one of them.
    EXPECT_LT(brightnessAt(progress, -0.42f, -0.1f), plate - 40) << "near the bar's right end";
    EXPECT_GT(brightnessAt(progress, -0.37f, -0.1f), plate - 15) << "right of the bar";
    EXPECT_LT(brightnessAt(progress, 0.0f, -0.045f), 40) << "the frame's top line";

    menu.finishedIndexing();
    Image complete = render(menu, "menu_indexing_complete");
    // Far right of where five apps reached, so it is dark only if finishing fills the bar whatever
    // the count.
    EXPECT_LT(brightnessAt(complete, 0.7f, -0.1f), plate - 40) << "the full bar";
    EXPECT_LT(brightnessAt(complete, 0.5f, -0.55f), plate - 40) << "the OK band";

    // The layout differs by height, so each has its own goldens, such as "indexing_welcome_480".
    const std::string suffix = "_" + std::to_string(height());
    test::expectMatchesGolden(welcome, "indexing_welcome" + suffix);
    test::expectMatchesGolden(progress, "indexing_progress" + suffix);
    test::expectMatchesGolden(complete, "indexing_complete" + suffix);
}

TEST_P(MenuRender, MissingPlateImageIsLoggedAndMenusStillDraw) {
    // Replaces the plate that SetUp loaded.
    Menu::setupVerticesAndTexture(joinPath(dataDirectory_, "no-such-plate.png"));
    EXPECT_EQ(Menu::backgroundTexture(), 0u);
    EXPECT_TRUE(logged("Lumora: Failed to load menu background image."));
    SettingsMenu menu;
    menu.highlightButton(SettingsMenu::kAppsBox);
    Image shot = render(menu);
    // The bare scene colour averages about 85 here, so a value below 10 means the button was drawn
    // without the plate.
    EXPECT_LT(brightnessAt(shot, Menu::byScreen(-0.455f, -0.54f) - 0.22f, 0.2f), 10);
    EXPECT_TRUE(depthTestAfterDraw_);
}

INSTANTIATE_TEST_SUITE_P(ScreenHeights, MenuRender, ::testing::Values(480, 568));

}  // namespace
}  // namespace lumora
