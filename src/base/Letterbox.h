#pragma once
// Where a picture of fixed aspect ratio stands in a window of any size: as large as fits,
// centred, with bars on the two other sides. Window positions map back into the picture's
// points through the same scale on both axes.
#include "base/Input.h"

namespace lumora {

struct Letterbox {
    float x = 0;  // the picture's top-left corner in window units
    float y = 0;
    float width = 0;  // its size in window units
    float height = 0;
    float unitsPerPoint = 1;  // window units per picture point, the same on both axes

    // The box for a picture of pictureWidth x pictureHeight points in a window of that size.
    static Letterbox fit(float windowWidth, float windowHeight, float pictureWidth,
                         float pictureHeight);
    // A window position as a point of the picture (outside the box it lies outside the
    // picture's bounds).
    Point toPicture(float windowX, float windowY) const;
};

}  // namespace lumora
