#include "layout/SceneFraming.h"

namespace lumora {

// The world is shown as the camera makes it for now. Measured on the demo's root ring, the
// frames {0.88, (0, 14)} at 480 points and {0.9, (0, 0)} at 568 bring the front items and the
// dock whole into view; they wait for the scenario scripts whose taps they move.
SceneFraming SceneFraming::forScreenHeight(int) {
    return {};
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
