/*
 * Draws text into an image by loading its glyphs, adding up the width they need and stamping each
 * one at a moving pen. Colour is white throughout and only alpha carries the shape. The three
 * entry points share the canvas and the stamping, and differ in how they treat bearings and
 * advances.
 */
#include "fonts/TextImage.h"

#include <algorithm>
#include <vector>

#include "fonts/Utf8.h"

namespace lumora {
namespace {

// The result may be shorter than the text, so the first and last glyphs used for the width are the
// first and last that loaded.
std::vector<GlyphBitmap> loadGlyphs(const std::u32string& text) {
    std::vector<GlyphBitmap> glyphs;
    for (char32_t c : text) {
        if (std::optional<GlyphBitmap> glyph = FontFace::loadGlyph(c)) glyphs.push_back(*glyph);
    }
    return glyphs;
}

// Copies the glyph's coverage with its top-left bitmap pixel at image column x and the row
// that puts its top bearing on the baseline; whatever falls outside the image is dropped.
void stamp(Image& image, const GlyphBitmap& glyph, int x) {
    // A glyph with top 52 starts at row 48, so its 52nd row is row 99, the last above the
    // baseline.
    int y = TextImage::kBaselineRow - glyph.top;
    for (int row = 0; row < glyph.rows; ++row) {
        if (y + row < 0 || y + row >= image.height) continue;
        for (int column = 0; column < glyph.width; ++column) {
            if (x + column < 0 || x + column >= image.width) continue;
            uint8_t* pixel = image.pixel(x + column, y + row);
            // Taking the larger value keeps a neighbour's ink where two bitmaps overlap; plain
            // copying would erase it with empty pixels.
            pixel[3] = std::max(pixel[3], glyph.at(column, row));
        }
    }
}

// A width of zero or less gives a 0 x 0 image, as for a text that is a single space with an empty
// bitmap.
Image whiteImage(int width) {
    Image image(std::max(width, 0), width > 0 ? TextImage::kHeight : 0);
    for (size_t i = 0; i < image.rgba.size(); i += 4) std::fill_n(&image.rgba[i], 3, 255);
    return image;
}

}  // namespace

Image TextImage::fromText(const std::string& text) {
    std::vector<GlyphBitmap> glyphs = loadGlyphs(utf8::decode(text));
    if (glyphs.empty()) return {};
    // With first left 4 and advance 50, and last left 2 and width 30, the width is -4 + 30 + 2 +
    // 50 = 78. The pen below starts at -4, so the last glyph covers columns 48 to 77 and ends at
    // the image's edge.
    int width = -glyphs.front().left + glyphs.back().width + glyphs.back().left;
    for (size_t i = 0; i + 1 < glyphs.size(); ++i) width += glyphs[i].wholeAdvance();
    Image image = whiteImage(width);
    int pen = -glyphs.front().left;
    for (const GlyphBitmap& glyph : glyphs) {
        stamp(image, glyph, pen + glyph.left);
        pen += glyph.wholeAdvance();
    }
    return image;
}

Image TextImage::fromLetter(const GlyphBitmap& glyph) {
    Image image = whiteImage(glyph.width);
    stamp(image, glyph, 0);
    return image;
}

Image TextImage::questionMarks() {
    constexpr int kMarks = 6;
    std::optional<GlyphBitmap> mark = FontFace::loadGlyph(U'?');
    if (!mark) return {};
    // Five advances and one bitmap width: with advance 44 and width 40 that is 260 columns, the
    // last mark starting at 220.
    Image image = whiteImage((kMarks - 1) * mark->wholeAdvance() + mark->width);
    for (int i = 0; i < kMarks; ++i) stamp(image, *mark, i * mark->wholeAdvance());
    return image;
}

}  // namespace lumora
