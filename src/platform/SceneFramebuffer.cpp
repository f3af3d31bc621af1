/*
 * Allocates a colour texture and a depth renderbuffer of one fixed size, joins them in a
 * framebuffer and records whether GL accepts the combination. Drawing goes through bind, and
 * readTopDown copies the pixels back in image row order. Construction, use and destruction all
 * need the GL context current. portraitToLandscape is separate: it turns a picture in memory,
 * without GL.
 */
#include "platform/SceneFramebuffer.h"

#include <cstring>

#include "base/Log.h"

namespace lumora {

SceneFramebuffer::SceneFramebuffer(int widthPixels, int heightPixels)
    : width_(widthPixels), height_(heightPixels) {
    glGenTextures(1, &colorTexture_);
    glBindTexture(GL_TEXTURE_2D, colorTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, and with level 0 alone the texture would
    // sample as incomplete. ES 2.0 also requires clamping for sizes that are not powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenRenderbuffers(1, &depthBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24_OES, width_, height_);

    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!complete_) log("The scene framebuffer is incomplete");
    // The texture and renderbuffer are unbound, but the new framebuffer stays bound when the
    // constructor returns.
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
}

SceneFramebuffer::~SceneFramebuffer() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &depthBuffer_);
    glDeleteTextures(1, &colorTexture_);
}

void SceneFramebuffer::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
}

Image SceneFramebuffer::readTopDown() const {
    Image image(width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    std::vector<uint8_t> bottomUp(image.rgba.size());
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // Four bytes per pixel keep each row a multiple of 4, so GL's default pack alignment adds no
    // padding.
    const size_t rowBytes = static_cast<size_t>(width_) * 4;
    for (int row = 0; row < height_; ++row) {
        // GL's first row is the bottom one: with a height of 3, row 0 is copied from row 2.
        std::memcpy(&image.rgba[row * rowBytes], &bottomUp[(height_ - 1 - row) * rowBytes],
                    rowBytes);
    }
    return image;
}

Image portraitToLandscape(const Image& portrait) {
    Image landscape(portrait.height, portrait.width);
    for (int y = 0; y < landscape.height; ++y) {
        for (int x = 0; x < landscape.width; ++x) {
            // With a 320 x 480 portrait, landscape (0, 0) takes portrait (319, 0), and landscape
            // (479, 319) takes portrait (0, 479).
            std::memcpy(landscape.pixel(x, y), portrait.pixel(portrait.width - 1 - y, x), 4);
        }
    }
    return landscape;
}

}  // namespace lumora
