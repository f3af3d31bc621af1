#include "platform/Presenter.h"

#include "base/Log.h"

namespace lumora {
namespace {

const char* kVertexSource = R"(
attribute vec2 position;
attribute vec2 texCoord;
varying vec2 vTexCoord;
void main() {
    vTexCoord = texCoord;
    gl_Position = vec4(position, 0.0, 1.0);
})";

const char* kFragmentSource = R"(
precision mediump float;
varying vec2 vTexCoord;
uniform sampler2D picture;
uniform vec4 color;
uniform float textured;
void main() {
    vec4 sampled = texture2D(picture, vTexCoord);
    gl_FragColor = mix(color, sampled * color, textured);
})";

GLuint compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[512] = {};
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        log("Presenter shader failed: %s", info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

Presenter::Presenter() {
    GLuint vertex = compile(GL_VERTEX_SHADER, kVertexSource);
    GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragmentSource);
    if (!vertex || !fragment) return;
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    positionLocation_ = glGetAttribLocation(program_, "position");
    texCoordLocation_ = glGetAttribLocation(program_, "texCoord");
    colorLocation_ = glGetUniformLocation(program_, "color");
    texturedLocation_ = glGetUniformLocation(program_, "textured");
    samplerLocation_ = glGetUniformLocation(program_, "picture");
    glGenBuffers(1, &buffer_);
}

Presenter::~Presenter() {
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (program_) glDeleteProgram(program_);
}

void Presenter::begin(int targetWidth, int targetHeight) {
    width_ = targetWidth;
    height_ = targetHeight;
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void Presenter::drawQuad(GLuint texture, float x, float y, float width, float height,
                         const float color[4], const QuadCorners& c) {
    if (!program_) return;
    auto ndcX = [this](float px) { return 2.0f * px / width_ - 1.0f; };
    auto ndcY = [this](float py) { return 1.0f - 2.0f * py / height_; };
    const float vertices[] = {
        ndcX(x),         ndcY(y),          c.u[0], c.v[0],
        ndcX(x + width), ndcY(y),          c.u[1], c.v[1],
        ndcX(x),         ndcY(y + height), c.u[2], c.v[2],
        ndcX(x + width), ndcY(y + height), c.u[3], c.v[3],
    };
    glUseProgram(program_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof vertices, vertices, GL_STREAM_DRAW);
    glEnableVertexAttribArray(positionLocation_);
    glEnableVertexAttribArray(texCoordLocation_);
    glVertexAttribPointer(positionLocation_, 2, GL_FLOAT, GL_FALSE, 16, nullptr);
    glVertexAttribPointer(texCoordLocation_, 2, GL_FLOAT, GL_FALSE, 16,
                          reinterpret_cast<const void*>(8));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform1i(samplerLocation_, 0);
    glUniform1f(texturedLocation_, texture ? 1.0f : 0.0f);
    glUniform4fv(colorLocation_, 1, color);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableVertexAttribArray(positionLocation_);
    glDisableVertexAttribArray(texCoordLocation_);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void Presenter::drawQuad(GLuint texture, float x, float y, float width, float height,
                         const float color[4]) {
    // Images are uploaded top row first, so v = 0 is the picture's top.
    drawQuad(texture, x, y, width, height, color, QuadCorners{{0, 1, 0, 1}, {0, 0, 1, 1}});
}

void Presenter::drawSceneRotated(GLuint portraitTexture) {
    // Landscape (X, Y) shows the view's (width - Y, X): u = 1 - Y/H, v = 1 - X/W in GL's
    // bottom-up texture space.
    const float white[4] = {1, 1, 1, 1};
    glDisable(GL_BLEND);
    drawQuad(portraitTexture, 0, 0, static_cast<float>(width_), static_cast<float>(height_), white,
             QuadCorners{{1, 1, 0, 0}, {1, 0, 1, 0}});
    glEnable(GL_BLEND);
}

void Presenter::drawOffscreenTarget(GLuint texture) {
    const float white[4] = {1, 1, 1, 1};
    glDisable(GL_BLEND);
    drawQuad(texture, 0, 0, static_cast<float>(width_), static_cast<float>(height_), white,
             QuadCorners{{0, 1, 0, 1}, {1, 1, 0, 0}});
    glEnable(GL_BLEND);
}

}  // namespace lumora
