// Dock shortcut models: 0 package manager (1, 2 its lid flaps), 3 e-mail, 4 social network,
// 5 music, 6 phone, 7 browser, 8 settings, 9 microblog. About 0.3 across, facing +z.
#include "Shapes2D.h"
#include "SmallTables.h"
#include "Solids.h"

namespace meshgen {

namespace {

constexpr Rgb kCardboard{0.78f, 0.56f, 0.32f};
constexpr Rgb kCardboardDark{0.6f, 0.4f, 0.2f};
constexpr Rgb kWhite{0.97f, 0.97f, 0.97f};

Mesh tinted(Mesh m, Rgb front, Rgb side) {
    for (auto& v : m.vertices) v.color = v.normal.z > 0.5f ? front : side;
    return m;
}

Mesh parcel() {
    Mesh body = box({0.12f, 0.08f, 0.08f}, kCardboard);
    for (auto& v : body.vertices)
        if (v.normal.y > 0.5f) v.color = kCardboardDark;  // the open top shows the inside
    body.translate({0, -0.04f, 0});
    return body;
}

// One lid flap hinged on the box's top edge at z = side * 0.08, swung open outward.
Mesh flap(float side) {
    Mesh f = box({0.12f, 0.005f, 0.04f}, kCardboard);
    f.translate({0, 0, side * 0.04f});
    f.rotateX(side * 1.0f);
    f.translate({0, 0.04f, side * 0.08f});
    return f;
}

Mesh onPlate(const GlyphFont& font, unsigned cp, Rgb plate, Rgb glyph, float size) {
    Mesh m = rectSlab({-0.13f, -0.13f, 0.13f, 0.13f}, 0.045f, -0.03f, 0.02f, 0.01f, plate,
                      {plate.r * 0.7f, plate.g * 0.7f, plate.b * 0.7f});
    m.append(glyphAt(font, cp, size, {0, 0}, 0.015f, 0.045f, glyph, glyph));
    return m;
}

}  // namespace

std::vector<Mesh> buildDockTable(const GlyphFont& font) {
    std::vector<Mesh> dock;
    dock.push_back(parcel());
    dock.push_back(flap(1));
    dock.push_back(flap(-1));
    dock.push_back(tinted(glyphAt(font, 0xf0e0, 0.27f, {0, 0}, -0.04f, 0.04f, kWhite, kWhite),
                          kWhite, {0.55f, 0.7f, 0.95f}));                        // envelope
    dock.push_back(onPlate(font, 0xf0c0, {0.25f, 0.38f, 0.7f}, kWhite, 0.19f));  // people
    dock.push_back(glyphAt(font, 0xf001, 0.26f, {0, 0}, -0.035f, 0.035f, {1.0f, 0.3f, 0.45f},
                           {0.7f, 0.15f, 0.3f}));                                // note
    dock.push_back(onPlate(font, 0xf095, {0.3f, 0.78f, 0.35f}, kWhite, 0.18f));  // handset
    dock.push_back(glyphAt(font, 0xf14e, 0.27f, {0, 0}, -0.035f, 0.035f, {0.25f, 0.6f, 1.0f},
                           {0.1f, 0.3f, 0.7f}));  // compass
    dock.push_back(glyphAt(font, 0xf013, 0.27f, {0, 0}, -0.04f, 0.04f, {0.72f, 0.74f, 0.78f},
                           {0.45f, 0.47f, 0.52f}));  // cog
    dock.push_back(glyphAt(font, 0xf075, 0.27f, {0, 0}, -0.035f, 0.035f, {0.4f, 0.75f, 1.0f},
                           {0.2f, 0.5f, 0.8f}));  // speech bubble
    return dock;
}

}  // namespace meshgen
