#pragma once
// Where the apps organizer draws its pictures, and whether a touch hits one. A picture is a
// square of side `scale` centred at `centre`, at depth kPictureDepth before the menu camera's
// projection. The entry list spreads its entries to either side of its scroll position, the
// shape picker its cells over a grid around its two offsets; both shrink and fade them with
// the distance. A touch hits a picture inside the bounds of its square as projected.
#include <glm/glm.hpp>
#include <optional>

#include "layout/HitTest.h"

namespace lumora {

struct OrganizerPicture {
    glm::vec2 centre;
    float scale;
    float fade;  // 1 at the scroll position, 0 where the picture is no longer drawn
};

class OrganizerLayout {
public:
    static constexpr float kListX = 0.51f;
    static constexpr float kListY = -0.37f;
    static constexpr float kPictureDepth = -2.0f;
    static constexpr int kPickerColumns = 10;
    static constexpr int kPickerRows = 20;

    // The entry `d` places to the right of the list's scroll position (left when negative).
    static OrganizerPicture entry(float d);
    // The picker's cell `dx` columns to the right of and `dy` rows below its scroll position.
    static OrganizerPicture pickerCell(float dx, float dy);
    // The node whose entries the list shows, left of the list.
    static OrganizerPicture openNode(bool tallScreen);
    // The picture's square in the camera's space.
    static TouchQuad square(const OrganizerPicture& picture);

    // For the menu camera's projection on the 480- or the 568-point screen.
    OrganizerLayout(const glm::mat4& projection, bool tallScreen);

    // The picture's projected square in landscape screen points; none when a corner projects
    // onto the camera's plane.
    std::optional<SceneRect> sceneRect(const OrganizerPicture& picture) const;
    bool hits(const OrganizerPicture& picture, float x, float y) const;
    // Whether landscape point (x, y) hits entry `index` with the list scrolled to `offset`.
    bool hitsEntry(int index, float offset, float x, float y) const;
    // Whether it hits the picker's cell (column, row) with the picker at (offsetX, offsetY).
    bool hitsPickerCell(int column, int row, glm::vec2 offset, float x, float y) const;

private:
    glm::mat4 projection_;
    float longSide_;
};

}  // namespace lumora
