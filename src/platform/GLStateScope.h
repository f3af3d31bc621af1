#pragma once
// The pieces of GL state the scene's drawing classes change: blending and its function, the
// depth test, depth writes, face culling and the scissor test. Each frame starts from one
// baseline set in full (GLState::applyFrameBaseline); from there every change goes through a
// GLStateScope, which changes what it names for its lifetime and then puts the previous values
// back. The values are kept in a copy of our own, so nothing is read back from GL while
// drawing and a change to the value already set issues no call.
#include <optional>

#include "platform/GL.h"

namespace lumora {

struct BlendFunction {
    GLenum source = GL_SRC_ALPHA;
    GLenum destination = GL_ONE_MINUS_SRC_ALPHA;
    bool operator==(const BlendFunction&) const = default;
};

// GL's initial values.
struct GLDrawState {
    bool blend = false;
    BlendFunction blendFunction{GL_ONE, GL_ZERO};
    bool depthTest = false;
    bool depthMask = true;
    bool cullFace = false;
    GLenum cullFaceMode = GL_BACK;
    bool scissorTest = false;
    bool operator==(const GLDrawState&) const = default;
};

// The pieces a scope sets; those left empty stay as they are.
struct GLStateChange {
    std::optional<bool> blend = std::nullopt;
    std::optional<BlendFunction> blendFunction = std::nullopt;
    std::optional<bool> depthTest = std::nullopt;
    std::optional<bool> depthMask = std::nullopt;
    std::optional<bool> cullFace = std::nullopt;
    std::optional<GLenum> cullFaceMode = std::nullopt;
    std::optional<bool> scissorTest = std::nullopt;
};

// A piece set to `value` only when `condition` holds, else left as it is.
inline std::optional<bool> onlyWhen(bool condition, bool value) {
    return condition ? std::optional<bool>(value) : std::nullopt;
}

class GLState {
public:
    // Blending on with the alpha function, depth test and writes on, culling off (of back faces
    // when on); the scissor test as given, since it is the platform's: on while only a region
    // of the view is drawn again.
    static GLDrawState frameBaseline(bool scissorTest = false);
    // Sets every piece of the baseline, whatever was set before (the presenter and anything
    // outside the scene change GL directly), keeping the platform's scissor test.
    static void applyFrameBaseline();
    // A context just made current has GL's initial values.
    static void assumeInitialValues();
    // What the scopes have set, without asking GL.
    static const GLDrawState& current();
    // The same pieces as GL reports them (glGet; for checks, not for drawing).
    static GLDrawState queried();
};

// Sets the pieces of a change until it ends, then what they were. Nested scopes end in reverse
// order; a scope moved from restores nothing.
class GLStateScope {
public:
    explicit GLStateScope(const GLStateChange& change);
    ~GLStateScope();
    GLStateScope(GLStateScope&& other) noexcept;
    GLStateScope(const GLStateScope&) = delete;
    GLStateScope& operator=(const GLStateScope&) = delete;
    GLStateScope& operator=(GLStateScope&&) = delete;

private:
    GLStateChange previous_;  // the replaced values of the pieces this scope set
};

}  // namespace lumora
