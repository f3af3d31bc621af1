#pragma once
// The scene's camera: a perspective of the portrait view rolled a quarter turn about the view
// axis, so that the world reads in landscape. Kept free of GL so that hit tests can be checked
// without a context.
#include <glm/glm.hpp>

namespace lumora {

// The roll of a quarter turn that the camera applies before its perspective.
glm::mat4 cameraRollMatrix();

// The camera's projection for a portrait view of viewWidth x viewHeight points; tall screens
// (568 points) see a wider angle.
glm::mat4 cameraProjectionMatrix(float viewWidth, float viewHeight, bool tallScreen);

}  // namespace lumora
