// The running-apps overlay's drawing: the darkened box, then each record's icon (frame, picture
// and close badge), its name and its six lines of times.
#include <array>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string_view>

#include "menus/Menu.h"
#include "menus/SleepingAppsOverlay.h"
#include "platform/GLStateScope.h"
#include "render/ProgramInfo.h"
#include "render/Texture.h"
#include "render/meshes/MeshTables.h"
#include "text/TextLabel.h"
#include "text/TextLabelState.h"

namespace lumora {
namespace {

// The z at which the name and the six time lines are all placed.
constexpr float kTextDepth = -0.491f;
// The height the texts are measured from: the name sits above it and the time lines below, both by
// distances multiplied by the record's scale.
constexpr float kRowHeight = 0.04f;
// The icon table's bodies stand this far above their origin (where the ring hangs names); the
// row centres them on the record's own origin, where its touch squares are.
constexpr float kIconBodyCentreY = 0.15f;
const glm::vec4 kFrameColor(0.2f, 0.2f, 1.0f, 1);
const glm::vec4 kPressedFrameColor(0.5f, 0.2f, 0.5f, 1);
const glm::vec4 kBadgeColor(1, 1, 1, 1);
const glm::vec4 kPressedBadgeColor(0.5f, 0.5f, 0.5f, 1);

// Takes the colour by value, so the shared constants keep their own alpha of 1.
glm::vec4 withAlpha(glm::vec4 color, float alpha) {
    color.a = alpha;
    return color;
}

// glUniform writes to the program in use, so the icon program must be current when this is called.
void setIconColor(const glm::vec4& color) {
    glUniform4fv(uniformLocation(UniformSlot::IconInputColor), 1, glm::value_ptr(color));
}

}  // namespace

// Draws nothing until both programs, the projection and the background mesh are set. The box goes
// first and the records follow in the order the row gives them, since blending mixes each with
// what is already drawn.
void SleepingAppsOverlay::display() {
    const ClassState& s = classState();
    if (!s.menuProgram || !s.iconProgram || !s.projection || !s.background.uploaded()) return;
    // The row's icons are depth-tested among themselves only: the depth is cleared (writes on).
    const GLStateScope drawState(
        {.blend = true, .blendFunction = BlendFunction{}, .depthTest = true, .depthMask = true});
    // glClear obeys the depth mask, so this has to come after the scope that turns depth writes
    // on.
    glClear(GL_DEPTH_BUFFER_BIT);
    displayBackground();
    for (const SleepingAppsRow::DrawnRecord& record : row_.drawnRecords()) {
        // A negative index marks the ended app, which is read from deletedApp() instead of the
        // list: index 2 draws apps()[2], index -1 draws the deleted one. The row must hold a
        // deleted app whenever it gives such a record.
        const bool ended = record.index < 0;
        if (ended) glClear(GL_DEPTH_BUFFER_BIT);  // the ended record shrinks over the others
        const SleepingAppInfo& app = ended ? *row_.deletedApp() : row_.apps()[size_t(record.index)];
        // The record's own fade and the overlay's multiply, so 0.5 of each draws at 0.25 and the
        // icons fade along with the box.
        displaySleepingApp(app, record, record.opacity * backgroundTransparency_);
    }
}

void SleepingAppsOverlay::displayBackground() const {
    const ClassState& s = classState();
    const float width = Menu::isTallScreen() ? 1.2f : 1.0f;
    // The matrix is translation times scale: the mesh is sized first and then moved to z -1, so
    // the scale does not alter the distance.
    glm::mat4 model = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -1));
    model = glm::scale(model, glm::vec3(width, 0.7f, 1));
    glUseProgram(s.menuProgram->program());
    glBindVertexArrayOES(s.background.vertexArray.get());
    setModelViewProjection(uniformLocation(UniformSlot::MenuModelViewProjectionMatrix),
                           *s.projection * model);
    // Built from the model matrix alone; the projection would distort the normals.
    setUniformMatrix3(uniformLocation(UniformSlot::MenuNormalMatrix), normalMatrixFor(model));
    glUniform1f(uniformLocation(UniformSlot::MenuAlpha), backgroundTransparency_);
    glUniform1f(uniformLocation(UniformSlot::MenuIsTextured), 0);
    // With the vertex array bound, nullptr means offset 0 in its index buffer; the four indices
    // make a strip of two triangles.
    glDrawElements(GL_TRIANGLE_STRIP, 4, GL_UNSIGNED_INT, nullptr);
    // Unbound so that later attribute or index buffer calls cannot alter the box's vertex array.
    glBindVertexArrayOES(0);
}

void SleepingAppsOverlay::displaySleepingApp(const SleepingAppInfo& app,
                                             const SleepingAppsRow::DrawnRecord& at,
                                             float opacity) const {
    // The shift is multiplied on the right, so it acts in the record's own space before its
    // placement, and any scale in the placement matrix shrinks the shift too.
    const glm::mat4 model =
        glm::translate(SleepingAppsRow::modelMatrix(at.place), glm::vec3(0, -kIconBodyCentreY, 0));
    displayIcon(app, model, opacity, at.pressed, at.badgePressed);
    displayTexts(app, at.place, opacity);
}

// Draws the three mesh objects with one program and one matrix, changing only the colour, the
// front flag and the texture between them. Uniforms persist in a program, so each value that
// differs is set again before its draw.
void SleepingAppsOverlay::displayIcon(const SleepingAppInfo& app, const glm::mat4& model,
                                      float opacity, bool pressed, bool badgePressed) const {
    const ClassState& s = classState();
    const auto look = looks_.find(app.iconIdentifier);
    // Zero stands both for an app with no look and for a look whose texture was not created;
    // either way the default picture is used.
    const GLuint own = look != looks_.end() ? look->second.texture.get() : 0;
    const GLuint texture = own != 0 ? own : s.defaultIconTexture;
    glUseProgram(s.iconProgram->program());
    setModelViewProjection(uniformLocation(UniformSlot::IconModelViewProjectionMatrix),
                           *s.projection * model);
    setUniformMatrix3(uniformLocation(UniformSlot::IconNormalMatrix), normalMatrixFor(model));

    setIconColor(withAlpha(pressed ? kPressedFrameColor : kFrameColor, opacity));
    glUniform1f(uniformLocation(UniformSlot::IconIsFront), 0);
    MeshTable::drawObject(meshes::iconMeshTable, s.iconFrame, 0);

    // The colour is not set again here, so the face is drawn with the frame's colour and opacity
    // still in the uniform.
    glUniform1f(uniformLocation(UniformSlot::IconIsFront), 1);
    glUniform2f(uniformLocation(UniformSlot::IconTexOffset), 0, 0);
    glUniform2f(uniformLocation(UniformSlot::IconTexScale), 1, 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    // A sampler takes the texture unit's index, 0, and not the GL_TEXTURE0 constant.
    glUniform1i(uniformLocation(UniformSlot::IconTexture), 0);
    MeshTable::drawObject(meshes::iconMeshTable, s.iconFace, 1);

    setIconColor(withAlpha(badgePressed ? kPressedBadgeColor : kBadgeColor, opacity));
    // Must go back to 0, or the badge would be drawn with the face's flag.
    glUniform1f(uniformLocation(UniformSlot::IconIsFront), 0);
    MeshTable::drawObject(meshes::iconMeshTable, s.closeBadge, 2);
}

// Works from the placement instead of the icon's matrix, so the icon's downward shift does not
// reach the texts.
void SleepingAppsOverlay::displayTexts(const SleepingAppInfo& app, const RowPlacement& place,
                                       float opacity) const {
    const glm::mat4& projection = *classState().projection;
    const float scale = place.scale;
    const glm::vec4 white(1, 1, 1, opacity);
    const auto look = looks_.find(app.iconIdentifier);
    // An app without a label loses only its name; its time lines are still drawn.
    if (look != looks_.end() && look->second.label) {
        glm::mat4 model = glm::translate(
            glm::mat4(1.0f), glm::vec3(place.x, kRowHeight + 0.17f * scale, kTextDepth));
        // Scaling after the translation shrinks the name about its own anchor. At scale 1 the
        // anchor is at y 0.04 + 0.17 = 0.21, at scale 0.5 at 0.125.
        model = glm::scale(model, glm::vec3(0.6f * scale));
        if (const ProgramInfo* text = TextLabel::classState().textProgram) {
            glUseProgram(text->program());
            // The fade travels in the alpha of `white`, so this uniform is held at 1 instead of
            // carrying the opacity as well.
            glUniform1f(uniformLocation(UniformSlot::TextAlpha), 1.0f);
        }
        look->second.label->displayPNGTextWithMVPMatrix(projection * model, white, 0, 1);
    }
    // Six lines under the icon, each at its own depth below the row's height.
    const std::array<std::pair<std::string_view, float>, 6> lines{{
        {"Started Running:", 0.2f},
        {app.startedRunningDate, 0.235f},
        {app.startedRunningTime, 0.27f},
        {"Last Minimized:", 0.325f},
        {app.lastMinimizedDate, 0.36f},
        {app.lastMinimizedTime, 0.395f},
    }};
    // The views borrow the literals and the strings of `app`, which must stay unchanged until the
    // loop ends.
    for (const auto& [text, depth] : lines) {
        // Offsets shrink with the record, drawing the lines up towards the row height: the last is
        // at 0.04 - 0.395 = -0.355 at scale 1 and at -0.1575 at scale 0.5.
        TextLabel::displayFlatText(std::string(text), place.x, kRowHeight - scale * depth,
                                   kTextDepth, 0.4f * scale, white, 0, 1, projection);
    }
}

}  // namespace lumora
