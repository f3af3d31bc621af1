#include "platform/Presenter.h"

#include <cmath>

#include "base/Log.h"
#include "platform/ProgramBuild.h"
#include "platform/SceneFramebuffer.h"

namespace lumora {
namespace {

// Two vec3 varyings, as the scene's shaders pass: the software renderer compiles a
// triangle-setup function for each layout of a fragment shader's inputs. The colour goes
// clamped: a varying that only copies a uniform is folded into the fragment stage.
const char* kQuadVertexSource = R"(
attribute vec2 position;
attribute vec2 texCoord;
uniform mediump vec4 color;
varying vec3 vTexCoordAndAlpha;
varying vec3 vColor;
void main() {
    vTexCoordAndAlpha = vec3(texCoord, clamp(color.a, 0.0, 1.0));
    vColor = clamp(color.rgb, 0.0, 1.0);
    gl_Position = vec4(position, 0.0, 1.0);
})";

const char* kQuadFragmentSource = R"(
precision mediump float;
varying vec3 vTexCoordAndAlpha;
varying vec3 vColor;
uniform sampler2D picture;
uniform float textured;
void main() {
    vec4 color = vec4(vColor, vTexCoordAndAlpha.z);
    vec4 sampled = texture2D(picture, vTexCoordAndAlpha.xy);
    gl_FragColor = mix(color, sampled * color, textured);
})";

const char* kCopyVertexSource = R"(
attribute vec2 position;
attribute vec2 texCoord;
varying vec2 vTexCoord;
void main() {
    vTexCoord = texCoord;
    gl_Position = vec4(position, 0.0, 1.0);
})";

// The target's picture as it is: a shader this plain lets llvmpipe copy the texels on its fast
// linear path instead of shading each pixel, and the window is presented every frame.
const char* kCopyFragmentSource = R"(
precision mediump float;
varying vec2 vTexCoord;
uniform sampler2D picture;
void main() {
    gl_FragColor = texture2D(picture, vTexCoord);
})";

constexpr GLuint kPositionLocation = 0;
constexpr GLuint kTexCoordLocation = 1;
constexpr AttributeBinding kBindings[] = {{kPositionLocation, "position"},
                                          {kTexCoordLocation, "texCoord"}};

// The program of these sources, or none with the reason logged under `name`.
GLProgram linkLogged(const char* vertexSource, const char* fragmentSource, const char* name) {
    ProgramBuildResult failure;
    GLProgram program = createProgram(vertexSource, fragmentSource, kBindings, &failure);
    if (!program) log("%s failed: %s", name, failure.infoLog.c_str());
    return program;
}

}  // namespace

Presenter::Presenter() : buffer_(GLBuffer::create()) {}

// The programs link when first drawn with, as the scene's do: a headless run that shows no
// overlay needs neither. A program that fails is tried once.
bool Presenter::quadProgramReady() {
    if (quadProgramTried_) return static_cast<bool>(program_);
    quadProgramTried_ = true;
    program_ = linkLogged(kQuadVertexSource, kQuadFragmentSource, "Presenter shader");
    if (!program_) return false;
    colorLocation_ = glGetUniformLocation(program_.get(), "color");
    texturedLocation_ = glGetUniformLocation(program_.get(), "textured");
    samplerLocation_ = glGetUniformLocation(program_.get(), "picture");
    return true;
}

bool Presenter::copyProgramReady() {
    if (copyProgramTried_) return static_cast<bool>(copyProgram_);
    copyProgramTried_ = true;
    copyProgram_ = linkLogged(kCopyVertexSource, kCopyFragmentSource, "Presenter copy shader");
    if (!copyProgram_) return false;
    copySamplerLocation_ = glGetUniformLocation(copyProgram_.get(), "picture");
    return true;
}

Presenter::~Presenter() = default;

void Presenter::begin(int targetWidth, int targetHeight) {
    width_ = targetWidth;
    height_ = targetHeight;
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// Every draw sets all the GL state it depends on, whatever the scene left behind.
void Presenter::setDrawState(bool blend) const {
    glBindVertexArrayOES(0);
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (blend) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
}

void Presenter::drawQuad(GLuint texture, float x, float y, float width, float height,
                         const float color[4], const QuadCorners& c) {
    drawQuad(texture, x, y, width, height, color, c, true);
}

void Presenter::drawQuad(GLuint texture, float x, float y, float width, float height,
                         const float color[4], const QuadCorners& c, bool blend) {
    if (!quadProgramReady()) return;
    glUseProgram(program_.get());
    glUniform1f(texturedLocation_, texture ? 1.0f : 0.0f);
    glUniform4fv(colorLocation_, 1, color);
    drawCorners(samplerLocation_, texture, x, y, width, height, c, blend);
}

// The quad's corners with the program in use, the texture bound to unit 0.
void Presenter::drawCorners(GLint samplerLocation, GLuint texture, float x, float y, float width,
                            float height, const QuadCorners& c, bool blend) {
    auto ndcX = [this](float px) { return 2.0f * px / width_ - 1.0f; };
    auto ndcY = [this](float py) { return 1.0f - 2.0f * py / height_; };
    const float vertices[] = {
        ndcX(x),         ndcY(y),          c.u[0],  c.v[0],           ndcX(x + width), ndcY(y),
        c.u[1],          c.v[1],           ndcX(x), ndcY(y + height), c.u[2],          c.v[2],
        ndcX(x + width), ndcY(y + height), c.u[3],  c.v[3],
    };
    setDrawState(blend);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.get());
    glBufferData(GL_ARRAY_BUFFER, sizeof vertices, vertices, GL_STREAM_DRAW);
    glEnableVertexAttribArray(kPositionLocation);
    glEnableVertexAttribArray(kTexCoordLocation);
    glVertexAttribPointer(kPositionLocation, 2, GL_FLOAT, GL_FALSE, 16, nullptr);
    glVertexAttribPointer(kTexCoordLocation, 2, GL_FLOAT, GL_FALSE, 16,
                          reinterpret_cast<const void*>(8));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform1i(samplerLocation, 0);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableVertexAttribArray(kPositionLocation);
    glDisableVertexAttribArray(kTexCoordLocation);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void Presenter::drawQuad(GLuint texture, float x, float y, float width, float height,
                         const float color[4]) {
    // Images are uploaded top row first, so v = 0 is the picture's top.
    drawQuad(texture, x, y, width, height, color, QuadCorners{{0, 1, 0, 1}, {0, 0, 1, 1}});
}

void Presenter::drawOffscreenTarget(const SceneFramebuffer& target, float x, float y, float width,
                                    float height) {
    const bool pixelForPixel = width == float(target.width()) && height == float(target.height()) &&
                               x == std::floor(x) && y == std::floor(y);
    const GLint filter = pixelForPixel ? GL_NEAREST : GL_LINEAR;
    glBindTexture(GL_TEXTURE_2D, target.colorTexture());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    const QuadCorners upright{{0, 1, 0, 1}, {1, 1, 0, 0}};
    if (!copyProgramReady()) {
        const float white[4] = {1, 1, 1, 1};
        drawQuad(target.colorTexture(), x, y, width, height, white, upright, false);
        return;
    }
    glUseProgram(copyProgram_.get());
    drawCorners(copySamplerLocation_, target.colorTexture(), x, y, width, height, upright, false);
}

}  // namespace lumora
