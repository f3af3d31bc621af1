// The icon body (frame, textured face, close badge), the organizer's app tile and the dock
// chooser's check box.
#include <cmath>

#include "Extrude.h"
#include "Shapes2D.h"
#include "SmallTables.h"

namespace meshgen {

namespace {
constexpr Rgb kWhite{1, 1, 1};
constexpr Rgb kBlack{0.05f, 0.05f, 0.05f};
constexpr float kIconBodyCentreY = 0.15f;

Mesh tickMark(float scale, float zBack, float zFront, Rgb color) {
    std::vector<Vec2> points{{-0.95f, 0.05f}, {-0.6f, 0.4f}, {-0.25f, 0.05f},
                             {0.75f, 1.05f},  {1.1f, 0.7f},  {-0.25f, -0.65f}};
    for (auto& p : points) p = {p.x * scale, p.y * scale};
    return flatPolygon(points, zBack, zFront, 0.1f * (zFront - zBack), color, color);
}
}  // namespace

std::vector<Mesh> buildIconTable() {
    // Frame: a rounded bezel, front at z 0.02 with its outline at +-0.121, closed behind.
    const Rect outer{-0.121f, -0.121f, 0.121f, 0.121f};
    const Rect inner{-0.104f, -0.104f, 0.104f, 0.104f};
    Mesh frame = rectFrame(outer, inner, 0.036f, -0.02f, 0.02f, 0.006f, kWhite);
    frame.append(flatCap({rectContour(outer, 0.036f, 6)}, -0.02f, false, kWhite));
    frame.append(flatCap({rectContour(inner, 0.02f, 6)}, -0.012f, true, {0.7f, 0.7f, 0.7f}));

    // Face: the picture, slightly below the bezel's front.
    const Rect faceRect{-0.106f, -0.106f, 0.106f, 0.106f};
    Mesh face = flatCap({rectContour(faceRect, 0.022f, 4)}, 0.012f, true, kWhite);
    mapUV(face, faceRect);

    // Close badge at the upper-left corner: a dark disc with a white rim and a white cross.
    const Vec2 c{-0.096f, 0.096f};
    const float r = 0.0536f;
    Mesh badge;
    ExtrudeStyle rim;
    rim.depth = 0.012f;
    rim.bevel = 0.003f;
    badge.append(extrude({transformed({circleContour(r, 32)}, 1, c)}, rim));
    badge.translate({0, 0, 0.027f});
    Mesh disc = flatCap({transformed({circleContour(r * 0.8f, 32)}, 1, c)}, 0.0335f, true, kBlack);
    badge.append(disc);
    const float arm = r * 0.45f, w = r * 0.11f;
    for (float angle : {0.785398f, -0.785398f}) {
        Outline bar{polygonContour({{-arm, -w}, {arm, -w}, {arm, w}, {-arm, w}})};
        badge.append(flatCap(transformed(bar, 1, c, angle), 0.034f, true, kWhite));
    }
    // The body's centre stands 0.15 above the item's origin, the point that stays put while the
    // item scales, so the name label (hung at 0.15) lies on the picture's upper part.
    for (Mesh* part : {&frame, &face, &badge}) part->translate({0, kIconBodyCentreY, 0});
    return {frame, face, badge};
}

std::vector<Mesh> buildAppsMenuTable() {
    const Rect tile{-0.5f, -0.5f, 0.5f, 0.5f};
    Mesh m = flatCap({rectContour(tile, 0.11f, 4)}, 0, true, kWhite);
    mapUV(m, tile);
    return {m};
}

std::vector<Mesh> buildDockMenuTable() {
    const Rect outer{-2.5f, -2.5f, 2.5f, 2.5f}, inner{-2.0f, -2.0f, 2.0f, 2.0f};
    Mesh tick = tickMark(2.4f, 0, 0.8f, {0.1f, 0.45f, 1.0f});
    tick.translate({0.2f, 0.2f, 0});
    Mesh box = rectFrame(outer, inner, 0.6f, -0.5f, 0, 0.15f, {0.12f, 0.12f, 0.15f});
    Mesh touched = rectFrame(outer, inner, 0.6f, -0.5f, 0, 0.15f, {0.6f, 0.25f, 0.85f});
    return {tick, box, touched};
}

}  // namespace meshgen
