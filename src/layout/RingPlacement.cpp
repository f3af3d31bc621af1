/*
 * Turns a ring item's angle, role and flags into matrices and a colour. place picks a position by
 * role, modelMatrix makes it a transform, and nodeShapeMatrix and labelModelMatrix build on that
 * transform, so shape and label follow the item's movement and scale. Moving items read the shared
 * NodeOpenParameters, while the open and previous nodes stand at constants. color is worked out
 * separately from the same inputs.
 */
#include "layout/RingPlacement.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "layout/Turns.h"

namespace lumora {
namespace {

using turns::kQuarterTurnF;
// Scaling is about the origin; the heights keep the point this far above it in place.
constexpr float kScaleFixedPoint = 0.15f;

bool isLowerOfDoubleRow(const RingDraw& d) {
    return !d.isInSingleRow && !d.isAboveOrBelow;
}

// +1 in a single row, -1 for a lower item of a double row at the root, 0 otherwise.
float radialShiftSign(const RingDraw& d) {
    if (d.isInSingleRow) return 1;
    return d.atRootNode && !d.isAboveOrBelow ? -1.0f : 0.0f;
}

// 0 for a lower item of a double row, 1 otherwise.
float rowDropFactor(const RingDraw& d) {
    return isLowerOfDoubleRow(d) ? 0.0f : 1.0f;
}

RingPlacementResult placeRingItem(const RingDraw& d, const NodeOpenParameters& p) {
    const glm::vec2 row =
        RingPlacement::rowGeometry(d.isAboveOrBelow, d.isInSingleRow, d.atRootNode);
    RingPlacementResult r{d.angle, row.x, row.y + d.extraHeight, 1, 0};
    if (d.isANextIconOrNode) return r;  // the children stand still while they fade in
    r.radius += radialShiftSign(d) * p.radialShift;
    // Scaling to 1 - shrink pulls the point 0.15 above the origin down by 0.15 x shrink, which the
    // last term gives back. At shrink 0.7 that point lies 0.045 above an origin raised by 0.105,
    // again 0.15.
    r.height += -p.sink - rowDropFactor(d) * p.rowDrop + kScaleFixedPoint * p.shrink;
    r.scale = 1 - p.shrink;
    return r;
}

RingPlacementResult placeExpandingNode(const RingDraw& d, const NodeOpenParameters& p) {
    const glm::vec2 row =
        RingPlacement::rowGeometry(d.isAboveOrBelow, d.isInSingleRow, d.atRootNode);
    RingPlacementResult r;
    r.angle = d.angle + p.bigIconRotate;
    r.radius = row.x + radialShiftSign(d) * p.radialShift;
    // Unlike the other ring items, this node ignores sink and extraHeight. Growth lowers its
    // origin, by 0.045 at 1.3 times the size, to hold the same fixed point.
    r.height =
        row.y - rowDropFactor(d) * p.rowDrop + p.bigIconRise - kScaleFixedPoint * p.bigIconGrowth;
    r.scale = 1 + p.bigIconGrowth;
    r.slideX = -p.bigIconSlide;
    return r;
}

}  // namespace

glm::vec2 RingPlacement::rowGeometry(bool isAboveOrBelow, bool isInSingleRow, bool atRootNode) {
    if (isInSingleRow) return {0.38f, -0.24f};
    if (atRootNode) return isAboveOrBelow ? glm::vec2(0.41f, -0.14f) : glm::vec2(0.55f, -0.39f);
    return isAboveOrBelow ? glm::vec2(0.41f, 0.11f) : glm::vec2(0.41f, -0.14f);
}

RingPlacementResult RingPlacement::place(const RingDraw& draw, const NodeOpenParameters& p) {
    switch (draw.role) {
        case RingRole::ExpandingNode:
            return placeExpandingNode(draw, p);
        case RingRole::ExpandedNode:
            // Radius, height and scale equal what placeExpandingNode reaches at the opening
            // limits, so the change of role causes no jump in them.
            return {draw.angle, 0.41f, 0.265f, 1.3f, draw.isInSingleRow ? -0.25f : -0.85f};
        case RingRole::PreviousNode:
            return {draw.angle, 0.41f, -0.55f, 0.3f, 0};
        case RingRole::RingItem:
            break;
    }
    return placeRingItem(draw, p);
}

glm::mat4 RingPlacement::modelMatrix(const RingPlacementResult& r, bool tallScreen) {
    const glm::vec3 position(kCentreX + r.radius * std::cos(r.angle) + r.slideX,
                             r.height + (tallScreen ? kTallScreenShift : 0.0f),
                             kCentreZ - r.radius * std::sin(r.angle));
    glm::mat4 model = glm::translate(glm::mat4(1), position);
    // The quarter turn lays the item's x axis along the ring's tangent (-sin, -cos), the direction
    // HitTest.cpp uses for its quads. At an angle of minus a quarter turn the item is unrotated.
    model = glm::rotate(model, r.angle + kQuarterTurnF, glm::vec3(0, 1, 0));
    return glm::scale(model, glm::vec3(r.scale));
}

glm::mat4 RingPlacement::modelMatrix(const RingDraw& draw, const NodeOpenParameters& p,
                                     bool tallScreen) {
    return modelMatrix(place(draw, p), tallScreen);
}

glm::mat4 RingPlacement::nodeShapeMatrix(const glm::mat4& itemModel) {
    // Applied in the item's frame, so the offset scales with the item: at scale 1.3 it is -0.065.
    return glm::translate(itemModel, glm::vec3(0, kNodeOffset, 0));
}

RingPlacement::LabelHang RingPlacement::labelHang(bool isNode) {
    return isNode ? LabelHang{0.20f, 1.0f} : LabelHang{0.15f, 0.7f};
}

glm::mat4 RingPlacement::labelModelMatrix(const glm::mat4& itemModel, bool isNode) {
    const LabelHang hang = labelHang(isNode);
    // Moved before it is scaled, so hang.scale shrinks the text but not its height or the 0.02 gap
    // in front.
    glm::mat4 label = glm::translate(itemModel, glm::vec3(0, hang.height, 0.02f));
    return glm::scale(label, glm::vec3(hang.scale));
}

glm::vec4 RingPlacement::color(const RingDraw& d, const NodeOpenParameters& p) {
    const bool bigOrPrevious = d.role == RingRole::ExpandedNode || d.role == RingRole::PreviousNode;
    const float red = bigOrPrevious ? p.redForPurple : (d.isSelected ? 0.5f : 0.2f);
    float blue = d.isANextIconOrNode ? 1.0f : p.blue;
    // Comes after the line above to override it: a selected child gets 0.5, not 1.
    if (d.isSelected || d.role != RingRole::RingItem) blue = 0.5f;
    float alpha = 1;
    // The child flag is tested first, so it wins over the fading-out cases. An expanding node with
    // neither flag stays opaque throughout.
    if (d.isANextIconOrNode) {
        alpha = p.fade;
    } else if (d.role == RingRole::ExpandedNode || d.isAPrevIconOrNode) {
        alpha = 1 - p.fade;
    }
    return {red, 0.2f, blue, alpha};
}

}  // namespace lumora
