// A tab's drawing: the nine slab pieces around the stretched centre, the label, the arrow, the
// window and the scissor box of the window while the tab grows or shrinks.
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <optional>

#include "base/Log.h"
#include "platform/GL.h"
#include "platform/GLStateScope.h"
#include "platform/ViewTurn.h"
#include "render/ProgramInfo.h"
#include "render/Texture.h"
#include "tabs/Tab.h"
#include "text/TextLabel.h"

namespace lumora {
namespace {

constexpr float kPieceScale = 0.3f;   // mesh units to scene units, and the depth scale
constexpr float kCameraDepth = 6.0f;  // the strip stands 6 units in front of the camera
constexpr float kArrowWidth = 0.212694f;
constexpr float kHalfTurn = 3.14159f;

// The scale acts before the translation, so the mesh's own origin lands exactly on the given point
// and the point itself is not scaled.
glm::mat4 placed(const glm::vec3& at, float scaleX, float scaleY) {
    return glm::scale(glm::translate(glm::mat4(1.0f), at), glm::vec3(scaleX, scaleY, kPieceScale));
}

// The colours go to the program in use, so useTabProgram has to run first.
void setColors(const std::array<float, 4>& color1, const std::array<float, 4>& color2) {
    glUniform4fv(uniformLocation(UniformSlot::TabColor1), 1, color1.data());
    glUniform4fv(uniformLocation(UniformSlot::TabColor2), 1, color2.data());
}

// Window coordinates of a point of a model's own plane; nothing when w is 0.
std::optional<glm::vec2> toWindow(const glm::mat4& mvp, glm::vec2 point, const GLint viewport[4]) {
    const glm::vec4 clip = mvp * glm::vec4(point, 0.0f, 1.0f);
    // A point with w 0 has no place on the screen, and the divisions below would give infinities
    // or NaN.
    if (clip.w == 0.0f) return std::nullopt;
    const glm::vec2 ndc(clip.x / clip.w, clip.y / clip.w);
    // Maps -1..1 to 0..size: in a viewport 640 wide, an x of 0.5 becomes 1.5 * 0.5 * 640 = 480.
    // The result is measured from the viewport's own corner.
    return glm::vec2((ndc.x + 1) * 0.5f * float(viewport[2]),
                     (ndc.y + 1) * 0.5f * float(viewport[3]));
}

}  // namespace

// The slab's top left reference point: the pieces extend from here by the width to the right and
// by the height downwards.
glm::vec3 Tab::anchor() const {
    return {motion().x, motion().y, motion().z - kCameraDepth};
}

// A horzStretch of 2 with an extra expansion of 0.5 gives 0.3 * 2.5 = 0.75 scene units.
float Tab::slabWidth() const {
    return kPieceScale * (motion().horzStretch + motion().extraHorzExpansion);
}

float Tab::slabHeight() const {
    return kPieceScale * motion().vertStretch;
}

namespace {

// The slabs' program, with the view's axis its gradient follows on the bound target.
void useTabProgram(const ProgramInfo& program) {
    // glUniform calls write to the current program, so the program is bound before its axis is
    // set.
    glUseProgram(program.program());
    const std::array<float, 2> viewXAxis = ViewTurn::viewXAxisInClip();
    glUniform2f(uniformLocation(UniformSlot::TabViewXAxis), viewXAxis[0], viewXAxis[1]);
}

}  // namespace

// Expects the slab program to be in use already. The normal matrix comes from the model alone, so
// neither the projection nor the strip's offset bends the normals. Object 0 is the arrow, 1 to 9
// are the slab pieces, and 5 serves as the window too.
void Tab::drawPiece(int object, const glm::mat4& model) const {
    const ClassState& state = classState();
    setModelViewProjection(uniformLocation(UniformSlot::TabModelViewProjectionMatrix),
                           stripOffset() * state.projectionMatrix * model);
    setUniformMatrix3(uniformLocation(UniformSlot::TabNormalMatrix), normalMatrixFor(model));
    MeshTable::drawObject(meshes::tabMeshTable, state.tabMesh, object);
}

void Tab::displayWithRescaledTransparency(float transparency) const {
    const ClassState& state = classState();
    if (!state.tabProgram) return;
    const GLStateScope depthOff({.depthTest = false});
    useTabProgram(*state.tabProgram);
    const TabLook& look = tabLook(kind());
    // The colours are copied so that fading leaves the kind's shared look unchanged. An alpha of
    // 0.8 at transparency 0.5 is drawn as 0.4.
    std::array<float, 4> color1 = look.color1, color2 = look.color2;
    color1[3] *= transparency;
    color2[3] *= transparency;
    setColors(color1, color2);
    const glm::vec3 b = anchor();
    const float w = slabWidth(), h = slabHeight();
    const float r = motion().highlighted ? 0.4f : 0.3f;  // the rim grows under the finger
    // Corners 1, 3, 7 and 9 scale only by r, edges 2 and 8 stretch along the width, 4 and 6 along
    // the height, and the centre 5 along both. This keeps the rim's thickness the same while the
    // tab grows.
    const struct {
        int object;
        glm::vec3 at;
        float scaleX, scaleY;
    } pieces[] = {
        {1, b, r, r},
        {2, b, w, r},
        {3, b + glm::vec3(w, 0, 0), r, r},
        {4, b, r, h},
        {5, b, w, h},
        {6, b + glm::vec3(w, 0, 0), r, h},
        {7, b + glm::vec3(0, -h, 0), r, r},
        {8, b + glm::vec3(0, -h, 0), w, r},
        {9, b + glm::vec3(w, -h, 0), r, r},
    };
    for (const auto& piece : pieces) {
        drawPiece(piece.object, placed(piece.at, piece.scaleX, piece.scaleY));
    }
    // The label comes after the slab because, without a depth test, the pieces would otherwise
    // paint over it.
    displayLabel();
}

// Takes no transparency, so the text keeps an alpha of 1 even when its slab is fading.
void Tab::displayLabel() const {
    const TabMotion& m = motion();
    TextLabel::displayFlatText(label(), m.x + 0.1f, m.y - 0.07f, m.z - kCameraDepth, 4.4f,
                               glm::vec4(0, 0, 0, 1), 0, 0,
                               stripOffset() * classState().projectionMatrix);
}

// The arrow at the slab's right end; while the front tab is expanded it points back from the
// same place.
void Tab::displayArrow(float transparency) const {
    const ClassState& state = classState();
    if (!state.tabProgram) return;
    const GLStateScope depthOff({.depthTest = false});
    useTabProgram(*state.tabProgram);
    setColors({0, 0, 0, transparency}, {0, 0, 0, 0});
    const float a = motion().arrowHighlighted ? 1.5f : 1.0f;
    // The arrow follows only the extra expansion, not horzStretch: an extra of 1 puts it at 3 +
    // 1.045 * 0.3 = 3.3135 to the right of the anchor.
    glm::vec3 at = anchor() + glm::vec3(3.0f + 1.045f * kPieceScale * motion().extraHorzExpansion,
                                        -0.9f, 0.0f);
    glm::mat4 model(1.0f);
    if (state.strip.frontTabExpanded()) {
        // The half turn is about the arrow's own origin and throws its body to the left. Moving
        // the origin right by the arrow's scaled width, 0.7 * 0.212694 = 0.149 or 0.223 when
        // highlighted, puts it back in the same place.
        at.x += 0.7f * a * kArrowWidth;
        model = glm::rotate(glm::translate(model, at), kHalfTurn, glm::vec3(0, 0, 1));
    } else {
        model = glm::translate(model, at);
    }
    drawPiece(0, glm::scale(model, glm::vec3(0.7f * a, a, kPieceScale)));
}

void Tab::displayTabContents(float transparency) const {
    // displayTabWindow leaves the depth test alone, so it is switched off here around the call.
    const GLStateScope depthOff({.depthTest = false});
    displayTabWindow(transparency);
}

// Insets the window in the slab: one of 3.6 by 2 holds a window of 3.24 by 1.73. The slab has to
// be wider than 0.36 and higher than 0.27, or the scale turns zero or negative. Drawing and
// scissoring share this matrix so that the box stays on the window.
glm::mat4 Tab::windowModel() const {
    return placed(anchor() + glm::vec3(0.06f, -0.15f, 0.0f), slabWidth() - 0.36f,
                  slabHeight() - 0.27f);
}

void Tab::displayTabWindow(float transparency) const {
    const ClassState& state = classState();
    if (!state.tabProgram) return;
    useTabProgram(*state.tabProgram);
    setColors({1, 1, 1, 0.6f * transparency}, {0, 0, 0, 0});
    drawPiece(5, windowModel());
}

void Tab::determineScissorRegion() const {
    const glm::mat4 mvp = stripOffset() * classState().projectionMatrix * windowModel();
    const PixelBox viewport = ViewTurn::viewViewport();
    const auto origin = toWindow(mvp, {0.0f, 0.0f}, viewport.data());
    // Reaches 5 percent past the unit square, to the right and downwards in the window's own
    // plane.
    const auto far = toWindow(mvp, {1.05f, -1.05f}, viewport.data());
    if (!origin || !far) {
        log("Error: was about to divide by 0.0 in scissoring region");
        // The scissor box stays as it was before the call.
        return;
    }
    // The far corner is the box's lower left in window coordinates, so it has to project to the
    // left of and below the origin for the sizes to be positive. An origin at (300, 400) and a far
    // corner at (100, 150) give a box at (100, 150) of 200 by 250.
    ViewTurn::scissor(
        {GLint(far->x), GLint(far->y), GLsizei(origin->x - far->x), GLsizei(origin->y - far->y)});
}

}  // namespace lumora
