/*
 * Measures and draws text with one FreeType face, whose size each call sets again because the
 * calls share it. Both methods advance the pen alike and skip characters that fail to load, so a
 * width matches what is drawn. Without a face, the width is 0 and nothing is plotted.
 */
#include "Font.h"

namespace lumora::pictures {

float Font::width(const std::string& text, float size) const {
    FT_Face face = font_.get();
    if (!face) return 0;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
    float pen = 0;
    // Each byte is taken as one character code, so multi-byte UTF-8 characters are not combined.
    for (unsigned char c : text) {
        if (FT_Load_Char(face, c, FT_LOAD_DEFAULT) == 0) pen += face->glyph->advance.x / 64.0f;
    }
    return pen;
}

void Font::render(const std::string& text, float size,
                  const std::function<void(int x, int y, float coverage)>& plot) const {
    FT_Face face = font_.get();
    if (!face) return;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
    float pen = 0;
    for (unsigned char c : text) {
        if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot glyph = face->glyph;
        const FT_Bitmap& bitmap = glyph->bitmap;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            for (unsigned column = 0; column < bitmap.width; ++column) {
                const unsigned char value = bitmap.buffer[row * bitmap.pitch + column];
                if (value == 0) continue;
                // bitmap_top counts upwards from the baseline, hence the subtraction for y
                // downwards.
                plot(static_cast<int>(pen) + glyph->bitmap_left + static_cast<int>(column),
                     static_cast<int>(row) - glyph->bitmap_top, value / 255.0f);
            }
        }
        pen += glyph->advance.x / 64.0f;
    }
}

}  // namespace lumora::pictures
