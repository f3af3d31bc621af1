/*
 * Draws one line of text in two passes over the same code points: the first adds up advances to
 * size the image, the second renders each glyph and raises the alpha under it. Every pixel gets
 * the same colour, so alpha alone carries the letter shapes. Both passes use one face, whose pixel
 * size must be set before either.
 */
#include "fonts/TextRaster.h"

#include <algorithm>

#include "base/Log.h"
#include "fonts/FreeTypeFace.h"
#include "fonts/Utf8.h"

namespace lumora {
namespace {

// Raises the alpha of the image under the glyph's coverage, its origin at (originX, baseline).
void blendGlyphCoverage(Image& image, const FT_GlyphSlot glyph, int originX, int baseline) {
    const FT_Bitmap& bitmap = glyph->bitmap;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        // Rows count downwards while bitmap_top counts up from the baseline: baseline 12 and
        // bitmap_top 9 put row 0 at y 3.
        const int y = baseline - glyph->bitmap_top + static_cast<int>(row);
        if (y < 0 || y >= image.height) continue;
        for (unsigned column = 0; column < bitmap.width; ++column) {
            const int x = originX + glyph->bitmap_left + static_cast<int>(column);
            if (x < 0 || x >= image.width) continue;
            uint8_t coverage = bitmap.buffer[row * bitmap.pitch + column];
            uint8_t* pixel = image.pixel(x, y);
            // Glyph boxes can overlap; taking the larger value keeps an empty corner of the later
            // glyph from erasing ink of the earlier one.
            pixel[3] = std::max(pixel[3], coverage);
        }
    }
}

}  // namespace

Image rasterizeTextLine(const std::string& fontPath, const std::string& text, int pixelSize,
                        const uint8_t rgb[3]) {
    const std::u32string codes = utf8::decode(text);
    if (codes.empty()) return {};
    FreeTypeFace font(fontPath);
    if (!font.ok()) {
        if (font.failure() == FreeTypeFace::Failure::kFont) {
            log("Failed to load font %s", fontPath.c_str());
        }
        return {};
    }
    FT_Face face = font.get();
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    const int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
    // FreeType metrics are in 1/64 pixel and the descender is normally negative: 768 and -192 give
    // 960 >> 6 = 15, plus 2 spare rows.
    const int height =
        static_cast<int>((face->size->metrics.ascender - face->size->metrics.descender) >> 6) + 2;
    int width = 0;
    for (char32_t code : codes) {
        // A character that fails to load adds no width here and is skipped without moving the pen
        // below, so the two passes agree.
        if (FT_Load_Char(face, code, FT_LOAD_DEFAULT) == 0) width += face->glyph->advance.x >> 6;
    }
    Image image(std::max(width, 1) + 2, height);
    for (int i = 0; i < image.width * image.height; ++i) {
        std::copy(rgb, rgb + 3, &image.rgba[static_cast<size_t>(i) * 4]);
    }
    int penX = 1;
    for (char32_t code : codes) {
        if (FT_Load_Char(face, code, FT_LOAD_RENDER) != 0) continue;
        blendGlyphCoverage(image, face->glyph, penX, ascender);
        penX += static_cast<int>(face->glyph->advance.x >> 6);
    }
    return image;
}

}  // namespace lumora
