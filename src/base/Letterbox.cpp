/*
 * Computes the centred box for a picture in a window and maps window positions back through that
 * box's offset and scale.
 */
#include "base/Letterbox.h"

#include <algorithm>

namespace lumora {

Letterbox Letterbox::fit(float windowWidth, float windowHeight, float pictureWidth,
                         float pictureHeight) {
    Letterbox box;
    if (pictureWidth <= 0 || pictureHeight <= 0) return box;
    // The smaller ratio fits both axes: a 480 x 320 picture in a 1000 x 600 window gets 1.875, so
    // 900 x 600 with x = 50.
    box.unitsPerPoint =
        std::max(0.0f, std::min(windowWidth / pictureWidth, windowHeight / pictureHeight));
    box.width = pictureWidth * box.unitsPerPoint;
    box.height = pictureHeight * box.unitsPerPoint;
    box.x = (windowWidth - box.width) / 2;
    box.y = (windowHeight - box.height) / 2;
    return box;
}

Point Letterbox::toPicture(float windowX, float windowY) const {
    if (unitsPerPoint <= 0) return {0, 0};
    return {(windowX - x) / unitsPerPoint, (windowY - y) / unitsPerPoint};
}

}  // namespace lumora
