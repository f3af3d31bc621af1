#include "layout/SceneFraming.h"

namespace lumora {

SceneFraming SceneFraming::forScreenHeight(int heightPoints) {
    // Measured on the demo's root ring: at 480 points the front item stood past the right edge
    // and the dock above the top; at 568 the front lower item below the bottom. At 480 the
    // picture also moves left and down, so that long node names ("Social Networking") on the
    // right of the ring and an opened node's shape and name above it stay inside.
    if (heightPoints == 568) return {0.9f, {0, 0}};
    return {0.85f, {-9, 22}};
}

// A landscape scene point (X, Y) is the clip point with x = 1 - 2Y / viewWidth and
// y = 1 - 2X / viewHeight; scaling and moving the scene point moves the clip point alike.
glm::mat4 SceneFraming::clipMatrix(float viewWidth, float viewHeight) const {
    glm::mat4 m(1.0f);
    m[0][0] = scale;
    m[1][1] = scale;
    m[3][0] = 1 - scale - 2 * offset.y / viewWidth;
    m[3][1] = 1 - scale - 2 * offset.x / viewHeight;
    return m;
}

}  // namespace lumora
