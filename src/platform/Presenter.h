#pragma once
// Draws flat and textured quads over the landscape target (the front-app card) and the target
// into the window. Coordinates are the target's pixels, top-down.
#include "platform/GL.h"
#include "platform/GLObjects.h"

namespace lumora {

struct QuadCorners {
    // Texture coordinates of the top-left, top-right, bottom-left and bottom-right corners.
    float u[4];
    float v[4];
};

class SceneFramebuffer;

class Presenter {
public:
    Presenter();
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // Sets the target size (the bound framebuffer's) for the following draws.
    void begin(int targetWidth, int targetHeight);
    // A flat-shaded or textured quad; texture 0 draws the colour alone.
    void drawQuad(GLuint texture, float x, float y, float width, float height, const float color[4],
                  const QuadCorners& corners);
    void drawQuad(GLuint texture, float x, float y, float width, float height,
                  const float color[4]);
    // Draws the picture of an offscreen target upright into the given rectangle; sampled
    // nearest when that is the target's own size at whole pixels (exact, and cheaper to
    // rasterise), else linearly.
    void drawOffscreenTarget(const SceneFramebuffer& target, float x, float y, float width,
                             float height);

private:
    bool quadProgramReady();
    bool copyProgramReady();
    void setDrawState(bool blend) const;
    void drawQuad(GLuint texture, float x, float y, float width, float height, const float color[4],
                  const QuadCorners& corners, bool blend);
    void drawCorners(GLint samplerLocation, GLuint texture, float x, float y, float width,
                     float height, const QuadCorners& corners, bool blend);

    GLProgram program_;
    GLProgram copyProgram_;  // the offscreen target's picture alone
    bool quadProgramTried_ = false;
    bool copyProgramTried_ = false;
    GLint copySamplerLocation_ = -1;
    GLBuffer buffer_;
    GLint colorLocation_ = -1;
    GLint texturedLocation_ = -1;
    GLint samplerLocation_ = -1;
    int width_ = 1;
    int height_ = 1;
};

}  // namespace lumora
