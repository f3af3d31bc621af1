#pragma once
// Building blocks shared by the small tables: slabs over rectangles, frames, glyph solids.
#include "Extrude.h"
#include "Mesh.h"
#include "Outline.h"

namespace meshgen {

struct Rect {
    float x0, y0, x1, y1;
};

Contour rectContour(Rect r, float radius, int cornerSegments = 4);
// A slab over the rectangle (exact extents), z from zBack to zFront, bevelled front.
Mesh rectSlab(Rect r, float radius, float zBack, float zFront, float bevel, Rgb front, Rgb side);
// A rectangular frame: the outer rectangle minus the inner one.
Mesh rectFrame(Rect outer, Rect inner, float radius, float zBack, float zFront, float bevel,
               Rgb color);
// A Font Awesome glyph fitted to `size`, centred at `centre`, z from zBack to zFront.
Mesh glyphAt(const GlyphFont& font, unsigned codePoint, float size, Vec2 centre, float zBack,
             float zFront, Rgb front, Rgb side);
Mesh flatPolygon(const std::vector<Vec2>& points, float zBack, float zFront, float bevel, Rgb front,
                 Rgb side);
// Texture coordinates spanning the rectangle, (0, 0) at its upper left.
void mapUV(Mesh& mesh, Rect r);

}  // namespace meshgen
