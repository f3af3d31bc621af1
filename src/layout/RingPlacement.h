#pragma once
// Where and how one ring item is drawn: its model matrix, colour and label matrix for a ring
// angle, a role and the shared node-opening parameters. Pure arithmetic, no GL.
#include <glm/glm.hpp>

#include "layout/NodeOpenAnimation.h"

namespace lumora {

// Roles of a drawn item.
enum class RingRole {
    RingItem = 0,       // on the ring (also the items of a level being left)
    ExpandingNode = 1,  // the node being opened, while it moves
    ExpandedNode = 2,   // the open node, large beside the ring
    PreviousNode = 3,   // a node of the parent chain, small, on the way back
};

// The arguments of one ring draw.
struct RingDraw {
    float angle = 0;              // radians along the ring
    float extraHeight = 0;        // added to ring items' height
    bool isAboveOrBelow = false;  // upper row
    bool isSelected = false;
    RingRole role = RingRole::RingItem;
    bool isInSingleRow = true;
    bool atRootNode = false;
    bool isANextIconOrNode = false;  // a child of the node being opened
    bool isAPrevIconOrNode = false;  // a level being left, or a previous node
};

// Position on the ring (before the tall-screen shift), turn and uniform scale.
struct RingPlacementResult {
    float angle = 0;   // the ring angle the item stands at
    float radius = 0;  // from the ring's centre
    float height = 0;  // y of the item's origin
    float scale = 1;
    float slideX = 0;  // extra move along x (the opening and open node slide aside)
};

class RingPlacement {
public:
    static constexpr float kCentreX = 0.85f;
    static constexpr float kCentreZ = -1.3f;
    static constexpr float kTallScreenShift = -0.155f;
    static constexpr float kNodeOffset = -0.05f;  // a node's model sits lower than an icon's
    // Where a resting item's body (icon picture or node shape) is drawn in the item's frame:
    // up to 0.14 to either side, from the origin to 0.30 above it, centred on the point 0.15 up
    // that stays put while the item scales.
    static constexpr float kBodyHalfWidth = 0.14f;
    static constexpr float kBodyBottom = 0.0f;
    static constexpr float kBodyTop = 0.30f;

    // The name label's baseline height and scale in the item's frame.
    struct LabelHang {
        float height;
        float scale;
    };
    static LabelHang labelHang(bool isNode);

    // Radius and height of a resting icon in its row.
    static glm::vec2 rowGeometry(bool isAboveOrBelow, bool isInSingleRow, bool atRootNode);
    static RingPlacementResult place(const RingDraw& draw, const NodeOpenParameters& p);
    // Translate to the position, turn about y by the angle plus a quarter turn, scale.
    static glm::mat4 modelMatrix(const RingPlacementResult& placement, bool tallScreen);
    static glm::mat4 modelMatrix(const RingDraw& draw, const NodeOpenParameters& p,
                                 bool tallScreen);
    // The node's shape within the item's model.
    static glm::mat4 nodeShapeMatrix(const glm::mat4& itemModel);
    // The label hangs in front of the item's upper part.
    static glm::mat4 labelModelMatrix(const glm::mat4& itemModel, bool isNode);
    // "inputColor": red, green, blue, alpha.
    static glm::vec4 color(const RingDraw& draw, const NodeOpenParameters& p);
};

}  // namespace lumora
