/*
 * Draws a strip across the top of the portrait screen, its height set by the shared cover's
 * motion. The mesh, projection and program are class state: setupVerticesAndIndices and the
 * program setter have to run before display, which otherwise returns without touching GL. Display
 * changes nothing in the motion; it reads the status and expansion that the update, expand and
 * contract calls leave there.
 */
#include "overlays/StatusBarCover.h"

#include <array>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/GL.h"
#include "platform/GLStateScope.h"
#include "render/ProgramInfo.h"
#include "render/Texture.h"

namespace lumora {
namespace {

constexpr int kFloatsPerVertex = 6;  // only the position is read
constexpr float kWidth = 320;
constexpr float kHeight = 20;

}  // namespace

StatusBarCover::ClassState& StatusBarCover::classState() {
    static ClassState state;
    return state;
}

StatusBarCover& StatusBarCover::sharedStatusBarCover() {
    ClassState& state = classState();
    if (!state.sharedStatusBarCover)
        state.sharedStatusBarCover = std::make_unique<StatusBarCover>();
    return *state.sharedStatusBarCover;
}

void StatusBarCover::setupVerticesAndIndices() {
    ClassState& state = classState();
    // While the strip is uploaded a further call changes nothing, so a live mesh is not replaced.
    if (state.strip.uploaded()) return;
    const std::array<float, 4 * kFloatsPerVertex> vertices = {
        0,      0, 0, 0, 0, 0, 0,      kHeight, 0, 0, 0, 0,
        kWidth, 0, 0, 0, 0, 0, kWidth, kHeight, 0, 0, 0, 0};
    const std::array<uint32_t, 4> indices = {0, 1, 2, 3};
    state.strip = uploadIndexedMesh(
        vertices, indices, {{attributeLocation(AttributeSlot::StatusBarCoverPosition), 3, 0}},
        kFloatsPerVertex * int(sizeof(float)));
    // Points of the portrait screen: x to the right, y down from the top edge.
    state.projection = glm::ortho(0.0f, 320.0f, 480.0f, 0.0f, 0.0f, 1.0f);
}

void StatusBarCover::cleanupVerticesAndIndices() {
    MeshTable::deleteMesh(classState().strip);
}

void StatusBarCover::setProgramInfosWithStatusBarCoverProgramInfo(const ProgramInfo* program) {
    classState().statusBarCoverProgram = program;
}

void StatusBarCover::display() const {
    const ClassState& state = classState();
    if (motion_.status() == CoverMotion::Contracted) return;
    if (!state.statusBarCoverProgram || !state.strip.uploaded()) return;
    const GLStateScope depthOff({.depthTest = false});
    glUseProgram(state.statusBarCoverProgram->program());
    glBindVertexArrayOES(state.strip.vertexArray.get());
    // The strip's top edge lies at y = 0, so scaling y leaves it in place and moves the lower
    // edge: an expansion of 0.5 puts that at 0.5 * 20 = 10 points.
    const glm::mat4 grow = glm::scale(glm::mat4(1.0f), glm::vec3(1, motion_.expansion(), 1));
    setModelViewProjection(uniformLocation(UniformSlot::StatusBarCoverModelViewProjectionMatrix),
                           state.projection * grow);
    // The corners come as top left, bottom left, top right, bottom right, which a triangle strip
    // joins into two triangles.
    glDrawElements(GL_TRIANGLE_STRIP, 4, GL_UNSIGNED_INT, nullptr);
    glBindVertexArrayOES(0);
}

void StatusBarCover::writeState(PlistDict& state) const {
    state["_expansion"] = double(motion_.expansion());
    state["_status"] = int(motion_.status());
}

}  // namespace lumora
