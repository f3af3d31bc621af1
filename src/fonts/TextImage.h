#pragma once
// Text rasterised from the font face into white pixels whose alpha is the glyph coverage,
// 120 rows high with the baseline between rows 99 and 100, 1 pixel = 1 font pixel.
#include <string>

#include "base/Png.h"
#include "fonts/FontFace.h"

namespace lumora {

class TextImage {
public:
    static constexpr int kHeight = 120;
    static constexpr int kBaselineRow = 100;

    // The image of a whole text: N columns by the width rule (ink to ink); an empty text gives
    // an empty image. Glyphs that fail to load are skipped.
    static Image fromText(const std::string& text);
    // One letter without its bearing: the bitmap's width by 120 rows.
    static Image fromLetter(const GlyphBitmap& glyph);
    // "??????" with the placeholder's own rule: no bearings, whole-pixel advances.
    static Image questionMarks();
};

}  // namespace lumora
