#include "render/Texture.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "platform/ViewTurn.h"

namespace lumora {

namespace {

void uploadAlpha(const Image& image) {
    std::vector<uint8_t> alpha(size_t(image.width) * size_t(image.height));
    for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = image.rgba[4 * i + 3];
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, image.width, image.height, 0, GL_ALPHA,
                 GL_UNSIGNED_BYTE, alpha.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

void uploadRgba(const Image& image, bool premultiply) {
    const Image pixels = premultiply ? premultiplied(image) : image;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);  // RGBA rows are always 4-byte aligned
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.rgba.data());
}

}  // namespace

GLuint createTexture(const Image& image, const TextureSampling& sampling) {
    if (image.empty()) return 0;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, sampling.minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, sampling.magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, sampling.wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, sampling.wrap);
    // Premultiplying leaves the alpha as it is.
    if (sampling.alphaOnly) {
        uploadAlpha(image);
    } else {
        uploadRgba(image, sampling.premultiply);
    }
    const bool mipmapped = sampling.minFilter != GL_NEAREST && sampling.minFilter != GL_LINEAR;
    if (mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
    return texture;
}

void setModelViewProjection(GLint location, const glm::mat4& modelViewProjection) {
    const glm::mat4 turned = glm::make_mat4(ViewTurn::clipTurn().data()) * modelViewProjection;
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(turned));
}

void setUniformMatrix3(GLint location, const glm::mat3& matrix) {
    glUniformMatrix3fv(location, 1, GL_FALSE, glm::value_ptr(matrix));
}

glm::mat3 normalMatrixFor(const glm::mat4& modelView) {
    return glm::inverseTranspose(glm::mat3(modelView));
}

}  // namespace lumora
