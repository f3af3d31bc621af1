/*
 * Checks the clock overlay on a headless GL context: which date images it puts in the text image
 * cache, and which GL state and saved values it leaves after drawing. The fixture starts the wall
 * clock at 23:59:59 on a Wednesday, so advancing it by one second changes both date and weekday.
 * The first test moves time with WallClock::advance, calls update and compares the cache index
 * before and after. The programs and the framebuffer are GL objects, so they are made after the
 * context and released before it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/FileUtil.h"
#include "base/WallClock.h"
#include "fonts/TextImageCache.h"
#include "overlays/TimeDisplay.h"
#include "platform/GLContext.h"
#include "platform/GLStateScope.h"
#include "platform/SceneFramebuffer.h"
#include "render/ScenePrograms.h"
#include "render/ShaderLoader.h"
#include "scene/SceneStartup.h"
#include "support/TextFixture.h"

namespace lumora {
namespace {

// The clock on a headless context with the real programs and the text image cache of a fresh
// data directory, its wall clock stepped from just before midnight.
class TimeDisplayTest : public testing::TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        context_ = HeadlessContext::create();
        ASSERT_NE(context_, nullptr);
        programs_ = std::make_unique<ScenePrograms>(createScenePrograms());
        for (ProgramInfo* program : {&programs_->textLabel, &programs_->timeDisplay})
            ASSERT_TRUE(loadShadersWithProgramInfo(*program));
        SceneStartupContext& context = startup_.context();
        context.programs = programs_.get();
        context.glyphSheetPath = joinPath(dataDirectory_, "FreeSansGlyphSheet.ktx");
        startup_.load({StartupStep::Programs, StartupStep::Text, StartupStep::GlyphSheet});
        // Parsed as local time, so the next second is midnight whatever time zone the machine is
        // in.
        WallClock::set(WallClock::parseLocalTime("2014-05-14 23:59:59").value_or(0));
        WallClock::setStepped(true);
        framebuffer_ = std::make_unique<SceneFramebuffer>(320, 480);
        ASSERT_TRUE(framebuffer_->complete());
        framebuffer_->bind();
    }
    // The context goes after everything that holds GL objects, because deleting those needs a live
    // context. The wall clock is global, so it is reset for the tests that follow.
    void TearDown() override {
        WallClock::reset();
        framebuffer_.reset();
        startup_.unload();
        deleteScenePrograms(*programs_);
        context_.reset();
        TextFixture::TearDown();
    }

    // Reads the index afresh on each call, so two results can be compared as snapshots. Without
    // entries of this type it gives an empty value instead of dereferencing null.
    static PlistValue storedDateTexts() {
        const PlistValue index = TextImageCache::readIndex();
        const PlistValue* entries = index.find(TextImageCache::typeName(2));
        return entries ? *entries : PlistValue();
    }

    std::unique_ptr<HeadlessContext> context_;
    std::unique_ptr<ScenePrograms> programs_;
    std::unique_ptr<SceneFramebuffer> framebuffer_;
    SceneStartup startup_;
};

TEST_F(TimeDisplayTest, StoresTheDateAndWeekdayImagesAgainOnlyWhenTheyChange) {
    TimeDisplay clock(true);
    EXPECT_FLOAT_EQ(clock.positionX(), -1.69f);
    // No update has run yet: constructing the clock must already have stored both images.
    const PlistValue stored = storedDateTexts();
    ASSERT_NE(stored.find("Weekday"), nullptr);
    ASSERT_NE(stored.find("Date"), nullptr);
    const auto wednesday = TextImageCache::loadImage(2, "Weekday");
    ASSERT_TRUE(wednesday.has_value());

    clock.update();  // the same second
    EXPECT_EQ(storedDateTexts(), stored);

    WallClock::advance(1.0);  // midnight
    clock.update();
    const PlistValue afterMidnight = storedDateTexts();
    ASSERT_NE(afterMidnight.find("Weekday"), nullptr);
    EXPECT_NE(afterMidnight.find("Weekday")->asString(), stored.find("Weekday")->asString());
    EXPECT_NE(afterMidnight.find("Date")->asString(), stored.find("Date")->asString());
    const auto thursday = TextImageCache::loadImage(2, "Weekday");
    ASSERT_TRUE(thursday.has_value());
    // The pixels are compared as well as the index, so a new index entry that still leads to the
    // old picture would fail here.
    EXPECT_NE(thursday->rgba, wednesday->rgba);
    EXPECT_EQ(clock.model().reading().weekday, "Thursday");

    // Now 00:00:01 on Thursday: the second has changed but the date has not, so the index must
    // stay as it was.
    WallClock::advance(1.0);
    clock.update();
    EXPECT_EQ(storedDateTexts(), afterMidnight);
}

TEST_F(TimeDisplayTest, DrawsWithDepthTestingOnAgainAfterwards) {
    TimeDisplay clock(false);
    TimeDisplay::setProjectionMatrix(glm::mat4(1.0f));
    GLState::applyFrameBaseline();
    clock.display();
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    // GL keeps an error until it is asked for, so this also catches one raised during the set-up.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    PlistDict state;
    clock.writeState(state);
    EXPECT_EQ(state["weekday"], PlistValue("Wednesday"));
    // 23:59:59 on a twelve-hour dial: 23 - 12 = 11, with the morning flag false.
    EXPECT_EQ(state["hours"], PlistValue(11));
    EXPECT_EQ(state["isAMnotPM"], PlistValue(false));
}

}  // namespace
}  // namespace lumora
