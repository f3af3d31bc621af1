#pragma once
// Hit tests of the front ring and dock slots: a slot's touch square, placed like the torus and
// projected with the camera, compared with the touch in scene points.
#include <array>
#include <glm/glm.hpp>
#include <optional>

namespace lumora {

using TouchQuad = std::array<glm::vec3, 4>;

// Row geometry of a ring slot: radius and height.
struct RingRow {
    float radius;
    float height;
};

// The row of a ring slot (upper or lower, single or double row, at the root or not).
RingRow ringRowFor(bool doubleRow, bool atRoot, bool upper);

// The vertical square tangent to the ring at angle a: 0.1 to either side along the tangent,
// from height - 0.15 to height + 0.05.
TouchQuad ringTouchSquare(double angle, RingRow row);
// How far a resting ring item's drawing reaches, in its own frame (x along the ring's tangent,
// y up from the slot's height): its body and its name label.
struct DrawnExtent {
    float halfWidth;
    float bottom;
    float top;
};

// The body (picture or shape) with a label of `labelWidth` x `labelHeight` scene units.
DrawnExtent ringItemDrawnExtent(bool isNode, float labelWidth, float labelHeight);
// The vertical quad tangent to the ring at angle a that covers that extent.
TouchQuad ringDrawnQuad(double angle, RingRow row, const DrawnExtent& extent);
// The extent as a quad in the item's own frame (to be placed with the item's model matrix).
TouchQuad itemDrawnQuad(const DrawnExtent& extent);

// The dock slot's quad: radius 0.45, 0.16 to either side, bottom 0.20 on the side of the
// smaller angle and 0.19 on the side of the larger, top 0.51, all raised by dockHeight.
TouchQuad dockTouchQuad(double angle, float dockHeight);

// A rectangle in scene points; its edges belong to it.
struct SceneRect {
    float left, right, top, bottom;
    bool contains(float x, float y) const {
        return left <= x && x <= right && top <= y && y <= bottom;
    }
};

// The bounds of the quad's corners after placing them with `model` and projecting with
// `projection`; a projected corner (px, py) in clip space is the scene point
// ((1 - py)/2 x viewHeight, (1 - px)/2 x viewWidth). None when a corner projects with w = 0.
std::optional<SceneRect> projectedBounds(const TouchQuad& quad, const glm::mat4& model,
                                         const glm::mat4& projection, float viewWidth,
                                         float viewHeight);

// Whether scene point (x, y) lies within those bounds.
bool quadContainsScenePoint(const TouchQuad& quad, const glm::mat4& model,
                            const glm::mat4& projection, float viewWidth, float viewHeight, float x,
                            float y);

}  // namespace lumora
