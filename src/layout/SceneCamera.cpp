/*
 * Multiplies a perspective by a quarter-turn roll, giving one matrix that shows a landscape world
 * in a portrait view.
 */
#include "layout/SceneCamera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "layout/Turns.h"

namespace lumora {
namespace {

constexpr float kTallHalfFieldOfView = 0.8447394f;
constexpr float kHalfFieldOfView = 0.7592182f;

}  // namespace

glm::mat4 cameraRollMatrix() {
    const float c = std::cos(-turns::kQuarterTurnF);
    const float s = std::sin(-turns::kQuarterTurnF);
    glm::mat4 roll(1.0f);
    // glm indexes columns first: world x goes to -y in the view, and world y to x.
    roll[0] = glm::vec4(c, s, 0, 0);
    roll[1] = glm::vec4(-s, c, 0, 0);
    return roll;
}

glm::mat4 cameraProjectionMatrix(float viewWidth, float viewHeight, bool tallScreen) {
    const float aspect = std::fabs(viewWidth / viewHeight);
    const float halfAngle = tallScreen ? kTallHalfFieldOfView : kHalfFieldOfView;
    // glm takes the full vertical angle, hence the doubling; after the roll it spans world x.
    const glm::mat4 perspective = glm::perspectiveRH_NO(2.0f * halfAngle, aspect, 0.1f, 100.0f);
    return perspective * cameraRollMatrix();
}

}  // namespace lumora
