#pragma once
// The rounded square of an app icon: a vertical gradient with anti-aliased corners and a
// transparent outside. Shared by the host's generated icons and the demo icon tool.
#include <cstdint>

#include "base/Png.h"

namespace lumora {

struct IconColour {
    uint8_t r = 0, g = 0, b = 0;
};

class IconBackground {
public:
    // A size x size picture, top colour at the top edge, bottom colour at the bottom edge;
    // the corner radius is the usual 22% of the size.
    static Image paint(int size, IconColour top, IconColour bottom);
    // Coverage (0..1) of pixel (x, y) by the rounded square of the given size.
    static float coverage(int size, int x, int y);
};

}  // namespace lumora
