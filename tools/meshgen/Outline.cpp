/*
 * Turns font glyphs and simple figures into closed polygons that carry no repeated end point. For
 * a glyph, FreeType walks the outline and calls the four callbacks, which share one Flattener and
 * append straight segments to its newest contour. The result is then thinned, filtered and put in
 * the winding order used here. The other functions build or adjust contours by plain geometry and
 * keep no state.
 */
#include "Outline.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>

namespace meshgen {

namespace {

constexpr float kPi = 3.14159265f;

struct Flattener {
    Outline outline;
    Vec2 last;
    // FreeType gives coordinates in 26.6 fixed point, so 64 units make one pixel.
    static Vec2 point(const FT_Vector* v) {
        return {static_cast<float>(v->x) / 64.0f, static_cast<float>(v->y) / 64.0f};
    }
    void lineTo(Vec2 p) {
        if (!outline.empty()) outline.back().push_back(p);
        last = p;
    }
    // Enough segments that a curve of this length stays smooth at node size.
    static int segmentsFor(float length) {
        // The length is in pixels at the size set in the GlyphFont constructor: 450 gives 5
        // segments, while anything under 270 gives 2 and anything from 900 up gives 10.
        return std::clamp(static_cast<int>(length / 90.0f), 2, 10);
    }
};

// Starts a new contour before adding the point, because lineTo appends to the last one. The
// callbacks return 0 since any other value makes FreeType stop the walk.
int moveTo(const FT_Vector* to, void* user) {
    auto* f = static_cast<Flattener*>(user);
    f->outline.emplace_back();
    f->lineTo(Flattener::point(to));
    return 0;
}
int lineTo(const FT_Vector* to, void* user) {
    static_cast<Flattener*>(user)->lineTo(Flattener::point(to));
    return 0;
}
int conicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    auto* f = static_cast<Flattener*>(user);
    // The start point is copied because each lineTo call in the loop overwrites last.
    Vec2 p0 = f->last, p1 = Flattener::point(control), p2 = Flattener::point(to);
    float length = std::hypot(p1.x - p0.x, p1.y - p0.y) + std::hypot(p2.x - p1.x, p2.y - p1.y);
    int n = Flattener::segmentsFor(length);
    // Starts at 1 since p0 is already in the contour; the final step has t = 1 and lands exactly
    // on p2.
    for (int i = 1; i <= n; ++i) {
        float t = static_cast<float>(i) / n, u = 1 - t;
        f->lineTo({u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x,
                   u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y});
    }
    return 0;
}
int cubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    auto* f = static_cast<Flattener*>(user);
    Vec2 p0 = f->last, p1 = Flattener::point(c1), p2 = Flattener::point(c2),
         p3 = Flattener::point(to);
    // The control polygon is never shorter than the curve, so this estimate errs towards more
    // segments.
    float length = std::hypot(p1.x - p0.x, p1.y - p0.y) + std::hypot(p2.x - p1.x, p2.y - p1.y) +
                   std::hypot(p3.x - p2.x, p3.y - p2.y);
    int n = Flattener::segmentsFor(length);
    for (int i = 1; i <= n; ++i) {
        float t = static_cast<float>(i) / n, u = 1 - t;
        float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        f->lineTo(
            {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y});
    }
    return 0;
}

// Drops the closing duplicate and points that sit on top of their predecessor.
Contour cleaned(const Contour& in, float eps) {
    Contour out;
    for (Vec2 p : in) {
        // Compares with the last point kept, not the last one read, so a run of tiny steps cannot
        // add up to a lost stretch of outline.
        if (!out.empty() && std::hypot(p.x - out.back().x, p.y - out.back().y) < eps) continue;
        out.push_back(p);
    }
    while (out.size() > 2 &&
           std::hypot(out.front().x - out.back().x, out.front().y - out.back().y) < eps)
        out.pop_back();
    return out;
}

}  // namespace

GlyphFont::GlyphFont(const std::string& path) : font_(path) {
    // At 72 dpi a point is a pixel, so the em is 1792 pixels high; the cleaning distance in
    // glyph() and the segment length are tuned to this scale.
    if (font_.ok()) FT_Set_Char_Size(font_.get(), 0, 1792 * 64, 72, 72);
}

Outline GlyphFont::glyph(unsigned codePoint) const {
    FT_Face face = font_.get();
    if (!face || FT_Load_Char(face, codePoint, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0)
        return {};
    FT_Outline* outline = &face->glyph->outline;
    bool trueTypeOrientation = FT_Outline_Get_Orientation(outline) == FT_ORIENTATION_TRUETYPE;
    // Zeroed so that shift and delta stay 0 and the callbacks receive unaltered coordinates.
    FT_Outline_Funcs funcs{};
    funcs.move_to = moveTo;
    funcs.line_to = lineTo;
    funcs.conic_to = conicTo;
    funcs.cubic_to = cubicTo;
    Flattener flattener;
    FT_Outline_Decompose(outline, &funcs, &flattener);
    Outline result;
    for (const auto& raw : flattener.outline) {
        Contour c = cleaned(raw, 0.5f);
        // Fewer than three points enclose no area.
        if (c.size() < 3) continue;
        // TrueType fills clockwise; filled regions run counter-clockwise here.
        result.push_back(trueTypeOrientation ? reversed(c) : c);
    }
    return result;
}

Contour circleContour(float radius, int segments, bool counterClockwise) {
    Contour c;
    for (int i = 0; i < segments; ++i) {
        float a = 2 * kPi * i / segments;
        c.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return counterClockwise ? c : reversed(c);
}

// Walks counter-clockwise from the bottom right corner, each arc covering 90 degrees;
// cornerSegments must be at least 1. When r equals hh, the first arc ends at (hw, 0) where the
// second begins, and cleaned() merges the two points.
Contour roundedRectContour(float hw, float hh, float r, int cornerSegments) {
    Contour c;
    const Vec2 centres[4] = {
        {hw - r, -hh + r}, {hw - r, hh - r}, {-hw + r, hh - r}, {-hw + r, -hh + r}};
    for (int k = 0; k < 4; ++k) {
        for (int i = 0; i <= cornerSegments; ++i) {
            float a = -kPi / 2 + k * kPi / 2 + (kPi / 2) * i / cornerSegments;
            c.push_back({centres[k].x + r * std::cos(a), centres[k].y + r * std::sin(a)});
        }
    }
    return cleaned(c, 1e-6f);
}

Contour polygonContour(const std::vector<Vec2>& points) {
    Contour c(points.begin(), points.end());
    return signedArea(c) < 0 ? reversed(c) : c;
}

Contour reversed(Contour contour) {
    std::reverse(contour.begin(), contour.end());
    return contour;
}

// Shoelace sum, positive for counter-clockwise contours. The modulo joins the last point to the
// first: the unit square from (0, 0) gives (0 + 1 + 1 + 0) / 2 = 1.
float signedArea(const Contour& c) {
    float area = 0;
    for (size_t i = 0; i < c.size(); ++i) {
        const Vec2& a = c[i];
        const Vec2& b = c[(i + 1) % c.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area / 2;
}

// The offset is added after scaling, so callers give it in the scaled units. Positive angles turn
// counter-clockwise, and a positive scale keeps each contour's winding.
Outline transformed(Outline outline, float scale, Vec2 offset, float radians) {
    float cs = std::cos(radians), sn = std::sin(radians);
    for (auto& contour : outline)
        for (auto& p : contour)
            p = {scale * (cs * p.x - sn * p.y) + offset.x,
                 scale * (sn * p.x + cs * p.y) + offset.y};
    return outline;
}

}  // namespace meshgen
