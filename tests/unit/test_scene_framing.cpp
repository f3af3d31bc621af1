/*
 * Checks that a SceneFraming says the same thing twice: its clip matrix, applied to projected
 * points, must move them just as its 2D mapping toScreen does, and toWorld must undo that move.
 * Points go through a perspective camera with and without the framing matrix, one helper turns
 * both into landscape scene points, and the results are compared to a thousandth of a point on the
 * 480 and 568 screens.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "layout/SceneFraming.h"

using namespace lumora;

namespace {

// A clip point's landscape scene point on a portrait view of the given size.
glm::vec2 scenePoint(const glm::vec4& clip, float viewWidth, float viewHeight) {
    // Clip y drives scene x and clip x drives scene y, because the view is portrait and the scene
    // landscape. On a 320 by 480 view the clip centre gives (240, 160), and clip y = w gives scene
    // x = 0.
    return {(1 - clip.y / clip.w) / 2 * viewHeight, (1 - clip.x / clip.w) / 2 * viewWidth};
}

}  // namespace

TEST(SceneFraming, ClipMatrixMovesScenePointsAsTheFrameDoes) {
    const glm::mat4 camera = glm::perspective(1.5f, 320.0f / 480.0f, 0.1f, 100.0f);
    const glm::vec4 points[] = {{0.3f, -0.2f, -1.0f, 1}, {-0.5f, 0.4f, -2.0f, 1}, {0, 0, -0.5f, 1}};
    for (int height : {480, 568}) {
        const SceneFraming framing = SceneFraming::forScreenHeight(height);
        // The framing matrix stands on the left, so it acts after the projection, on clip
        // coordinates.
        const glm::mat4 framed = framing.clipMatrix(320, float(height)) * camera;
        for (const glm::vec4& p : points) {
            const glm::vec2 plain = scenePoint(camera * p, 320, float(height));
            const glm::vec2 moved = scenePoint(framed * p, 320, float(height));
            const glm::vec2 expected = framing.toScreen(plain);
            EXPECT_NEAR(moved.x, expected.x, 1e-3);
            EXPECT_NEAR(moved.y, expected.y, 1e-3);
            const glm::vec2 back = framing.toWorld(moved);
            EXPECT_NEAR(back.x, plain.x, 1e-3);
            EXPECT_NEAR(back.y, plain.y, 1e-3);
        }
    }
}

TEST(SceneFraming, KeepsTheScreensTopLeftCornerAndShrinksTheWorld) {
    for (int height : {480, 568}) {
        const SceneFraming framing = SceneFraming::forScreenHeight(height);
        EXPECT_LT(framing.scale, 1.0f);
        EXPECT_GT(framing.scale, 0.8f);
        // The world's picture stays within the screen: its far corner maps inside.
        const glm::vec2 corner = framing.toScreen({float(height), 320});
        EXPECT_LE(corner.x, float(height));
        EXPECT_LE(corner.y, 320.0f);
    }
}
