#pragma once
// A framebuffer the scene draws into: RGBA8 colour (a texture, so the window can present it
// scaled) and a 24-bit depth buffer. The platform's is landscape; the GL tests draw the view
// upright into portrait ones.
#include "base/Png.h"
#include "platform/GL.h"

namespace lumora {

class SceneFramebuffer {
public:
    SceneFramebuffer(int widthPixels, int heightPixels);
    ~SceneFramebuffer();
    SceneFramebuffer(const SceneFramebuffer&) = delete;
    SceneFramebuffer& operator=(const SceneFramebuffer&) = delete;

    bool complete() const { return complete_; }
    void bind() const;  // binds it and sets the viewport to its size
    int width() const { return width_; }
    int height() const { return height_; }
    GLuint colorTexture() const { return colorTexture_; }

    // The picture, rows top to bottom.
    Image readTopDown() const;

private:
    int width_;
    int height_;
    GLuint framebuffer_ = 0;
    GLuint colorTexture_ = 0;
    GLuint depthBuffer_ = 0;
    bool complete_ = false;
};

// Turns the portrait view picture into the landscape window picture: window pixel (X, Y)
// shows view pixel (viewWidth - 1 - Y, X), the pixel form of (x, y) = (320 - Y, X).
Image portraitToLandscape(const Image& portrait);

}  // namespace lumora
