/*
 * Tests how text is measured, laid out and drawn from a sheet of glyph bitmaps, whose cells lie 70
 * pixels apart, 14 to a row, starting at character 32. The layout tests use the built-in metrics
 * table, so their expected numbers can be worked out by hand. The copy and cell tests put
 * synthetic bitmaps into blank sheets and check clipping and the sizes read back. The
 * GlyphSheetFace tests compare sheet, quads and lengths with the bitmaps of a loaded font. Sizes
 * found in a sheet's alpha travel in GlyphCells, which layout and measuring share.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "fonts/FontFace.h"
#include "fonts/FreeSansGlyphInfo.h"
#include "fonts/GlyphSheet.h"
#include "fonts/TextImage.h"
#include "support/TextFixture.h"
#include "text/TextLabel.h"

namespace lumora {
namespace {

// In "AW" the W starts 51 pixels after the A (52 - 1) and is 68 wide, which makes 119. For "A "
// the trailing space adds its advance of 20 under Advance, giving 71, and nothing under Ink,
// giving 51.
TEST(GlyphSheetLayout, WidthRuleFromTheGlyphTable) {
    const struct {
        const char* text;
        GlyphSheet::TrailingSpace rule;
        float width;
    } cases[] = {
        {"AW", GlyphSheet::TrailingSpace::Advance, 52 - 1 + 68 + 0},
        {"A ", GlyphSheet::TrailingSpace::Advance, 52 - 1 + 20},
        {"A ", GlyphSheet::TrailingSpace::Ink, 52 - 1 + 0 + 0},
        {" A", GlyphSheet::TrailingSpace::Advance, 20 - 0 + 50 + 1},
        {"A", GlyphSheet::TrailingSpace::Advance, -1 + 50 + 1},
        {"", GlyphSheet::TrailingSpace::Advance, 0},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(GlyphSheet::textWidth(c.text, c.rule, GlyphCells::fromTable()), c.width)
            << c.text;
}

// Of the values tried, only justification 1 centres the text: half of the 119 pixels of "AW" taken
// from x = 10 gives -49.5, and the W follows 51 further on at 1.5. The values 0, 2 and -1 leave
// the start at x = 10.
TEST(GlyphSheetLayout, PlacesGlyphsByJustification) {
    const struct {
        int justification;
        float aX, wX;
    } cases[] = {{0, 10, 61}, {2, 10, 61}, {-1, 10, 61}, {1, -49.5f, 1.5f}};
    for (const auto& c : cases) {
        auto quads =
            GlyphSheet::layout("AW", {10, 20, -0.5f}, 1.0f, c.justification,
                               GlyphSheet::TrailingSpace::Advance, GlyphCells::fromTable());
        ASSERT_EQ(quads.size(), 2u);
        EXPECT_FLOAT_EQ(quads[0].origin.x, c.aX) << c.justification;
        EXPECT_FLOAT_EQ(quads[1].origin.x, c.wX) << c.justification;
        // The anchor's 20 plus the glyph height of 53: a quad's origin lies on its upper edge, not
        // on the baseline.
        EXPECT_FLOAT_EQ(quads[0].origin.y, 73);
        EXPECT_FLOAT_EQ(quads[0].origin.z, -0.5f);
        EXPECT_EQ(quads[0].size, glm::vec2(50, 53));
        EXPECT_EQ(quads[1].size, glm::vec2(68, 53));
    }
}

TEST(GlyphSheetLayout, UnderscoreLiesBelowTheBaseline) {
    auto quads = GlyphSheet::layout("_", {0, 0, 0}, 1.0f, 0, GlyphSheet::TrailingSpace::Advance,
                                    GlyphCells::fromTable());
    ASSERT_EQ(quads.size(), 1u);
    // As origin.y is the upper edge, a value below 0 puts the whole quad under the baseline at y =
    // 0.
    EXPECT_LT(quads[0].origin.y, 0);
}

TEST(GlyphSheetLayout, TextureCellsOfTheSheet) {
    // 'A' is glyph 33, in column 33 % 14 = 5 and row 33 / 14 = 2, so its cell starts at pixel 350,
    // 140, which is then divided by the sheet's 1024 x 512. 'W' is glyph 55, column 13, row 3,
    // hence 910, 210.
    EXPECT_EQ(GlyphSheet::texOffset('A'), glm::vec2(0.341796875f, 0.2734375f));
    EXPECT_EQ(GlyphSheet::texOffset('W'), glm::vec2(0.888671875f, 0.41015625f));
    EXPECT_EQ(GlyphSheet::texScale('W', GlyphCells::fromTable()),
              glm::vec2(68.0f / 1024, 53.0f / 512));
}

// A table box larger than a cell would make the quad show pixels of the neighbouring glyph. The
// message prints the character code, which is the table index plus 32.
TEST(GlyphSheetLayout, EveryTableGlyphFitsItsCell) {
    for (int i = 0; i < kGlyphCount; ++i) {
        EXPECT_LE(freeSansGlyphInfo[i].width, GlyphSheet::kCellSize) << i + 32;
        EXPECT_LE(freeSansGlyphInfo[i].height, GlyphSheet::kCellSize) << i + 32;
    }
}

TEST(GlyphSheetLayout, EmptyFlatTextDrawsNothingAndMeasuresZero) {
    // No context is current: any GL call here would be a fault the sanitiser build reports.
    EXPECT_EQ(TextLabel::displayFlatText("", 1, 2, 3, 60, glm::vec4(1), 1, 1, glm::mat4(1)), 0);
}

TEST(GlyphSheetCopy, OversizedBitmapsStayInsideTheCellAndSheet) {
    std::vector<uint8_t> opaque(80 * 80, 255);
    Image sheet(GlyphSheet::kWidth, GlyphSheet::kHeight);
    GlyphSheet::copyGlyph(sheet, 95, 80, 80, opaque.data());  // last cell: x 770..839, y 420..489
    // The scan covers the whole sheet, so a pixel spilled into another cell or the margin fails
    // just like a gap inside the cell.
    for (int y = 0; y < sheet.height; ++y) {
        for (int x = 0; x < sheet.width; ++x) {
            bool inCell = x >= 770 && x < 840 && y >= 420 && y < 490;
            ASSERT_EQ(sheet.pixel(x, y)[3], inCell ? 255 : 0) << x << "," << y;
        }
    }
    Image small(75, 75);  // a sheet smaller than the cell grid: the copy is cut at its edge
    GlyphSheet::copyGlyph(small, 1, 80, 80, opaque.data());
    // Cell 1 starts at x = 70, so this sheet keeps its columns 70 to 74. Row 69 is the cell's
    // last, and row 70 must stay blank although both the sheet and the bitmap reach further down.
    EXPECT_EQ(small.pixel(74, 69)[0], 255);
    EXPECT_EQ(small.pixel(74, 70)[0], 0);
}

// GoogleTest does not allow TEST and TEST_F under one suite name, so the tests that need the
// fixture have a suite of their own.
class GlyphSheetFace : public testing::TextFixture {};

TEST_F(GlyphSheetFace, SheetIsTwoLevelCopyOfFullCoverage) {
    Image sheet = GlyphSheet::rasterise();
    for (size_t i = 0; i < sheet.rgba.size(); i += 4) {
        uint8_t v = sheet.rgba[i];
        ASSERT_TRUE(v == 0 || v == 255) << i;
        ASSERT_TRUE(sheet.rgba[i + 1] == v && sheet.rgba[i + 2] == v && sheet.rgba[i + 3] == v);
    }
    for (int y = 0; y < sheet.height; ++y) {
        for (int x = 0; x < sheet.width; ++x) {
            // The 14 x 7 cells cover 980 x 490 pixels; the strips to the right and below belong to
            // no glyph and must stay transparent.
            if (x < 980 && y < 490) continue;
            ASSERT_EQ(sheet.pixel(x, y)[3], 0) << x << "," << y;
        }
    }
    for (char c : {'A', 'g', '@', '~'}) {
        GlyphBitmap glyph = *FontFace::loadGlyph(static_cast<char32_t>(c));
        int index = c - 32;
        // Worked out here from the character code, independently of GlyphSheet's own arithmetic:
        // '~' has index 94, so column 10 and row 6, and its cell starts at 700, 420.
        int cellX = index % 14 * 70, cellY = index / 14 * 70;
        for (int row = 0; row < glyph.rows; ++row) {
            for (int column = 0; column < glyph.width; ++column) {
                // Partly covered edge pixels are dropped, not rounded: a coverage of 254 becomes
                // 0.
                uint8_t expected = glyph.at(column, row) == 255 ? 255 : 0;
                ASSERT_EQ(sheet.pixel(cellX + column, cellY + row)[3], expected) << c;
            }
        }
    }
    EXPECT_TRUE(logLines_.empty());
}

// Columns and rows of a glyph's fully covered pixels, from its bitmap's top-left.
glm::vec2 opaqueExtent(const GlyphBitmap& glyph) {
    glm::ivec2 extent(0);
    for (int row = 0; row < glyph.rows; ++row) {
        for (int column = 0; column < glyph.width; ++column) {
            // The maximum is taken per axis, so the two numbers may come from different pixels.
            // Adding 1 turns an index into a count, and a glyph without ink keeps 0 x 0.
            if (glyph.at(column, row) == 255) extent = glm::max(extent, {column + 1, row + 1});
        }
    }
    return glm::vec2(extent);
}

TEST_F(GlyphSheetFace, EveryGlyphsInkLiesInsideTheQuadThatShowsIt) {
    GlyphCells cells = GlyphCells::fromSheet(alphaOf(GlyphSheet::rasterise()));
    for (int code = 32; code <= 127; ++code) {
        std::string text(1, static_cast<char>(code));
        GlyphQuad quad =
            GlyphSheet::layout(text, {0, 0, 0}, 1.0f, 0, GlyphSheet::TrailingSpace::Ink, cells)[0];
        glm::vec2 ink = opaqueExtent(*FontFace::loadGlyph(static_cast<char32_t>(code)));
        // texScale is a fraction of the sheet, so this gives the pixels the quad samples. Fewer
        // than the ink would cut the glyph off, and a number other than quad.size would stretch it
        // at scale 1.
        glm::vec2 shown = quad.texScale * glm::vec2(GlyphSheet::kWidth, GlyphSheet::kHeight);
        EXPECT_GE(shown.x, ink.x) << text;
        EXPECT_GE(shown.y, ink.y) << text;
        EXPECT_EQ(quad.size, shown) << text << ": one sheet pixel per font pixel";
    }
}

TEST(GlyphSheetCells, GrowToTheSheetsInkAndTheWidthFollows) {
    Image sheet(GlyphSheet::kWidth, GlyphSheet::kHeight);
    std::vector<uint8_t> ink(60 * 61, 255);  // 'W' is 68 x 53 in the table
    GlyphSheet::copyGlyph(sheet, 'W' - 32, 60, 61, ink.data());
    GlyphCells cells = GlyphCells::fromSheet(alphaOf(sheet));
    // Width and height grow separately: 60 x 61 of ink against the table's 68 x 53 gives 68 x 61.
    EXPECT_EQ(cells.size('W'), glm::vec2(68, 61)) << "never smaller than the table's box";
    EXPECT_EQ(cells.size('A'), glm::vec2(50, 53)) << "an empty cell keeps the table's box";
    EXPECT_EQ(cells.size(200), cells.size('?'));

    // The furthest column and the lowest row may belong to different pixels.
    Image sparse(GlyphSheet::kWidth, GlyphSheet::kHeight);
    std::vector<uint8_t> corners(66 * 66, 0);
    corners[66 * 2 + 65] = 255;  // far right, near the top
    corners[66 * 65] = 255;      // bottom row, far left
    GlyphSheet::copyGlyph(sparse, 'A' - 32, 66, 66, corners.data());
    EXPECT_EQ(GlyphCells::fromSheet(alphaOf(sparse)).size('A'), glm::vec2(66, 66));

    // This ink fills the cell's 70 columns where the table says 50, so the widths below agree with
    // the quads only if both come from the cells.
    std::vector<uint8_t> wide(70 * 10, 255);
    GlyphSheet::copyGlyph(sheet, 'A' - 32, 70, 10, wide.data());
    cells = GlyphCells::fromSheet(alphaOf(sheet));
    EXPECT_EQ(cells.size('A'), glm::vec2(70, 53));
    // The measured width ends where the last quad ends.
    for (const char* text : {"WA", "AWA", "A"}) {
        auto quads =
            GlyphSheet::layout(text, {0, 0, 0}, 1.0f, 0, GlyphSheet::TrailingSpace::Advance, cells);
        float drawn = quads.back().origin.x + quads.back().size.x - quads.front().origin.x;
        EXPECT_FLOAT_EQ(GlyphSheet::textWidth(text, GlyphSheet::TrailingSpace::Advance, cells),
                        drawn)
            << text;
    }
}

TEST_F(GlyphSheetFace, TableAgreesWithTheInstalledFaceWithinTwoPixels) {
    // The shipped font may be a later release than the table's; placement uses the table,
    // so only small differences are tolerable. (127, DEL, is a box and differs more.)
    for (int code = 32; code < 127; ++code) {
        GlyphBitmap glyph = *FontFace::loadGlyph(static_cast<char32_t>(code));
        const GlyphInfo& info = freeSansGlyphInfo[code - 32];
        EXPECT_NEAR(glyph.width, info.width, 2) << code;
        EXPECT_NEAR(glyph.rows, info.height, 1) << code;
    }
}

TEST_F(GlyphSheetFace, TextLengthFollowsTheWidthRuleOfTheFace) {
    for (const char* text : {"AW", "Hello", "g_j", "W", "Weather"}) {
        // At size 1000 one unit of length is one font pixel, so the length equals the image's
        // column count, and half the size gives half the length.
        EXPECT_FLOAT_EQ(TextLabel::textLength(text, 1000), TextImage::fromText(text).width) << text;
        EXPECT_FLOAT_EQ(TextLabel::textLength(text, 500) * 2, TextLabel::textLength(text, 1000));
    }
    // A trailing space counts its advance in measuring, but adds no columns to an image.
    float space = FontFace::loadGlyph(U' ')->advance();
    EXPECT_FLOAT_EQ(TextLabel::textLength("AW ", 1000) - TextImage::fromText("AW ").width, space);
    EXPECT_EQ(TextLabel::textLength("", 1000), 0);
}

TEST_F(GlyphSheetFace, MissingFontIsLogged) {
    TextLabel::loadFont("NoSuchFont");
    EXPECT_TRUE(logged("Lumora: Error loading font."));
}

}  // namespace
}  // namespace lumora
