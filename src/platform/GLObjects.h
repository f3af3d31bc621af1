#pragma once
// Move-only owners of GL object names: buffers, vertex arrays, textures and programs.
// An empty owner holds name 0 and makes no GL call, so owners can live in class-level state
// and in objects made without a context; a non-zero name is deleted when the owner goes.
#include <utility>

#include "platform/GL.h"

namespace lumora {

namespace gl_object {

struct BufferKind {
    static GLuint generate() {
        GLuint name = 0;
        glGenBuffers(1, &name);
        return name;
    }
    static void destroy(GLuint name) { glDeleteBuffers(1, &name); }
};

struct VertexArrayKind {
    static GLuint generate() {
        GLuint name = 0;
        glGenVertexArraysOES(1, &name);
        return name;
    }
    static void destroy(GLuint name) { glDeleteVertexArraysOES(1, &name); }
};

struct TextureKind {
    static GLuint generate() {
        GLuint name = 0;
        glGenTextures(1, &name);
        return name;
    }
    static void destroy(GLuint name) { glDeleteTextures(1, &name); }
};

struct ProgramKind {
    static GLuint generate() { return glCreateProgram(); }
    static void destroy(GLuint name) { glDeleteProgram(name); }
};

}  // namespace gl_object

template <typename Kind>
class GLObject {
public:
    GLObject() = default;
    // Takes over a name made elsewhere (0 for none).
    explicit GLObject(GLuint name) : name_(name) {}
    ~GLObject() { reset(); }
    GLObject(GLObject&& other) noexcept : name_(other.release()) {}
    GLObject& operator=(GLObject&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }
    GLObject(const GLObject&) = delete;
    GLObject& operator=(const GLObject&) = delete;

    // A new GL name; needs a current context.
    static GLObject create() { return GLObject(Kind::generate()); }

    GLuint get() const { return name_; }
    explicit operator bool() const { return name_ != 0; }
    // Gives the name up without deleting it.
    [[nodiscard]] GLuint release() { return std::exchange(name_, 0); }
    // Deletes the held name (if any) and takes `name` instead.
    void reset(GLuint name = 0) {
        const GLuint old = std::exchange(name_, name);
        if (old != 0) Kind::destroy(old);
    }

private:
    GLuint name_ = 0;
};

using GLBuffer = GLObject<gl_object::BufferKind>;
using GLVertexArray = GLObject<gl_object::VertexArrayKind>;
using GLTexture = GLObject<gl_object::TextureKind>;
using GLProgram = GLObject<gl_object::ProgramKind>;

}  // namespace lumora
