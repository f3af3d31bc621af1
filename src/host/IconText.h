#pragma once
// Draws a short text (or one icon-font glyph) onto an icon picture with FreeType, anti-aliased
// and centred on its ink, blending over what is there.
#include <string>

#include "host/IconBackground.h"

namespace lumora {

class IconText {
public:
    // False (and nothing drawn) when the font cannot be loaded or lacks one of the characters.
    static bool draw(Image& image, const std::string& fontPath, const std::u32string& text,
                     int pixelSize, float centreX, float centreY, IconColour colour,
                     float opacity = 1.0f);
};

}  // namespace lumora
