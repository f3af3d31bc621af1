#pragma once
// How the 3-D world (torus, rings, dock) is framed in the screen's picture. The camera's own
// picture leaves the front ring and dock items partly outside the screen; the frame shrinks the
// world's picture about the top-left corner and moves it so that they are seen whole. A world
// point w (landscape scene points, as the camera alone would show it) appears at
// scale x w + offset. The tabs, the clock, the info bar and the menus are not framed.
#include <glm/glm.hpp>

namespace lumora {

struct SceneFraming {
    float scale = 1;
    glm::vec2 offset{0, 0};

    // The frame of a screen 480 or 568 points tall.
    static SceneFraming forScreenHeight(int heightPoints);

    glm::vec2 toScreen(glm::vec2 world) const { return scale * world + offset; }
    glm::vec2 toWorld(glm::vec2 screen) const { return (screen - offset) / scale; }
    // The same move in clip space, to put in front of the camera; view size in portrait points.
    glm::mat4 clipMatrix(float viewWidth, float viewHeight) const;
};

}  // namespace lumora
