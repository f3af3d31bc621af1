// The info bar pieces and the clock plate. Info bar pieces are placed by their own origins:
// the bar, button and settings symbol share one (the bar's left end, near the screen's
// lower-left corner), the battery stands upright on its origin, the symbols are centred.
#include <cmath>

#include "Shapes2D.h"
#include "SmallTables.h"

namespace meshgen {

namespace {

constexpr Rgb kBlack{0.05f, 0.05f, 0.05f};
constexpr Rgb kWhite{1, 1, 1};
constexpr float kPi = 3.14159265f;

Mesh symbol(const GlyphFont& font, unsigned cp, float size, Vec2 centre, Rgb color) {
    return glyphAt(font, cp, size, centre, -0.01f, 0.01f, color, color);
}

// An arc band of the Wi-Fi fan around `centre`, from radius r0 to r1, 90 degrees wide.
Contour arcBand(Vec2 centre, float r0, float r1) {
    Contour c;
    const int n = 12;
    for (int i = 0; i <= n; ++i) {
        float a = kPi / 4 + kPi / 2 * i / n;
        c.push_back({centre.x + r1 * std::cos(a), centre.y + r1 * std::sin(a)});
    }
    for (int i = n; i >= 0; --i) {
        float a = kPi / 4 + kPi / 2 * i / n;
        c.push_back({centre.x + r0 * std::cos(a), centre.y + r0 * std::sin(a)});
    }
    return reversed(c);
}

Mesh wifi(int bars) {
    const Vec2 centre{0.025f, -0.06f};
    const Rgb faint{0.72f, 0.72f, 0.75f};
    ExtrudeStyle style;
    style.depth = 0.02f;
    style.bevel = 0.004f;
    style.front = style.side = kBlack;
    Mesh m = extrude({transformed({circleContour(0.022f, 16)}, 1, centre)}, style);
    for (int k = 0; k < 3; ++k) {
        style.front = style.side = k < bars ? kBlack : faint;
        float r0 = 0.065f + 0.055f * k;
        m.append(extrude({arcBand(centre, r0, r0 + 0.03f)}, style));
    }
    return m;
}

Mesh battery(bool shell) {
    if (!shell)
        return rectSlab({-0.1f, 0, 0.1f, 0.26f}, 0.015f, -0.01f, 0.01f, 0.004f, kWhite, kWhite);
    Mesh m = rectFrame({-0.13f, -0.03f, 0.13f, 0.29f}, {-0.11f, -0.01f, 0.11f, 0.27f}, 0.035f,
                       -0.015f, 0.015f, 0.004f, kWhite);
    m.append(
        rectSlab({-0.05f, 0.29f, 0.05f, 0.325f}, 0.01f, -0.015f, 0.015f, 0.004f, kWhite, kWhite));
    return m;
}

}  // namespace

std::vector<Mesh> buildInfoBarTable(const GlyphFont& font) {
    const Rgb pale{1.0f, 0.93f, 0.95f};
    Mesh body = rectSlab({-0.2f, -0.32f, 1.02f, 0.1f}, 0.06f, -0.03f, 0.03f, 0.015f, pale,
                         {0.85f, 0.75f, 0.8f});
    Mesh level = rectSlab({0, -0.03f, 0.538f, 0.03f}, 0, -0.005f, 0.005f, 0.002f,
                          {0.55f, 0.55f, 0.58f}, {0.55f, 0.55f, 0.58f});
    Mesh outline = rectFrame({-0.012f, -0.045f, 0.55f, 0.045f}, {0, -0.03f, 0.538f, 0.03f}, 0.01f,
                             -0.01f, 0.01f, 0.003f, kBlack);
    Mesh bolt = symbol(font, 0xf0e7, 0.19f, {-0.168f, -0.195f}, {1.0f, 0.88f, 0.1f});
    Mesh glass =
        glyphAt(font, 0xf002, 0.27f, {0.31f, 0.2f}, -0.02f, 0.02f, kWhite, {0.55f, 0.55f, 0.6f});
    Mesh button = rectSlab({0.98f, -0.32f, 1.45f, 0.1f}, 0.09f, -0.03f, 0.03f, 0.015f,
                           {0.85f, 0.76f, 1.0f}, {0.65f, 0.55f, 0.85f});
    return {body,
            symbol(font, 0xf072, 0.2f, {0.025f, 0.055f}, kBlack),  // airplane
            level,
            outline,
            battery(true),
            bolt,
            battery(false),
            symbol(font, 0xf185, 0.1f, {0, 0}, kBlack),           // brightness
            symbol(font, 0xf013, 0.22f, {1.22f, -0.1f}, kBlack),  // settings
            glass,
            button,
            symbol(font, 0xf028, 0.1f, {0, 0}, kBlack),  // volume
            wifi(0),
            wifi(1),
            wifi(2),
            wifi(3)};
}

std::vector<Mesh> buildTimeDisplayTable() {
    // Light enough for the clock's black digits to read on it (the plate is drawn without
    // depth testing, so its far face, in the side colour, is what shows).
    Mesh plate = rectSlab({-1.65f, -0.112f, 0.12f, 0.891f}, 0.14f, -0.06f, 0, 0.03f,
                          {0.74f, 0.58f, 0.98f}, {0.66f, 0.5f, 0.9f});
    return {plate};
}

}  // namespace meshgen
