/*
 * Turns slots and items into quads of four corners in scene units, then projects those quads to
 * rectangles in scene points that a touch can be compared with. The ring and dock quads are built
 * already in place from an angle, a radius and a height, while itemDrawnQuad() stays in the item's
 * own frame and relies on the model matrix for its place. Either kind goes through
 * projectedBounds(), on which quadContainsScenePoint() rests. Nothing is kept between calls.
 */
#include "layout/HitTest.h"

#include <algorithm>
#include <cmath>

#include "layout/RingPlacement.h"

namespace lumora {

RingRow ringRowFor(bool doubleRow, bool atRoot, bool upper) {
    // A single row ignores atRoot and upper. Double rows stand 0.25 apart in height, at the root
    // (-0.14 and -0.39) as well as below it (0.11 and -0.14); touch squares are 0.2 high, which
    // leaves a gap of 0.05 between the rows.
    if (!doubleRow) return {0.38f, -0.24f};
    if (atRoot) return upper ? RingRow{0.41f, -0.14f} : RingRow{0.55f, -0.39f};
    return upper ? RingRow{0.41f, 0.11f} : RingRow{0.41f, -0.14f};
}

namespace {

// The centre on the ring and the unit tangent towards larger angles.
void ringPoint(double angle, float radius, glm::vec2& centre, glm::vec2& tangent) {
    // The vec2 holds x and z: angle 0 lies at +x and a quarter turn at -z. The tangent is the
    // derivative of this point divided by the radius, so it has length 1 and offsets along it are
    // scene units.
    centre = {float(radius * std::cos(angle)), float(-radius * std::sin(angle))};
    tangent = {float(-std::sin(angle)), float(-std::cos(angle))};
}

glm::vec3 corner(glm::vec2 centre, glm::vec2 tangent, float along, float height) {
    return {centre.x + along * tangent.x, height, centre.y + along * tangent.y};
}

}  // namespace

TouchQuad ringTouchSquare(double angle, RingRow row) {
    glm::vec2 centre, tangent;
    ringPoint(angle, row.radius, centre, tangent);
    const float bottom = row.height - 0.15f;
    const float top = row.height + 0.05f;
    return {corner(centre, tangent, -0.1f, bottom), corner(centre, tangent, 0.1f, bottom),
            corner(centre, tangent, 0.1f, top), corner(centre, tangent, -0.1f, top)};
}

DrawnExtent ringItemDrawnExtent(bool isNode, float labelWidth, float labelHeight) {
    const RingPlacement::LabelHang hang = RingPlacement::labelHang(isNode);
    // The label's quad spans its height from 1/6 below the baseline to 5/6 above it.
    const float labelBottom = hang.height - hang.scale * labelHeight / 6;
    // A label 0.6 high at scale 1 reaches from 0.1 below the hang height to 0.5 above it. The
    // result covers body and label together, so a small label never shrinks it below the body.
    const float labelTop = hang.height + hang.scale * labelHeight * 5 / 6;
    return {std::max(RingPlacement::kBodyHalfWidth, hang.scale * labelWidth / 2),
            std::min(RingPlacement::kBodyBottom, labelBottom),
            std::max(RingPlacement::kBodyTop, labelTop)};
}

TouchQuad ringDrawnQuad(double angle, RingRow row, const DrawnExtent& extent) {
    glm::vec2 centre, tangent;
    ringPoint(angle, row.radius, centre, tangent);
    const float bottom = row.height + extent.bottom;
    const float top = row.height + extent.top;
    const float half = extent.halfWidth;
    return {corner(centre, tangent, -half, bottom), corner(centre, tangent, half, bottom),
            corner(centre, tangent, half, top), corner(centre, tangent, -half, top)};
}

TouchQuad itemDrawnQuad(const DrawnExtent& extent) {
    const float half = extent.halfWidth;
    return {glm::vec3(-half, extent.bottom, 0), glm::vec3(half, extent.bottom, 0),
            glm::vec3(half, extent.top, 0), glm::vec3(-half, extent.top, 0)};
}

TouchQuad dockTouchQuad(double angle, float dockHeight) {
    glm::vec2 centre, tangent;
    ringPoint(angle, 0.45f, centre, tangent);
    return {corner(centre, tangent, -0.16f, 0.20f + dockHeight),
            corner(centre, tangent, 0.16f, 0.19f + dockHeight),
            corner(centre, tangent, 0.16f, 0.51f + dockHeight),
            corner(centre, tangent, -0.16f, 0.51f + dockHeight)};
}

std::optional<SceneRect> projectedBounds(const TouchQuad& quad, const glm::mat4& model,
                                         const glm::mat4& projection, float viewWidth,
                                         float viewHeight) {
    // The bounds start inside out, so the first corner sets all four edges.
    SceneRect bounds{INFINITY, -INFINITY, INFINITY, -INFINITY};
    for (const glm::vec3& point : quad) {
        const glm::vec4 clip = projection * model * glm::vec4(point, 1.0f);
        if (clip.w == 0) return std::nullopt;
        // The axes swap: clip y gives scene x and clip x gives scene y, both reversed. With a view
        // of 320 x 480 the clip centre becomes (240, 160) and the corner (1, 1) becomes (0, 0).
        const float sceneX = (1 - clip.y / clip.w) / 2 * viewHeight;
        const float sceneY = (1 - clip.x / clip.w) / 2 * viewWidth;
        bounds = {std::min(bounds.left, sceneX), std::max(bounds.right, sceneX),
                  std::min(bounds.top, sceneY), std::max(bounds.bottom, sceneY)};
    }
    return bounds;
}

bool quadContainsScenePoint(const TouchQuad& quad, const glm::mat4& model,
                            const glm::mat4& projection, float viewWidth, float viewHeight, float x,
                            float y) {
    const std::optional<SceneRect> bounds =
        projectedBounds(quad, model, projection, viewWidth, viewHeight);
    // The test is against the upright rectangle around the corners, so a slanted quad also accepts
    // points just outside its outline. Without bounds it is a miss.
    return bounds && bounds->contains(x, y);
}

}  // namespace lumora
