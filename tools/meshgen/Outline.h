#pragma once
// Closed 2-D outlines: glyphs of the icon font (through FreeType's outline decomposition)
// and simple figures. Filled regions run counter-clockwise, holes clockwise.
#include <string>
#include <vector>

#include "Mesh.h"
#include "fonts/FreeTypeFace.h"

namespace meshgen {

using Contour = std::vector<Vec2>;
using Outline = std::vector<Contour>;

class GlyphFont {
public:
    explicit GlyphFont(const std::string& path);
    bool ok() const { return font_.ok(); }
    const std::string& error() const { return font_.error(); }
    // The glyph of a code point, curves flattened; empty when the font has none.
    Outline glyph(unsigned codePoint) const;

private:
    lumora::FreeTypeFace font_;
};

Contour circleContour(float radius, int segments, bool counterClockwise = true);
Contour roundedRectContour(float halfWidth, float halfHeight, float radius, int cornerSegments);
Contour polygonContour(const std::vector<Vec2>& points);
Contour reversed(Contour contour);
float signedArea(const Contour& contour);
// Outline turned around the origin, scaled, then moved (applied to every point).
Outline transformed(Outline outline, float scale, Vec2 offset, float radians = 0);

}  // namespace meshgen
