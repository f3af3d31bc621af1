/*
 * Paints pictures from shapes and paints, which are closures over copied parameters and so outlive
 * the calls that made them. A Canvas starts fully clear; fill and shadow evaluate a shape at pixel
 * centres and turn its distance into coverage, text takes coverage from the font, and all three
 * pass it to blend. Later calls cover earlier ones, so a shadow has to be painted before the shape
 * that casts it. Colours stay in floats until finished rounds them to bytes.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

#include "Font.h"

namespace lumora::pictures {

Shape circle(float cx, float cy, float radius) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - radius; };
}

Shape roundedBox(float cx, float cy, float halfWidth, float halfHeight, float cornerRadius) {
    return [=](float x, float y) {
        // The offset from a box shrunk by the corner radius, which is then added back as distance.
        // With half sizes 10 and radius 4, the point (10, 0) gives qx = 4, qy = -6 and 4 - 4 = 0,
        // exactly on the edge.
        const float qx = std::abs(x - cx) - halfWidth + cornerRadius;
        const float qy = std::abs(y - cy) - halfHeight + cornerRadius;
        const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        return outside + std::min(std::max(qx, qy), 0.0f) - cornerRadius;
    };
}

Shape capsule(float ax, float ay, float bx, float by, float radius) {
    return [=](float x, float y) {
        const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
        const float lengthSquared = dx * dx + dy * dy;
        // The nearest point on the segment; clamping t makes the round ends, and a segment of no
        // length becomes a circle.
        const float t =
            lengthSquared > 0 ? std::clamp((px * dx + py * dy) / lengthSquared, 0.0f, 1.0f) : 0;
        return std::hypot(px - t * dx, py - t * dy) - radius;
    };
}

Shape ring(float cx, float cy, float radius, float halfThickness) {
    return [=](float x, float y) {
        return std::abs(std::hypot(x - cx, y - cy) - radius) - halfThickness;
    };
}

Shape arc(float cx, float cy, float radius, float halfThickness, float from, float to) {
    const float ax = cx + radius * std::cos(from), ay = cy + radius * std::sin(from);
    const float bx = cx + radius * std::cos(to), by = cy + radius * std::sin(to);
    return [=](float x, float y) {
        // atan2 gives -pi to pi, and whole turns are added until the angle reaches from: with from
        // = 3 and to = 4, the angle -3 becomes 3.28 and counts as inside. This needs from >= -pi
        // and to >= from.
        float angle = std::atan2(y - cy, x - cx);
        while (angle < from) angle += 6.2831853f;
        if (angle <= to) return std::abs(std::hypot(x - cx, y - cy) - radius) - halfThickness;
        // Beyond the angles the nearer end point counts, which rounds the ends.
        return std::min(std::hypot(x - ax, y - ay), std::hypot(x - bx, y - by)) - halfThickness;
    };
}

Shape polygon(std::vector<std::pair<float, float>> corners) {
    return [corners](float x, float y) {
        float best = 1e30f;
        bool inside = false;
        // j starts at the last corner, so the closing edge is included. With no corners the loop
        // is skipped and the huge distance paints nothing.
        for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            const auto [xi, yi] = corners[i];
            const auto [xj, yj] = corners[j];
            const float ex = xj - xi, ey = yj - yi, wx = x - xi, wy = y - yi;
            const float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
            best = std::min(best, std::hypot(wx - ex * t, wy - ey * t));
            // Even-odd test along a ray to +x, so the corners may run either way round. The
            // comparison of y comes first because it rules out horizontal edges, where the
            // division would be by zero.
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
        }
        return inside ? -best : best;
    };
}

Shape unite(Shape a, Shape b) {
    return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Shape subtract(Shape a, Shape b) {
    // Negating b swaps its inside and outside, leaving the part of a that b does not cover.
    return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

Shape intersect(Shape a, Shape b) {
    return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

Paint solid(Rgba color) {
    return [=](float, float) { return color; };
}

Paint linear(float x0, float y0, Rgba from, float x1, float y1, Rgba to) {
    return [=](float x, float y) {
        const float dx = x1 - x0, dy = y1 - y0;
        // Position along the line, clamped so that the end colours continue beyond both points.
        // The points must differ, as their squared distance is the divisor.
        const float t =
            std::clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
        return Rgba{from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                    from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
    };
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, {0, 0, 0, 0}) {}

// x and y must lie inside the canvas; no check is made here.
void Canvas::blend(int x, int y, Rgba color, float coverage) {
    const float a = color.a * std::clamp(coverage, 0.0f, 1.0f);
    // Also keeps outA above zero for the division below.
    if (a <= 0) return;
    Rgba& d = pixels_[static_cast<size_t>(y) * width_ + x];
    const float outA = a + d.a * (1 - a);
    // Weighting by alpha keeps the black of clear pixels out: white at a = 0.5 on a clear pixel
    // gives 1 * 0.5 / 0.5 = 1, still pure white at alpha 0.5.
    auto mix = [&](float s, float t) { return (s * a + t * d.a * (1 - a)) / outA; };
    d = {mix(color.r, d.r), mix(color.g, d.g), mix(color.b, d.b), outA};
}

void Canvas::fill(const Shape& shape, const Paint& paint) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            // A centre on the edge gets 0.5, one half a pixel inside gets 1, and one half a pixel
            // outside gets 0.
            const float coverage = 0.5f - shape(px, py);  // one pixel of anti-aliasing
            if (coverage > 0) blend(x, y, paint(px, py), coverage);
        }
    }
}

void Canvas::shadow(const Shape& shape, float dx, float dy, float softness, Rgba color) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // Moving the sample back by the offset moves the shadow forward by it.
            const float d = shape(x + 0.5f - dx, y + 0.5f - dy);
            // The blur lies half inside and half outside the edge: with softness 10, coverage
            // falls from 1 at d = -5 to 0 at d = 5. softness must be above zero.
            const float t = std::clamp(0.5f - d / softness, 0.0f, 1.0f);
            if (t > 0) blend(x, y, color, t * t * (3 - 2 * t));
        }
    }
}

void Canvas::text(const Font& font, const std::string& text, float centreX, float baseline,
                  float size, Rgba color) {
    const float left = centreX - font.width(text, size) / 2;
    font.render(text, size, [&](int gx, int gy, float coverage) {
        const int x = static_cast<int>(std::lround(left)) + gx;
        const int y = static_cast<int>(std::lround(baseline)) + gy;
        // Glyphs may reach past the border, and blend would then write outside the pixels.
        if (x >= 0 && y >= 0 && x < width_ && y < height_) blend(x, y, color, coverage);
    });
}

Image Canvas::finished() const {
    Image image(width_, height_);
    auto byte = [](float v) {
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Rgba& p = pixels_[static_cast<size_t>(y) * width_ + x];
            uint8_t* out = image.pixel(x, y);
            // Alpha is stored first because the colour bytes depend on its rounded value.
            out[3] = byte(p.a);
            // Fully clear pixels carry no colour, so that filtering does not pick any up.
            out[0] = out[3] ? byte(p.r) : 0;
            out[1] = out[3] ? byte(p.g) : 0;
            out[2] = out[3] ? byte(p.b) : 0;
        }
    }
    return image;
}

}  // namespace lumora::pictures
