/*
 * Builds an icon in layers on one image: a gradient background from a lighter and a darker mix of
 * the app's colour, a white sheen, a faint black glyph and the white glyph. Each layer blends over
 * the ones before it, so their order matters.
 */
#include "AppIconPainter.h"

#include <cmath>

#include "host/IconText.h"

namespace {

using lumora::IconColour;

// An amount of 0 keeps rgb and 1 gives the target; values between keep each channel within a byte.
// For example 0x7D (125) mixed 0.22 towards 255 is 97.5 + 56.1, which rounds to 154.
IconColour mixed(uint32_t rgb, IconColour towards, float amount) {
    auto channel = [&](int shift, uint8_t target) {
        float value = ((rgb >> shift) & 0xFF) * (1 - amount) + target * amount;
        return static_cast<uint8_t>(std::lround(value));
    };
    return {channel(16, towards.r), channel(8, towards.g), channel(0, towards.b)};
}

// A faint white sheen over the upper part, fading out towards the middle.
void addSheen(lumora::Image& image) {
    for (int y = 0; y < image.height / 2; ++y) {
        // At a height of 120 the strength is 0.10 in row 0 and 0.05 in row 30. Alpha is left
        // alone.
        float strength = 0.10f * (1 - static_cast<float>(y) / (image.height / 2));
        for (int x = 0; x < image.width; ++x) {
            uint8_t* p = image.pixel(x, y);
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<uint8_t>(std::lround(p[c] + (255 - p[c]) * strength));
        }
    }
}

}  // namespace

std::optional<lumora::Image> AppIconPainter::paint(const AppIconStyle& style) const {
    const IconColour white{255, 255, 255}, black{0, 0, 0};
    lumora::Image icon = lumora::IconBackground::paint(kSize, mixed(style.colour, white, 0.22f),
                                                       mixed(style.colour, black, 0.25f));
    addSheen(icon);
    const std::u32string glyph(1, style.glyph);
    // Multiplying before dividing matters in integers: 120 * 52 / 100 gives 62.
    const int glyphSize = kSize * 52 / 100;
    const float centre = kSize / 2.0f;
    // The shadow goes first so that the white glyph covers it except where the 2.5 pixel offset
    // lets it show.
    if (!lumora::IconText::draw(icon, fontPath_, glyph, glyphSize, centre, centre + 2.5f, black,
                                0.28f) ||
        !lumora::IconText::draw(icon, fontPath_, glyph, glyphSize, centre, centre, white))
        return std::nullopt;
    return icon;
}
