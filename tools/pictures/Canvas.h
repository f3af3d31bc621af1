#pragma once
// A small anti-aliased painter for the generated pictures: shapes are signed distance
// functions in pixels (negative inside), painted "over" in straight alpha.
#include <functional>
#include <string>
#include <vector>

#include "base/Png.h"

namespace lumora::pictures {

class Font;

struct Rgba {
    float r, g, b, a = 1;
};

using Shape = std::function<float(float x, float y)>;
using Paint = std::function<Rgba(float x, float y)>;

Shape circle(float cx, float cy, float radius);
Shape roundedBox(float cx, float cy, float halfWidth, float halfHeight, float cornerRadius);
// A thick line with round ends.
Shape capsule(float ax, float ay, float bx, float by, float radius);
Shape ring(float cx, float cy, float radius, float halfThickness);
// The part of a ring between two angles (radians, y downwards), with round ends.
Shape arc(float cx, float cy, float radius, float halfThickness, float from, float to);
// A closed polygon of (x, y) corners.
Shape polygon(std::vector<std::pair<float, float>> corners);
Shape unite(Shape a, Shape b);
Shape subtract(Shape a, Shape b);
Shape intersect(Shape a, Shape b);

Paint solid(Rgba color);
// Linear blend from `from` at (x0, y0) to `to` at (x1, y1).
Paint linear(float x0, float y0, Rgba from, float x1, float y1, Rgba to);

class Canvas {
public:
    Canvas(int width, int height);

    void fill(const Shape& shape, const Paint& paint);
    void fill(const Shape& shape, Rgba color) { fill(shape, solid(color)); }
    // A soft shadow: the shape widened into a blur of `softness` pixels, offset, in `color`.
    void shadow(const Shape& shape, float dx, float dy, float softness, Rgba color);
    // Text centred on `centreX` with its baseline at `baseline`, `size` pixels high.
    void text(const Font& font, const std::string& text, float centreX, float baseline, float size,
              Rgba color);

    int width() const { return width_; }
    int height() const { return height_; }
    Image finished() const;

private:
    void blend(int x, int y, Rgba color, float coverage);

    int width_;
    int height_;
    std::vector<Rgba> pixels_;  // straight alpha
};

}  // namespace lumora::pictures
