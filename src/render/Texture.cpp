/*
 * Creates textures from pictures and masks, and hands matrices to shaders. The createTexture
 * overloads differ only in how they prepare the pixels; they share one routine that sets the
 * sampling, runs the given upload and adds mipmaps if the filter needs them. The uniform setters
 * act on the program in use, so glUseProgram must come first.
 */
#include "render/Texture.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/ViewTurn.h"

namespace lumora {

namespace {

void uploadAlpha(const AlphaImage& image) {
    // Mask rows are one byte per pixel and tightly packed. With alignment 4, a row of 5 pixels
    // would be read as 8 bytes, skewing the picture and running past its end. The default of 4 is
    // put back afterwards.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, image.width, image.height, 0, GL_ALPHA,
                 GL_UNSIGNED_BYTE, image.alpha.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

void uploadRgba(const Image& image) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);  // RGBA rows are always 4-byte aligned
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
}

// A bound texture with the sampling's filters and wrapping, its level 0 filled by `upload`.
template <class Upload>
GLuint makeTexture(const TextureSampling& sampling, const Upload& upload) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, sampling.minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, sampling.magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, sampling.wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, sampling.wrap);
    upload();
    // Every minifying filter other than these two samples mipmaps. Without the smaller levels such
    // a texture is incomplete and can't be sampled properly, and they can only be generated once
    // level 0 is filled.
    const bool mipmapped = sampling.minFilter != GL_NEAREST && sampling.minFilter != GL_LINEAR;
    if (mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
    return texture;
}

}  // namespace

GLuint createTexture(const Image& image, const TextureSampling& sampling) {
    if (image.empty()) return 0;
    // Straight colours go up as they are, uncopied.
    if (!sampling.premultiply) return makeTexture(sampling, [&] { uploadRgba(image); });
    return makeTexture(sampling, [&] { uploadRgba(premultiplied(image)); });
}

GLuint createTexture(Image&& image, const TextureSampling& sampling) {
    if (image.empty()) return 0;
    if (sampling.premultiply) premultiply(image);
    return makeTexture(sampling, [&] { uploadRgba(image); });
}

GLuint createTexture(const AlphaImage& image, const TextureSampling& sampling) {
    if (image.empty()) return 0;
    return makeTexture(sampling, [&] { uploadAlpha(image); });
}

void setModelViewProjection(GLint location, const glm::mat4& modelViewProjection) {
    // The turn multiplies from the left, so it acts last, on clip coordinates that are already
    // projected.
    const glm::mat4 turned = glm::make_mat4(ViewTurn::clipTurn().data()) * modelViewProjection;
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(turned));
}

void setUniformMatrix3(GLint location, const glm::mat3& matrix) {
    glUniformMatrix3fv(location, 1, GL_FALSE, glm::value_ptr(matrix));
}

// Keeps normals perpendicular to surfaces under uneven scaling: stretching x by 2 scales a
// normal's x by 0.5. The 3x3 part must be invertible.
glm::mat3 normalMatrixFor(const glm::mat4& modelView) {
    return glm::inverseTranspose(glm::mat3(modelView));
}

}  // namespace lumora
