#pragma once
// One line of text rasterised with FreeType into an RGBA image (the colour with the glyph
// coverage as alpha), for the platform's own chrome such as the front-app card.
#include <cstdint>
#include <string>
#include <vector>

#include "base/Png.h"

namespace lumora {

// Empty image when the font cannot be loaded or the text is empty.
Image rasterizeTextLine(const std::string& fontPath, const std::string& text, int pixelSize,
                        const uint8_t rgb[3]);

}  // namespace lumora
