#pragma once
// Shared GL texture and uniform helpers for every class that draws.
#include <glm/glm.hpp>

#include "base/Png.h"
#include "platform/GL.h"

namespace lumora {

struct TextureSampling {
    GLint minFilter = GL_NEAREST;
    GLint magFilter = GL_LINEAR;
    GLint wrap = GL_CLAMP_TO_EDGE;  // both directions; repeat needs power-of-two sizes in ES 2
    // Pictures are uploaded premultiplied, as a bitmap context with premultiplied-last alpha
    // draws them; pass false to upload the straight colours.
    bool premultiply = true;
};

// Generates a 2-D texture, uploads the image as RGBA / unsigned byte at
// level 0 (rows top to bottom, so texture coordinate t = 0 is the image's top row) and leaves
// it bound to GL_TEXTURE_2D. Answers 0 for an empty image.
[[nodiscard]] GLuint createTexture(const Image& image, const TextureSampling& sampling = {});
// The same for a picture the caller is done with: premultiplied in place, not copied first.
[[nodiscard]] GLuint createTexture(Image&& image, const TextureSampling& sampling = {});
// The same for a coverage mask that the shader reads as .a alone (text pictures, the glyph
// sheet): GL_ALPHA, a quarter of the memory; `premultiply` means nothing to it.
[[nodiscard]] GLuint createTexture(const AlphaImage& image, const TextureSampling& sampling);

// Uniform setters from glm (column-major, as GL expects). Location -1 is a no-op, as in GL.
// A model-view-projection matrix reaches GL with the view's turn into the bound target
// (platform/ViewTurn.h); the normal matrix is the eye space's and is never turned.
void setModelViewProjection(GLint location, const glm::mat4& modelViewProjection);
void setUniformMatrix3(GLint location, const glm::mat3& matrix);

// The normal matrix of a model-view matrix: the inverse transpose of its upper-left 3x3.
glm::mat3 normalMatrixFor(const glm::mat4& modelView);

}  // namespace lumora
