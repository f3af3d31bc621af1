/*
 * Draws a line of text into an image one FreeType glyph at a time, moving the pen along the
 * baseline by the glyph's advance. Without a loaded face nothing is drawn.
 */
#include "LabelFont.h"

#include <algorithm>

namespace meshgen {

LabelFont::LabelFont(const std::string& path, int pixelHeight) : font_(path) {
    if (font_.ok()) FT_Set_Pixel_Sizes(font_.get(), 0, static_cast<FT_UInt>(pixelHeight));
}

void LabelFont::draw(lumora::Image& image, int x, int y, const std::string& text,
                     uint8_t grey) const {
    FT_Face face = font_.get();
    if (!face) return;
    for (char ch : text) {
        // The cast keeps bytes above 127 from turning negative. A character that fails to load is
        // skipped without moving the pen.
        if (FT_Load_Char(face, static_cast<unsigned char>(ch), FT_LOAD_RENDER) != 0) continue;
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            for (unsigned col = 0; col < bitmap.width; ++col) {
                int px = x + face->glyph->bitmap_left + static_cast<int>(col);
                // bitmap_top counts upwards from the baseline, while image rows count downwards.
                int py = y - face->glyph->bitmap_top + static_cast<int>(row);
                if (px < 0 || py < 0 || px >= image.width || py >= image.height) continue;
                float a = bitmap.buffer[row * bitmap.pitch + col] / 255.0f;
                uint8_t* p = image.pixel(px, py);
                for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(p[c] * (1 - a) + grey * a);
                p[3] = std::max<uint8_t>(p[3], static_cast<uint8_t>(255 * a));
            }
        }
        // The advance is in 1/64 pixel, so the shift keeps whole pixels.
        x += static_cast<int>(face->glyph->advance.x >> 6);
    }
}

}  // namespace meshgen
