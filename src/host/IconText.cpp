/*
 * Draws a line of text centred on a point of an image by its visible ink rather than by font
 * metrics. The same glyph walk runs twice: the first pass only measures the ink box, the second
 * blends the glyphs at the origin found from it. A failure is therefore known before any pixel
 * changes.
 */
#include "host/IconText.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "fonts/FreeTypeFace.h"

namespace lumora {

namespace {

// Starts inside out, so the first glyph sets all four edges and a box that got no ink still has
// left greater than right.
struct InkBox {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
};

// Straight-alpha "source over destination" of one pixel.
void blend(uint8_t* pixel, IconColour colour, float alpha) {
    float destAlpha = pixel[3] / 255.0f;
    float outAlpha = alpha + destAlpha * (1 - alpha);
    // Both pixels are fully transparent; going on would divide by zero.
    if (outAlpha <= 0) return;
    const uint8_t source[3] = {colour.r, colour.g, colour.b};
    for (int c = 0; c < 3; ++c) {
        float value = (source[c] * alpha + pixel[c] * destAlpha * (1 - alpha)) / outAlpha;
        pixel[c] = static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f)));
    }
    pixel[3] = static_cast<uint8_t>(std::lround(outAlpha * 255));
}

// Renders each character in turn; visit(bitmap, left, top) gets pen-relative positions.
template <typename Visit>
bool renderText(FT_Face face, const std::u32string& text, Visit visit) {
    int pen = 0;
    for (char32_t c : text) {
        FT_UInt index = FT_Get_Char_Index(face, c);
        // Index 0 means the font lacks the character. The whole text is then refused rather than
        // drawn with a gap.
        if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL))
            return false;
        FT_GlyphSlot slot = face->glyph;
        // FreeType measures bitmap_top upwards from the baseline, while image rows count
        // downwards, hence the minus.
        visit(slot->bitmap, pen + slot->bitmap_left, -slot->bitmap_top);
        // The advance is in 1/64 pixel: 704 moves the pen by 11.
        pen += static_cast<int>(slot->advance.x >> 6);
    }
    return true;
}

// Blends one glyph's coverage into the image at (x0, y0), clipped to the image.
void blendBitmap(Image& image, const FT_Bitmap& bitmap, int x0, int y0, IconColour colour,
                 float opacity) {
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        const int y = y0 + static_cast<int>(row);
        if (y < 0 || y >= image.height) continue;
        for (unsigned column = 0; column < bitmap.width; ++column) {
            const int x = x0 + static_cast<int>(column);
            if (x < 0 || x >= image.width) continue;
            uint8_t level = bitmap.buffer[row * bitmap.pitch + column];
            if (level) blend(image.pixel(x, y), colour, opacity * level / 255.0f);
        }
    }
}

}  // namespace

bool IconText::draw(Image& image, const std::string& fontPath, const std::u32string& text,
                    int pixelSize, float centreX, float centreY, IconColour colour, float opacity) {
    FreeTypeFace font(fontPath);
    if (!font.ok() || FT_Set_Pixel_Sizes(font.get(), 0, pixelSize)) return false;

    InkBox ink;
    bool complete = renderText(font.get(), text, [&](const FT_Bitmap& bitmap, int left, int top) {
        // A space has no bitmap but still moves the pen, so it widens the text only between inked
        // glyphs.
        if (bitmap.width == 0 || bitmap.rows == 0) return;
        ink.left = std::min(ink.left, left);
        ink.top = std::min(ink.top, top);
        ink.right = std::max(ink.right, left + static_cast<int>(bitmap.width));
        ink.bottom = std::max(ink.bottom, top + static_cast<int>(bitmap.rows));
    });
    if (!complete || ink.left > ink.right) return false;

    // Ink from 1 to 21 has its middle at 11, so centring on 50 puts the origin at 39 and the ink
    // from 40 to 60.
    int originX = static_cast<int>(std::lround(centreX - (ink.left + ink.right) / 2.0f));
    int originY = static_cast<int>(std::lround(centreY - (ink.top + ink.bottom) / 2.0f));
    renderText(font.get(), text, [&](const FT_Bitmap& bitmap, int left, int top) {
        blendBitmap(image, bitmap, originX + left, originY + top, colour, opacity);
    });
    return true;
}

}  // namespace lumora
