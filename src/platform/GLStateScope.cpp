/*
 * Tracks a handful of GL settings in one static copy and changes them through scopes that undo
 * themselves. A scope's constructor passes its change to apply, which issues the needed GL calls,
 * updates the copy and returns the values replaced; the destructor passes those back through the
 * same function. This works only while the copy matches GL, so applyFrameBaseline and
 * assumeInitialValues bring the two together at the start of a frame or context.
 */
#include "platform/GLStateScope.h"

#include <utility>

namespace lumora {
namespace {

// One context draws at a time, on the main thread.
GLDrawState& held() {
    static GLDrawState state;
    return state;
}

// Wraps glEnable and glDisable as a setter taking a bool, the same shape as the other setters, so
// applyPiece can treat every piece alike.
auto capability(GLenum cap) {
    return [cap](bool on) {
        if (on) {
            glEnable(cap);
        } else {
            glDisable(cap);
        }
    };
}

void setBlendFunction(BlendFunction function) {
    glBlendFunc(function.source, function.destination);
}

void setDepthMask(bool on) {
    glDepthMask(on ? GL_TRUE : GL_FALSE);
}

void setCullFaceMode(GLenum mode) {
    glCullFace(mode);
}

// Sets one piece when it is named and differs from the held value; records what it was.
template <typename T, typename Set>
void applyPiece(const std::optional<T>& wanted, T& value, std::optional<T>& replaced, Set set) {
    if (!wanted) return;
    // Recorded before the comparison, so a piece that already had the wanted value is still put
    // back at the end. With depthTest true and true wanted, no call is made now, nor on restoring
    // if it is still true.
    replaced = value;
    if (value == *wanted) return;
    value = *wanted;
    set(*wanted);
}

// Answers the replaced values of the pieces set.
GLStateChange apply(const GLStateChange& change) {
    // For example, with blend held as true, a change naming blend = false disables blending and
    // returns blend = true; the unnamed pieces come back empty and are skipped on restoring.
    GLDrawState& s = held();
    GLStateChange replaced;
    applyPiece(change.blend, s.blend, replaced.blend, capability(GL_BLEND));
    applyPiece(change.blendFunction, s.blendFunction, replaced.blendFunction, setBlendFunction);
    applyPiece(change.depthTest, s.depthTest, replaced.depthTest, capability(GL_DEPTH_TEST));
    applyPiece(change.depthMask, s.depthMask, replaced.depthMask, setDepthMask);
    applyPiece(change.cullFace, s.cullFace, replaced.cullFace, capability(GL_CULL_FACE));
    applyPiece(change.cullFaceMode, s.cullFaceMode, replaced.cullFaceMode, setCullFaceMode);
    applyPiece(change.scissorTest, s.scissorTest, replaced.scissorTest,
               capability(GL_SCISSOR_TEST));
    return replaced;
}

bool enabled(GLenum cap) {
    return glIsEnabled(cap) == GL_TRUE;
}

GLenum integer(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return GLenum(value);
}

}  // namespace

GLDrawState GLState::frameBaseline(bool scissorTest) {
    return {.blend = true,
            .blendFunction = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
            .depthTest = true,
            .depthMask = true,
            .cullFace = false,
            .cullFaceMode = GL_BACK,
            .scissorTest = scissorTest};
}

// One read per frame: the platform sets the scissor test for a region's frame directly.
void GLState::applyFrameBaseline() {
    const GLDrawState baseline = frameBaseline(enabled(GL_SCISSOR_TEST));
    // These setters are called directly, since apply would skip a piece whose held value looks
    // right even though GL had been changed behind the copy's back.
    capability(GL_BLEND)(baseline.blend);
    setBlendFunction(baseline.blendFunction);
    capability(GL_DEPTH_TEST)(baseline.depthTest);
    setDepthMask(baseline.depthMask);
    capability(GL_CULL_FACE)(baseline.cullFace);
    setCullFaceMode(baseline.cullFaceMode);
    // Stored whole, including the scissor test as just read, so later scopes compare with what GL
    // now has.
    held() = baseline;
}

void GLState::assumeInitialValues() {
    // Issues no GL call: it is correct only for a context whose state nobody has changed yet.
    held() = GLDrawState{};
}

const GLDrawState& GLState::current() {
    return held();
}

GLDrawState GLState::queried() {
    GLboolean depthMask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    return {.blend = enabled(GL_BLEND),
            .blendFunction = {integer(GL_BLEND_SRC_RGB), integer(GL_BLEND_DST_RGB)},
            .depthTest = enabled(GL_DEPTH_TEST),
            .depthMask = depthMask == GL_TRUE,
            .cullFace = enabled(GL_CULL_FACE),
            .cullFaceMode = integer(GL_CULL_FACE_MODE),
            .scissorTest = enabled(GL_SCISSOR_TEST)};
}

GLStateScope::GLStateScope(const GLStateChange& change) : previous_(apply(change)) {}

GLStateScope::~GLStateScope() {
    // The values returned here are dropped. Scopes must end innermost first, or an outer one's
    // restored value would be overwritten by an inner one's.
    apply(previous_);
}

GLStateScope::GLStateScope(GLStateScope&& other) noexcept
    : previous_(std::exchange(other.previous_, {})) {}

}  // namespace lumora
