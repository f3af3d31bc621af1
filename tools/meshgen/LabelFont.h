#pragma once
// Small text labels for the gallery, rendered with FreeType into an RGBA image.
#include <string>

#include "base/Png.h"
#include "fonts/FreeTypeFace.h"

namespace meshgen {

class LabelFont {
public:
    LabelFont(const std::string& path, int pixelHeight);
    // Draws text with its baseline at (x, y), blending in the given grey level.
    void draw(lumora::Image& image, int x, int y, const std::string& text, uint8_t grey) const;

private:
    lumora::FreeTypeFace font_;
};

}  // namespace meshgen
