// The settings tab's drawing: the dial with its level pie and pointer, the check boxes, and
// while the tab is open the storage bar with its legend, the IP address and the refresh cover.
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/GL.h"
#include "platform/GLStateScope.h"
#include "render/ProgramInfo.h"
#include "render/Texture.h"
#include "tabs/TabSettings.h"
#include "text/TextLabel.h"

namespace lumora {
namespace {

// Subtracted from the tab's z in base(), so a tab at z 0 has its contents drawn at z -6, in front
// of the camera.
constexpr float kCameraDepth = 6.0f;
constexpr float kTwoPi = 2 * 3.14159f;
// Serves both as the dial's scale and as the distance of the pointer from the centre. The fan's
// points lie on the unit circle, so at this scale its edge has radius 0.6, exactly where the
// pointer is put.
constexpr float kDialScale = 0.6f;
constexpr float kBoxScale = 0.2f;
constexpr float kLegendScale = 0.15f;
constexpr float kBarScale = 0.2f;
constexpr glm::vec2 kDial{0.91f, -0.85f};
constexpr glm::vec2 kBar{3.0f, -1.5f};

// Object numbers in tabSettingsMeshTable, so they must follow that table's order. The bar pieces
// bring their own numbers for the same table in piece.object.
enum SettingsObject {
    kDialDisc = 0,
    kDialPointer = 1,
    kCheckMark = 2,
    kCheckBox = 3,
    kCheckBoxTouched = 4,
    kRefreshCover = 7,
    kAppsPiece = 8,
    kBarBackground = 9,
    kFreePiece = 10,
    kMusicPiece = 11,
    kOtherPiece = 12,
    kPhotoPiece = 13,
};

glm::mat4 translation(const glm::vec3& at) {
    return glm::translate(glm::mat4(1.0f), at);
}

std::string gigabytesText(const char* name, float gb, bool known) {
    if (!known) return std::string(name) + ": ??";
    char text[64];
    std::snprintf(text, sizeof text, "%s: %.2f GB", name, double(gb));
    return text;
}

}  // namespace

// Built from motion() at each call, so whatever is placed relative to it follows the tab while the
// tab moves.
glm::vec3 TabSettings::base() const {
    return {motion().x, motion().y, motion().z - kCameraDepth};
}

// The uniforms go to whichever program is current, so the tab extras program must be in use before
// the call. The matrices apply from right to left: the model first, then the projection, then the
// strip's offset.
void TabSettings::drawObject(int object, const glm::mat4& model, float alpha) const {
    const ClassState& state = classState();
    setModelViewProjection(uniformLocation(UniformSlot::TabExtrasModelViewProjectionMatrix),
                           stripOffset() * state.projectionMatrix * model);
    setUniformMatrix3(uniformLocation(UniformSlot::TabExtrasNormalMatrix), normalMatrixFor(model));
    glUniform1f(uniformLocation(UniformSlot::TabExtrasAlpha), alpha);
    MeshTable::drawObject(meshes::tabSettingsMeshTable, state.settingsMesh, object);
}

// Needs the same current program as drawObject. The first index is the centre and the next two
// make the first wedge, so n wedges take n + 2 indices; 64 wedges use all 66.
void TabSettings::drawFan(int indexCount, const glm::mat4& model, float alpha) const {
    const ClassState& state = classState();
    setModelViewProjection(uniformLocation(UniformSlot::TabExtrasModelViewProjectionMatrix),
                           stripOffset() * state.projectionMatrix * model);
    setUniformMatrix3(uniformLocation(UniformSlot::TabExtrasNormalMatrix), normalMatrixFor(model));
    glUniform1f(uniformLocation(UniformSlot::TabExtrasAlpha), alpha);
    glBindVertexArrayOES(state.dialFan.vertexArray.get());
    glDrawElements(GL_TRIANGLE_FAN, indexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArrayOES(0);
}

// Takes its place relative to base() and draws in black, with alpha as the only part of the colour
// that varies.
void TabSettings::text(const std::string& text, glm::vec2 at, float size, float alpha,
                       int justification) const {
    const glm::vec3 b = base();
    TextLabel::displayFlatText(text, b.x + at.x, b.y + at.y, b.z, size, glm::vec4(0, 0, 0, alpha),
                               0, justification, stripOffset() * classState().projectionMatrix);
}

void TabSettings::displayTabContents(float transparency) const {
    const ClassState& state = classState();
    // The drawing below dereferences the program and uses the mesh without further checks, so
    // nothing may be drawn before both are there.
    if (!state.tabExtrasProgram || !state.settingsMesh.uploaded()) return;
    // Without the depth test the pieces, which share one plane, cover each other in the order they
    // are drawn. Window, contents and cover must keep this order.
    const GLStateScope depthOff({.depthTest = false});
    displayTabWindow(transparency);
    // The contents stand at their final offsets even while the window is still changing size, so
    // during that time the scissor cuts them off at its edge.
    const bool clip = growingOrShrinking();
    const GLStateScope clipping({.scissorTest = onlyWhen(clip, true)});
    if (clip) determineScissorRegion();
    // Comes after the window has been drawn and before the first glUniform call, because uniforms
    // are written to the current program.
    glUseProgram(state.tabExtrasProgram->program());
    glUniform1f(uniformLocation(UniformSlot::TabExtrasIsPressed), 0);
    displayBrightnessDialWithAlpha(transparency);
    displayOnOffSwitches(transparency);
    // One copy serves the whole frame, so the bar and its legend agree even when the measuring
    // thread moves on between the two calls.
    const StorageQuantities storage = storageQuantities();
    if (openOrOpening()) displayStorageBar(transparency, storage);
    displayTextLabels(transparency, storage);
    // Drawn last to lie over the bar and the legend. The two alphas multiply: a tab at 0.5 with a
    // cover at 0.5 shows the cover at 0.25.
    if (openOrOpening() && model_._isDisplayingStorageRefreshCover) {
        displayStorageRefreshCover(transparency * model_._storageRefreshCoverAlpha);
    }
}

void TabSettings::displayBrightnessDialWithAlpha(float alpha) const {
    const int level = model_.brightnessDialLevel;
    const glm::mat4 centre = translation(base() + glm::vec3(kDial, 0));
    drawObject(kDialDisc, glm::scale(centre, glm::vec3(kDialScale)), alpha);
    // At level 0 there is no wedge to draw and the inner disc would have a scale of 0. A level of
    // 16 passes 18 indices and draws 16 wedges; above 64 the count would exceed the fan's 66
    // vertices.
    if (level > 0) {
        drawFan(level + 2, glm::scale(centre, glm::vec3(kDialScale)), 0.5f * alpha);
        // The inner disc grows with the level: at half of kDialSteps its radius is 0.6 * 0.5 =
        // 0.3.
        const float core = kDialScale * float(level) / float(SettingsTabModel::kDialSteps);
        drawFan(kFanVertices, glm::scale(centre, glm::vec3(core)), 0.3f * alpha);
    }
    // The pointer turns clockwise from the top with the level and stands on the rim.
    const float turn = -kTwoPi * float(level) / float(SettingsTabModel::kDialSteps);
    // Turning before moving up carries the pointer along the turned y axis, so it lands on the rim
    // already facing outwards. At a quarter of the steps the turn is about -90 degrees, which puts
    // it at the right of the dial.
    glm::mat4 pointer = glm::rotate(centre, turn, glm::vec3(0, 0, 1));
    pointer = glm::translate(pointer, glm::vec3(0, kDialScale, 0));
    // Flattened in depth; lit as the unflattened pointer.
    const glm::mat4 lit = glm::scale(pointer, glm::vec3(kDialScale));
    const ClassState& state = classState();
    // Not done through drawObject, which takes the position and the normals from one matrix. Here
    // the position needs a z scale of 0, and such a matrix has no inverse from which normals could
    // be derived, so they come from lit.
    setModelViewProjection(uniformLocation(UniformSlot::TabExtrasModelViewProjectionMatrix),
                           stripOffset() * state.projectionMatrix *
                               glm::scale(pointer, glm::vec3(kDialScale, kDialScale, 0)));
    setUniformMatrix3(uniformLocation(UniformSlot::TabExtrasNormalMatrix), normalMatrixFor(lit));
    glUniform1f(uniformLocation(UniformSlot::TabExtrasAlpha), alpha);
    MeshTable::drawObject(meshes::tabSettingsMeshTable, state.settingsMesh, kDialPointer);
}

void TabSettings::displayOnOffSwitches(float alpha) const {
    const struct {
        float y;
        bool touched, on;
    } boxes[] = {{-0.455f, model_._isTouchingAirplaneModeCheckbox, model_.airplaneModeOn},
                 {-1.25f, model_._isTouchingLocationServicesCheckbox, model_.locationServicesOn}};
    for (const auto& box : boxes) {
        const glm::mat4 model =
            glm::scale(translation(base() + glm::vec3(2.22f, box.y, 0)), glm::vec3(kBoxScale));
        // The box and its mark share one model matrix, which keeps them aligned, and the mark
        // comes second so that it lies on top.
        drawObject(box.touched ? kCheckBoxTouched : kCheckBox, model, alpha);
        if (box.on) drawObject(kCheckMark, model, alpha);
    }
}

void TabSettings::displayStorageBar(float alpha, const StorageQuantities& storage) const {
    const glm::vec3 b = base();
    // The background goes first, since the pieces are drawn over it from the same left end.
    drawObject(kBarBackground,
               glm::scale(translation(b + glm::vec3(kBar, 0)), glm::vec3(kBarScale)), alpha);
    const struct {
        int object;
        glm::vec2 at;
    } legend[] = {{kMusicPiece, {3.0f, -0.7f}},
                  {kPhotoPiece, {3.0f, -0.93f}},
                  {kAppsPiece, {3.0f, -1.16f}},
                  {kOtherPiece, {5.4f, -0.7f}},
                  {kFreePiece, {5.4f, -0.93f}}};
    for (const auto& square : legend) {
        drawObject(square.object,
                   glm::scale(translation(b + glm::vec3(square.at, 0)), glm::vec3(kLegendScale)),
                   alpha);
    }
    for (const StorageQuantities::Piece& piece : storage.barPieces()) {
        // Written as a negated comparison so that a NaN bound is skipped too, along with empty and
        // reversed pieces.
        if (!(piece.end > piece.start)) continue;
        // start and end are in the bar's own units, before scaling. A piece from 5 to 10 begins at
        // x = 3.0 + 0.2 * 5 = 4.0 and gets an x scale of 0.2 * 5 = 1.0.
        const glm::vec3 at = b + glm::vec3(kBar.x + kBarScale * piece.start, kBar.y, 0);
        const glm::vec3 scale(kBarScale * (piece.end - piece.start), kBarScale, kBarScale);
        drawObject(piece.object, glm::scale(translation(at), scale), alpha);
    }
}

void TabSettings::displayTextLabels(float alpha, const StorageQuantities& storage) const {
    text("Brightness", {0.91f, -1.7f}, 3.0f, alpha, 1);
    text("Airplane", {2.22f, -0.9f}, 2.7f, alpha, 1);
    text("Location", {2.22f, -1.7f}, 2.7f, alpha, 1);
    if (!openOrOpening()) return;
    text("IP Address: " + ipAddress(), {3.0f, -0.45f}, 3.0f, alpha, 0);
    const bool known = storage.totalBytes != 0;
    text(gigabytesText("Music", storage.musicGB, known), {3.2f, -0.77f}, 2.7f, alpha, 0);
    text(gigabytesText("Photo/Video", storage.photoGB, known), {3.2f, -1.0f}, 2.7f, alpha, 0);
    text(gigabytesText("Apps", storage.appsGB, known), {3.2f, -1.23f}, 2.7f, alpha, 0);
    text(gigabytesText("Other", storage.otherGB, known), {5.6f, -0.77f}, 2.7f, alpha, 0);
    text(gigabytesText("Free", storage.freeGB, known), {5.6f, -1.0f}, 2.7f, alpha, 0);
    if (determiningStorageQuantities()) {
        text(model_.calculatingText(), {5.4f, -1.23f}, 2.7f, alpha, 0);
    }
}

void TabSettings::displayStorageRefreshCover(float alpha) const {
    // The labels drawn just before may have left another program current, and drawObject relies on
    // this one.
    glUseProgram(classState().tabExtrasProgram->program());
    const glm::mat4 model = glm::scale(translation(base() + glm::vec3(5.025f, -1.125f, 0)),
                                       glm::vec3(2.1f, 0.575f, 1.0f));
    drawObject(kRefreshCover, model, alpha);
    // The caption changes when the finger lifts: the cover is already visible during the press,
    // and the refresh is announced after it.
    const char* caption =
        model_._isTouchingStorageBarRegion ? "Release to Refresh" : "Refreshing...";
    text(caption, {5.025f, -1.2f}, 5.0f, alpha, 1);
}

}  // namespace lumora
