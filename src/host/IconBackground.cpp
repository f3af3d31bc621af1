/*
 * Paints an icon's background square: paint blends the two colours row by row and takes each
 * pixel's alpha from coverage, which measures the distance to the rounded edge.
 */
#include "host/IconBackground.h"

#include <algorithm>
#include <cmath>

namespace lumora {

namespace {

uint8_t mix(uint8_t a, uint8_t b, float t) {
    return static_cast<uint8_t>(std::lround(a + (b - a) * t));
}

}  // namespace

// With size 100 the radius is 22. Pixel (0, 50) lies 0.5 inside the edge and gets 1; corner pixel
// (0, 0) lies about 8.4 outside and gets 0.
float IconBackground::coverage(int size, int x, int y) {
    // Signed distance from the pixel centre to the rounded square's edge, in pixels.
    float half = size * 0.5f;
    float radius = size * 0.22f;
    float px = std::fabs(x + 0.5f - half) - (half - radius);
    float py = std::fabs(y + 0.5f - half) - (half - radius);
    float outside = std::hypot(std::max(px, 0.0f), std::max(py, 0.0f));
    float inside = std::min(std::max(px, py), 0.0f);
    float distance = outside + inside - radius;
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

Image IconBackground::paint(int size, IconColour top, IconColour bottom) {
    Image image(size, size);
    for (int y = 0; y < size; ++y) {
        // A one-pixel picture takes the top colour, which avoids dividing by zero.
        float t = size > 1 ? static_cast<float>(y) / (size - 1) : 0.0f;
        for (int x = 0; x < size; ++x) {
            uint8_t* p = image.pixel(x, y);
            p[0] = mix(top.r, bottom.r, t);
            p[1] = mix(top.g, bottom.g, t);
            p[2] = mix(top.b, bottom.b, t);
            p[3] = static_cast<uint8_t>(std::lround(255 * coverage(size, x, y)));
        }
    }
    return image;
}

}  // namespace lumora
