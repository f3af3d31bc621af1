/*
 * Draws the strip of tabs into an offscreen framebuffer and checks its pixels, its scissor box and
 * its response to touches, once for each screen height. The controller is made only for its
 * camera; SceneStartup sets up the text and tab classes from the programs and paths placed in its
 * context. The tabs live in static state reached through Tab::strip(), so the tests touch and step
 * that strip and then call render() to see the result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/FileUtil.h"
#include "platform/GLContext.h"
#include "platform/GLStateScope.h"
#include "platform/SceneFramebuffer.h"
#include "render/ScenePrograms.h"
#include "render/ShaderLoader.h"
#include "scene/LumoraViewController.h"
#include "scene/SceneStartup.h"
#include "support/TextFixture.h"
#include "tabs/Tab.h"
#include "tabs/TabCalendar.h"

namespace lumora {
namespace {

// Framebuffer pixels per view unit: the 320-unit width becomes 640 pixels, and heights of 480 and
// 568 become 960 and 1136.
constexpr int kScale = 2;
const glm::vec4 kSceneColor(0.15f, 0.3f, 0.55f, 1);

// The strip drawn as the scene draws it: the controller's camera, the real programs, the glyph
// sheet and the default tabs.
class TabsRender : public testing::TextFixture, public ::testing::WithParamInterface<int> {
protected:
    // The startup context must be filled before load() runs, since its steps read the programs,
    // the view height and the sheet path from it. Only the three programs named here are loaded,
    // so anything else the scene draws cannot be tested with this fixture.
    void SetUp() override {
        TextFixture::SetUp();
        context_ = HeadlessContext::create();
        ASSERT_NE(context_, nullptr);
        programs_ = std::make_unique<ScenePrograms>(createScenePrograms());
        for (ProgramInfo* program : {&programs_->textLabel, &programs_->tab, &programs_->tabExtras})
            ASSERT_TRUE(loadShadersWithProgramInfo(*program));
        SceneEnvironment environment;
        environment.viewHeight = GetParam();
        controller_ = std::make_unique<LumoraViewController>(environment);
        controller_->setProjectionMatrices();
        SceneStartupContext& context = startup_.context();
        context.programs = programs_.get();
        context.viewHeight = GetParam();
        context.glyphSheetPath = joinPath(dataDirectory_, "FreeSansGlyphSheet.ktx");
        startup_.load(
            {StartupStep::Programs, StartupStep::Text, StartupStep::GlyphSheet, StartupStep::Tabs});
        Tab::readTabInfoFromPList(joinPath(dataDirectory_, "tabs.plist"));
        framebuffer_ = std::make_unique<SceneFramebuffer>(320 * kScale, GetParam() * kScale);
        ASSERT_TRUE(framebuffer_->complete());
        framebuffer_->bind();
    }
    // The startup context holds only a plain pointer to the programs, so it is unloaded before
    // they are deleted. The GL context goes last of the GL objects, because deleting the others
    // needs it.
    void TearDown() override {
        framebuffer_.reset();
        startup_.unload();
        deleteScenePrograms(*programs_);
        controller_.reset();
        context_.reset();
        TextFixture::TearDown();
    }

    Image render() {
        glClearColor(kSceneColor.r, kSceneColor.g, kSceneColor.b, kSceneColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        GLState::applyFrameBaseline();
        Tab::displayAllTabs();
        glFinish();
        return portraitToLandscape(framebuffer_->readTopDown());
    }
    static bool isSceneColor(const uint8_t* p) {
        // Adding 0.5 rounds to the stored byte: red 0.15 gives 38 and blue 0.55 gives 140. Green
        // is not compared; 0.3 * 255 is 76.5, which may be stored as 76 or 77.
        return p[0] == uint8_t(kSceneColor.r * 255 + 0.5f) &&
               p[2] == uint8_t(kSceneColor.b * 255 + 0.5f);
    }
    const Tab& frontTab() const { return static_cast<const Tab&>(*Tab::strip().frontTab()); }

    std::unique_ptr<HeadlessContext> context_;
    std::unique_ptr<ScenePrograms> programs_;
    std::unique_ptr<LumoraViewController> controller_;
    std::unique_ptr<SceneFramebuffer> framebuffer_;
    SceneStartup startup_;
};

TEST_P(TabsRender, StripStandsAtTheLeftAndDepthTestComesBack) {
    ASSERT_EQ(Tab::strip().allTabs().size(), 3u);
    const Image shot = render();
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    // The front tab's window, left of the middle; the right half stays the scene's.
    EXPECT_FALSE(isSceneColor(shot.pixel(200, 440)));
    EXPECT_TRUE(isSceneColor(shot.pixel(shot.width - 20, 40)));
    EXPECT_TRUE(isSceneColor(shot.pixel(shot.width / 2 + 100, shot.height / 2)));
}

TEST_P(TabsRender, ScissorBoxOfTheWindowLiesInsideTheView) {
    // Starts from a box of one pixel, so that the size checks fail if determineScissorRegion sets
    // nothing. The box is in pixels of the portrait framebuffer, not of the landscape image that
    // render() returns.
    glScissor(0, 0, 1, 1);
    frontTab().determineScissorRegion();
    GLint box[4];
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_GT(box[2], 100);
    EXPECT_GT(box[3], 100);
    EXPECT_GE(box[0], 0);
    EXPECT_GE(box[1], 0);
    EXPECT_LE(box[0] + box[2], 320 * kScale);
    EXPECT_LE(box[1] + box[3], GetParam() * kScale);
}

TEST_P(TabsRender, CornerAtInfinityIsLoggedAndLeavesTheScissorBox) {
    // With w at 0 a corner has no place on the screen, so the method must give up before the
    // division. The box set next has four different values, so a change to its first or last one
    // shows.
    Tab::classState().projectionMatrix = glm::mat4(0.0f);  // every w is 0
    glScissor(1, 2, 3, 4);
    frontTab().determineScissorRegion();
    GLint box[4];
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ(box[0], 1);
    EXPECT_EQ(box[3], 4);
    EXPECT_TRUE(logged("Lumora: Error: was about to divide by 0.0 in scissoring region"));
}

TEST_P(TabsRender, ExpandedCalendarDrawsItsSecondMonthRightOfTheFirst) {
    Tab::strip().startedTouchingAtLocation(120, 158 + Tab::longScreenTouchOffsetY());
    Tab::strip().endedTouch();
    // Seventy steps of 1/60 s move the strip on by about 1.17 s, so the animation begun by the
    // touch has time to run before the front tab is examined.
    for (int frame = 0; frame < 70; ++frame) Tab::updateAllTabsSinceLastUpdate(1.0f / 60);
    ASSERT_EQ(Tab::strip().frontTab()->kind(), TabKind::Calendar);
    // Must be taken before the second touch: it is the proof that the pixel checked below was
    // still empty while the tab was narrow.
    const Image narrow = render();
    Tab::strip().startedTouchingAtLocation(178, 200);
    Tab::strip().endedTouch();
    for (int frame = 0; frame < 70; ++frame) Tab::updateAllTabsSinceLastUpdate(1.0f / 60);
    ASSERT_TRUE(Tab::strip().frontTabExpanded());
    const Image wide = render();
    // Where the second month stands, only the expanded tab has drawn.
    const int x = 600, y = 440;  // landscape pixels at scale 2
    EXPECT_TRUE(isSceneColor(narrow.pixel(x, y)));
    EXPECT_FALSE(isSceneColor(wide.pixel(x, y)));
}

INSTANTIATE_TEST_SUITE_P(ScreenHeights, TabsRender, ::testing::Values(480, 568));

}  // namespace
}  // namespace lumora
