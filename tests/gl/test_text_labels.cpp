/*
 * Checks the kinds of text label: those drawn from the glyph sheet, those that load a cached
 * picture, static ones, and dynamic ones that grow and shrink letter by letter. SceneStartup
 * prepares the static state of TextLabel, using one program and a glyph sheet file in the test's
 * data directory. Most tests compare measured widths and log lines; the last one draws the labels
 * into one image and counts dark pixels around the first line.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "base/FileUtil.h"
#include "fonts/FontFace.h"
#include "fonts/GlyphSheet.h"
#include "fonts/TextImage.h"
#include "fonts/TextImageCache.h"
#include "platform/GLContext.h"
#include "platform/GLStateScope.h"
#include "platform/SceneFramebuffer.h"
#include "render/ProgramInfo.h"
#include "render/ScenePrograms.h"
#include "render/ShaderLoader.h"
#include "scene/SceneStartup.h"
#include "support/TextFixture.h"
#include "text/TextLabel.h"
#include "text/TextLabelState.h"

namespace lumora {
namespace {

class TextLabelGL : public testing::TextFixture {
protected:
    // The program and the sheet path go into the startup context before load(), which reads them.
    // They stay there after unload(), so a test can unload and load again without setting them
    // anew.
    void SetUp() override {
        TextFixture::SetUp();
        context_ = HeadlessContext::create();
        ASSERT_NE(context_, nullptr);
        programs_ = std::make_unique<ScenePrograms>(createScenePrograms());
        ASSERT_TRUE(loadShadersWithProgramInfo(programs_->textLabel));
        startup_.context().programs = programs_.get();
        startup_.context().glyphSheetPath = joinPath(dataDirectory_, "FreeSansGlyphSheet.ktx");
        startup_.load({StartupStep::Programs, StartupStep::Text, StartupStep::GlyphSheet});
        ASSERT_NE(TextLabel::glyphSheetTexture(), 0u);
    }
    // Unloading comes first because the startup context only points at the programs, and the
    // context is released last because deleting textures and programs needs it.
    void TearDown() override {
        startup_.unload();
        deleteScenePrograms(*programs_);
        context_.reset();
        TextFixture::TearDown();
    }

    std::unique_ptr<HeadlessContext> context_;
    std::unique_ptr<ScenePrograms> programs_;
    SceneStartup startup_;
};

TEST_F(TextLabelGL, ADamagedGlyphSheetIsMadeAgainAtStart) {
    const std::string path = startup_.context().glyphSheetPath;
    // The whole file is kept to compare with later: the sheet made again must match it byte for
    // byte, not merely load.
    std::optional<std::string> whole = readFile(path);
    ASSERT_TRUE(whole);
    ASSERT_TRUE(writeFileAtomically(path, whole->substr(0, whole->size() / 2)));
    startup_.unload();
    startup_.load({StartupStep::Programs, StartupStep::Text, StartupStep::GlyphSheet});
    EXPECT_NE(TextLabel::glyphSheetTexture(), 0u);
    EXPECT_EQ(readFile(path), whole);
    EXPECT_TRUE(logged("Lumora: The glyph sheet " + path + " is damaged; it is made again"));
}

TEST_F(TextLabelGL, DynamicLabelMeasuresByTheFaceLetterByLetter) {
    auto label = TextLabel::initDynamicWithText("AW");
    EXPECT_EQ(label->text(), "AW");
    // At size 1000 a length is the plain sum of the glyph widths, which is why the length left
    // after removing W equals the width FontFace gives for A.
    EXPECT_FLOAT_EQ(label->dynamicTextLength(), TextLabel::textLength("AW", 1000));
    ASSERT_EQ(label->lettersTextures().size(), 2u);
    EXPECT_NE(label->lettersTextures()[1], 0u);
    label->removeDynamicLetter();
    EXPECT_FLOAT_EQ(label->dynamicTextLength(), FontFace::loadGlyph(U'A')->width);
    EXPECT_EQ(label->lettersWidths().size(), 1u);
    label->removeDynamicLetter();
    EXPECT_EQ(label->dynamicTextLength(), 0);
    EXPECT_TRUE(label->lettersTextures().empty());
    // Removing a letter from an empty label must change nothing, so a caller need not check the
    // length first.
    label->removeDynamicLetter();
    EXPECT_EQ(label->text(), "");
    EXPECT_EQ(label->dynamicTextLength(), 0);
}

TEST_F(TextLabelGL, CachedLabelLoadsItsImageOrShowsThePlaceholder) {
    auto missing = TextLabel::initWithData("com.example.none", TextImageCache::Apps);
    EXPECT_NE(missing->texture(), 0u);
    // Picture pixels become scene units at 0.001 each, so the placeholder is as wide as its own
    // picture, whatever name was asked for.
    EXPECT_FLOAT_EQ(missing->width(), TextImage::questionMarks().width * 0.001f);
    EXPECT_FLOAT_EQ(missing->height(), 0.12f);

    TextLabel::storeText("Weather", TextImageCache::Nodes, "Weather", false);
    auto cached = TextLabel::initWithData("Weather", TextImageCache::Nodes);
    EXPECT_FLOAT_EQ(cached->width(), TextLabel::textLength("Weather", 1.0f));
    EXPECT_FLOAT_EQ(cached->height(), 0.12f);

    auto fixed = TextLabel::initStaticWithText("Weather");
    EXPECT_FLOAT_EQ(fixed->width(), cached->width());
    EXPECT_NE(fixed->texture(), 0u);
}

TEST_F(TextLabelGL, BadCachedImageIsLoggedAndShowsThePlaceholder) {
    TextLabel::storeText("Date", TextImageCache::Date, "Date", false);
    // The index is read by category and then by key, both "Date" here, and gives the file name
    // that imagePath turns into a path.
    std::string name = TextLabel::readUIImagePNGPlist().find("Date")->find("Date")->asString();
    std::string path = TextImageCache::imagePath(name);
    ASSERT_TRUE(writeFileAtomically(path, "not a png"));
    auto label = TextLabel::initWithData("Date", TextImageCache::Date);
    EXPECT_TRUE(logged("Lumora: Failed to load image " + path));
    EXPECT_FLOAT_EQ(label->width(), TextImage::questionMarks().width * 0.001f);
}

// Counts pixels darker than the background inside a window-space box (x0 <= x < x1, rows from
// the top).
int inkIn(const Image& image, int x0, int y0, int x1, int y1) {
    // Only red is tested. The background's 0.92 is stored as about 235 and counts as empty, while
    // both black text and the blue used here, with red at 0.1, count as ink. The box is cut to the
    // image, so it may reach past the edges.
    int count = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, image.height); ++y) {
        for (int x = std::max(x0, 0); x < std::min(x1, image.width); ++x) {
            count += image.pixel(x, y)[0] < 128 ? 1 : 0;
        }
    }
    return count;
}

TEST_F(TextLabelGL, ScreenshotOfEveryKindOfLabel) {
    constexpr int kWidth = 800, kHeight = 600;
    SceneFramebuffer framebuffer(kWidth, kHeight);
    ASSERT_TRUE(framebuffer.complete());
    framebuffer.bind();
    glClearColor(0.92f, 0.92f, 0.92f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const GLStateScope blending({.blend = true, .blendFunction = BlendFunction{}});
    glUseProgram(programs_->textLabel.program());
    // One scene unit is one pixel, origin bottom-left; labels draw at 0.001 units a pixel.
    glm::mat4 projection = glm::ortho(0.0f, float(kWidth), 0.0f, float(kHeight), -1.0f, 1.0f);
    // Label positions are therefore thousandths of the pixel position: the glyph-sheet label at
    // (0.4, 0.33) starts at pixel (400, 330) from the bottom left, which is row 270 from the top.
    glm::mat4 labelSpace = glm::scale(projection, glm::vec3(1000, 1000, 1));
    const glm::vec4 black(0, 0, 0, 1), blue(0.1f, 0.2f, 0.7f, 1);

    float width =
        TextLabel::displayFlatText("AW flat 1000", 20, 520, 0, 1000, black, 0, 0, projection);
    TextLabel::displayFlatText("Centred at 400, size 600", 400, 450, 600, blue, 1, projection);
    TextLabel::displayFlatText("Small text at size 300: 0123456789 !?@#", 20, 400, 300, black, 0,
                               projection);

    auto sheetLabel = TextLabel::initWithText("Glyph-sheet label");
    // The caller binds the shared vertex array for displayWithMVPMatrix; no other label drawn here
    // asks for that.
    glBindVertexArrayOES(TextLabel::vertexArray());
    sheetLabel->displayWithMVPMatrix(glm::translate(labelSpace, glm::vec3(0.4f, 0.33f, 0)) *
                                     glm::scale(glm::mat4(1), glm::vec3(0.5f, 0.5f, 1)));
    auto staticLabel = TextLabel::initStaticWithText("Static jpg Qy");
    staticLabel->displayStaticTextWithMVPMatrix(
        glm::translate(labelSpace, glm::vec3(0.02f, 0.25f, 0)), black, 0, 0);
    TextLabel::storeText("Cached Calendar", TextImageCache::Apps, "com.example.calendar", true);
    auto cached = TextLabel::initWithData("com.example.calendar", TextImageCache::Apps);
    cached->displayPNGTextWithMVPMatrix(
        glm::scale(glm::translate(labelSpace, glm::vec3(0.55f, 0.17f, 0)),
                   glm::vec3(0.6f, 0.6f, 1)),
        blue, 0, 1);
    auto placeholder = TextLabel::initWithData("com.example.missing", TextImageCache::Apps);
    placeholder->displayPNGTextWithMVPMatrix(
        glm::scale(glm::translate(labelSpace, glm::vec3(0.02f, 0.04f, 0)),
                   glm::vec3(0.6f, 0.6f, 1)),
        black, 0, 0);
    // Ends as "Typing W": a space and an x are added, the x is removed and a W takes its place, so
    // the picture shows whether letters after a removal land in the right spot.
    auto typed = TextLabel::initDynamicWithText("Typing");
    typed->addDynamicLetter(" ");
    typed->addDynamicLetter("x");
    typed->removeDynamicLetter();
    typed->addDynamicLetter("W");
    typed->displayDynamicTextWithMVPMatrix(
        glm::scale(glm::translate(labelSpace, glm::vec3(0.6f, 0.04f, 0)), glm::vec3(0.6f, 0.6f, 1)),
        blue, 0, 1);
    glFinish();

    Image shot = framebuffer.readTopDown();
    ASSERT_TRUE(writePng("text_labels.png", shot));

    // "AW flat 1000" (no descenders): ink from x = 20, from the tops of A and W at y = 573 down
    // to the baseline at y = 520, i.e. window rows 27 to 79.
    EXPECT_FLOAT_EQ(width, GlyphSheet::textWidth("AW flat 1000", GlyphSheet::TrailingSpace::Advance,
                                                 TextLabel::classState().glyphCells));
    // The cast drops the fraction of the width, so the box to the right of the text starts 2
    // pixels further on to leave room for it and for soft glyph edges.
    int right = 20 + static_cast<int>(width);
    EXPECT_GT(inkIn(shot, 20, 27, right, 80), 1000);
    EXPECT_EQ(inkIn(shot, 0, 0, kWidth, 25), 0) << "ink above the tallest glyph";
    EXPECT_EQ(inkIn(shot, 0, 20, 18, 90), 0) << "ink left of the first glyph";
    EXPECT_EQ(inkIn(shot, right + 2, 20, kWidth, 90), 0) << "ink right of the last glyph";
    // The baseline y = 520 is the edge above row 80; two rows are left for soft edges. The box
    // ends at row 95, well above the next text, whose baseline is at row 150.
    EXPECT_EQ(inkIn(shot, 20, 82, right, 95), 0) << "ink below the baseline";
    EXPECT_GT(inkIn(shot, 20, 27, 71, 80), 0) << "the A";
}

}  // namespace
}  // namespace lumora
