/*
 * Places the organizer's pictures by their distance from the scroll position and tests touches
 * against them. entry() and pickerCell() turn a distance into a centre, a scale and a last value
 * that falls to 0; square() makes corners of the first two, and sceneRect() projects them for
 * hits().
 */
#include "layout/OrganizerLayout.h"

#include <algorithm>
#include <cmath>

namespace lumora {
namespace {

// Shrinks a picture with its distance from the scroll position.
float gaussian(float v) {
    return std::exp(-v * v / 5);
}

// Spreads places away from the scroll position, less the further they are.
float spread(float d, float step) {
    return (d >= 0 ? step : -step) * std::pow(std::fabs(d), 0.75f);
}

}  // namespace

// One place away, the centre shifts by 0.7, the scale is 0.9 x exp(-0.288), about 0.67, and the
// last value is 8/9; that value reaches 0 three places away.
OrganizerPicture OrganizerLayout::entry(float d) {
    return {{kListX + spread(d, 0.7f), kListY},
            0.9f * gaussian(1.2f * d),
            std::max(0.0f, 1 - d * d / 9)};
}

// Rows drift apart more slowly than columns: the picker is wider than it is tall.
OrganizerPicture OrganizerLayout::pickerCell(float dx, float dy) {
    // Works out to about 0.39 x |dy|^0.75, the curve of spread() with a smaller step; later rows
    // go down.
    const float rowShift =
        (dy >= 0 ? -0.6f : 0.6f) * std::pow(0.75f * std::sqrt(std::fabs(dy)), 1.5f);
    return {{kListX + spread(dx, 0.6f), kListY + rowShift},
            0.7f * gaussian(1.2f * (std::fabs(dx) + std::fabs(dy))),
            std::max(0.0f, 1 - dx * dx / 9 - dy * dy / 3)};
}

OrganizerPicture OrganizerLayout::openNode(bool tallScreen) {
    return {{tallScreen ? -1.51f : -1.27f, -0.44f}, 1.0f, 1.0f};
}

TouchQuad OrganizerLayout::square(const OrganizerPicture& picture) {
    const auto corner = [&picture](float cx, float cy) {
        return glm::vec3(picture.centre.x + cx * picture.scale,
                         picture.centre.y + cy * picture.scale, kPictureDepth);
    };
    return {corner(-0.5f, -0.5f), corner(0.5f, -0.5f), corner(0.5f, 0.5f), corner(-0.5f, 0.5f)};
}

OrganizerLayout::OrganizerLayout(const glm::mat4& projection, bool tallScreen)
    : projection_(projection), longSide_(tallScreen ? 568.0f : 480.0f) {}

std::optional<SceneRect> OrganizerLayout::sceneRect(const OrganizerPicture& picture) const {
    // The square is already in scene units, hence the identity model. The long side is passed as
    // the view height because projectedBounds() scales scene x by it.
    return projectedBounds(square(picture), glm::mat4(1.0f), projection_, 320, longSide_);
}

bool OrganizerLayout::hits(const OrganizerPicture& picture, float x, float y) const {
    const std::optional<SceneRect> rect = sceneRect(picture);
    return rect && rect->contains(x, y);
}

bool OrganizerLayout::hitsEntry(int index, float offset, float x, float y) const {
    return hits(entry(float(index) - offset), x, y);
}

bool OrganizerLayout::hitsPickerCell(int column, int row, glm::vec2 offset, float x,
                                     float y) const {
    return hits(pickerCell(float(column) - offset.x, float(row) - offset.y), x, y);
}

}  // namespace lumora
