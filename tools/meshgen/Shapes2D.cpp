/*
 * Builds solids from flat outlines: rectangles, frames, glyphs and free polygons. Each builder
 * prepares counter-clockwise regions, with holes reversed, and hands them to slab, which extrudes
 * them between two z planes.
 */
#include "Shapes2D.h"

#include <algorithm>
#include <stdexcept>

namespace meshgen {

namespace {
Mesh slab(const Outline& outline, float zBack, float zFront, float bevel, Rgb front, Rgb side) {
    ExtrudeStyle style;
    style.depth = zFront - zBack;
    style.bevel = bevel;
    style.front = front;
    style.side = side;
    Mesh m = extrude(outline, style);
    // Moves the solid, taken as centred on z = 0, to the middle of its planes: 0 to 0.06 shifts it
    // by 0.03.
    m.translate({0, 0, (zFront + zBack) / 2});
    return m;
}
}  // namespace

Contour rectContour(Rect r, float radius, int cornerSegments) {
    float hw = (r.x1 - r.x0) / 2, hh = (r.y1 - r.y0) / 2;
    // A corner cannot exceed half the shorter side: a 0.5 x 0.2 rectangle allows at most 0.1.
    radius = std::min({radius, hw, hh});
    Contour c = radius > 0 ? roundedRectContour(hw, hh, radius, cornerSegments)
                           : polygonContour({{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}});
    for (auto& p : c) p = {p.x + (r.x0 + r.x1) / 2, p.y + (r.y0 + r.y1) / 2};
    return c;
}

Mesh rectSlab(Rect r, float radius, float zBack, float zFront, float bevel, Rgb front, Rgb side) {
    return slab({rectContour(r, radius)}, zBack, zFront, bevel, front, side);
}

Mesh rectFrame(Rect outer, Rect inner, float radius, float zBack, float zFront, float bevel,
               Rgb color) {
    // Reducing the radius by the left border's width keeps an even border equally wide around the
    // corners: 0.05 with a border of 0.02 leaves 0.03.
    float innerRadius = std::max(0.0f, radius - (inner.x0 - outer.x0));
    return slab({rectContour(outer, radius), reversed(rectContour(inner, innerRadius))}, zBack,
                zFront, bevel, color, color);
}

Mesh glyphAt(const GlyphFont& font, unsigned cp, float size, Vec2 centre, float zBack, float zFront,
             Rgb front, Rgb side) {
    Outline outline = font.glyph(cp);
    if (outline.empty()) throw std::runtime_error("missing glyph " + std::to_string(cp));
    // This flat mesh only serves to measure the glyph.
    Mesh probe = flatCap(outline, 0, true, {});
    Vec3 low, high;
    probe.bounds(low, high);
    float s = size / std::max(high.x - low.x, high.y - low.y);
    // The box's midpoint is multiplied by s because the offset applies after scaling.
    outline = transformed(
        outline, s, {centre.x - (low.x + high.x) / 2 * s, centre.y - (low.y + high.y) / 2 * s});
    // For size 0.28 and thickness 0.06 this is min(0.0224, 0.024) = 0.0224; thinner slabs are held
    // by the second limit.
    float bevel = std::min(0.08f * size, 0.4f * (zFront - zBack));
    return slab(outline, zBack, zFront, bevel, front, side);
}

Mesh flatPolygon(const std::vector<Vec2>& points, float zBack, float zFront, float bevel, Rgb front,
                 Rgb side) {
    return slab({polygonContour(points)}, zBack, zFront, bevel, front, side);
}

// The v axis runs down from the top edge, and points outside r fall outside 0 to 1. The rectangle
// must have width and height.
void mapUV(Mesh& mesh, Rect r) {
    for (auto& v : mesh.vertices)
        v.uv = {(v.position.x - r.x0) / (r.x1 - r.x0), (r.y1 - v.position.y) / (r.y1 - r.y0)};
}

}  // namespace meshgen
