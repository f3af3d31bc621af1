// The calendar tab's drawing: the buttons, each month's bands and grid, the month label, the
// weekday letters and the dates, clipped to the window while the grid moves.
#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <optional>
#include <string>

#include "base/Log.h"
#include "platform/GL.h"
#include "platform/GLStateScope.h"
#include "platform/ViewTurn.h"
#include "render/ProgramInfo.h"
#include "render/Texture.h"
#include "tabmodel/MonthArithmetic.h"
#include "tabs/TabCalendar.h"
#include "text/TextLabel.h"
#include "text/TextLabelState.h"

namespace lumora {
namespace {

// One mesh unit is 0.35 scene units, the same as a week row, so two mesh units of height cover two
// rows.
constexpr float kMeshScale = 0.35f;
constexpr float kCameraDepth = 6.0f;
constexpr float kSecondCalendarOffset = 4.4f;
constexpr float kRowHeight = 0.35f;  // scene units per week row
constexpr float kScrollToScene = 0.01f;
constexpr float kTextSize = 3.6f;
// The values are passed on as object numbers of the tab_calendar mesh table, so their order must
// stay that of the table.
enum CalendarObject {
    kFullGrid = 0,
    kCurrentButton,
    kHeader,
    kDownButton,
    kTopBand,
    kTwoRows,
    kUpButton
};

// Where the buttons stand: (screen shift, scene shift); the screen shifts differ on a tall
// screen.
struct ButtonPlace {
    int object;
    float shiftX, tallShiftX, shiftY;
};
// The screen shift is applied after the projection, so it is a share of the screen; on the longer
// screen the same distance is a smaller share, 0.25866 against 0.305 for the up button.
constexpr ButtonPlace kButtons[] = {
    {kUpButton, 0.305f, 0.25866f, 1.3f},
    {kDownButton, 0.46f, 0.3901f, 1.3f},
    {kCurrentButton, 0.3825f, 0.3244f, 0.52f},
};

const char* const kWeekdayLetters[7] = {"S", "M", "T", "W", "T", "F", "S"};

// Projects a point of the mesh's z = 0 plane to pixels counted from the viewport's corner, using
// only its width and height. A normalised x of 0.5 in a width of 1000 gives 1.5 * 0.5 * 1000 =
// 750. With w = 0 there is no result.
std::optional<glm::vec2> toWindow(const glm::mat4& mvp, glm::vec2 point, const GLint viewport[4]) {
    const glm::vec4 clip = mvp * glm::vec4(point, 0.0f, 1.0f);
    if (clip.w == 0.0f) return std::nullopt;
    return glm::vec2((clip.x / clip.w + 1) * 0.5f * float(viewport[2]),
                     (clip.y / clip.w + 1) * 0.5f * float(viewport[3]));
}

}  // namespace

// The 1.47 is the middle of the seven columns, 0.42 + 0.35 * 3, so the meshes line up with the
// text.
glm::vec3 TabCalendar::calendarOrigin(float offsetX) const {
    return {motion().x + 1.47f + offsetX, motion().y - 1.89f, motion().z - kCameraDepth};
}

void TabCalendar::drawObject(int object, const glm::mat4& offset, const glm::mat4& translation,
                             float alpha, bool pressed) const {
    // Relies on displayTabContents having checked the program and the mesh. The strip offset is
    // multiplied in after the projection, so it shifts the projected picture; the normal matrix
    // comes from the model alone.
    const ClassState& state = classState();
    glUseProgram(state.tabExtrasProgram->program());
    const glm::mat4 model = glm::scale(translation, glm::vec3(kMeshScale));
    setModelViewProjection(uniformLocation(UniformSlot::TabExtrasModelViewProjectionMatrix),
                           offset * state.projectionMatrix * model);
    setUniformMatrix3(uniformLocation(UniformSlot::TabExtrasNormalMatrix), normalMatrixFor(model));
    glUniform1f(uniformLocation(UniformSlot::TabExtrasAlpha), alpha);
    glUniform1f(uniformLocation(UniformSlot::TabExtrasIsPressed), pressed ? 1.0f : 0.0f);
    MeshTable::drawObject(meshes::tabCalendarMeshTable, state.calendarMesh, object);
}

// Depth off; the window; the buttons while the tab is open (clipped only while it grows or
// shrinks); the month, and the next month while open.
void TabCalendar::displayTabContents(float transparency) const {
    // With the depth test off, later draws cover earlier ones, so the window has to come first and
    // each text after its mesh.
    if (!classState().tabExtrasProgram || !classState().calendarMesh.uploaded()) return;
    const GLStateScope depthOff({.depthTest = false});
    displayTabWindow(transparency);
    if (openOrOpening()) displayButtons(transparency);
    // Has to run before displayCalendar, which only reads the labels, and outside
    // displayMonthLabel, which takes the same non-recursive lock.
    refreshLabels();
    displayCalendar(transparency, calendar_.primary(), 0);
    if (openOrOpening())
        displayCalendar(transparency, calendar_.secondary(), kSecondCalendarOffset);
}

void TabCalendar::displayButtons(float alpha) const {
    const bool clip = growingOrShrinking();
    const GLStateScope clipping({.scissorTest = onlyWhen(clip, true)});
    if (clip) determineScissorRegion();
    const bool tall = Tab::strip().tallScreen();
    for (const ButtonPlace& place : kButtons) {
        displayButton(place.object, alpha, tall ? place.tallShiftX : place.shiftX, place.shiftY);
    }
}

void TabCalendar::displayButton(int object, float alpha, float shiftX, float shiftY) const {
    bool pressed = false;
    if (object == kUpButton) {
        pressed = calendar_.upButtonPressed();
    } else if (object == kDownButton) {
        pressed = calendar_.downButtonPressed();
    } else if (object == kCurrentButton) {
        pressed = calendar_.currentButtonPressed();
    } else {
        log("Button object number not found.");
        return;
    }
    // shiftX fills stripOffset's shiftY parameter, which runs along the screen's long side. The
    // caption uses the same matrix, so it moves with its button.
    const glm::mat4 offset = stripOffset(shiftX);
    const glm::vec3 at = calendarOrigin(0) + glm::vec3(0, shiftY, 0);
    drawObject(object, offset, glm::translate(glm::mat4(1.0f), at), alpha, pressed);
    if (object != kCurrentButton) return;
    TextLabel::displayFlatText("Current", at.x, motion().y + shiftY - 2.01f, at.z, 4.6f,
                               glm::vec4(0.2f, 0.2f, 0.2f, alpha), 0, 1,
                               offset * classState().projectionMatrix);
}

void TabCalendar::displayCalendar(float alpha, const CalendarModel::Sheet& sheet,
                                  float offsetX) const {
    const glm::mat4 offset = stripOffset();
    const glm::mat4 at = glm::translate(glm::mat4(1.0f), calendarOrigin(offsetX));
    drawObject(kTopBand, offset, at, alpha, false);
    drawObject(kHeader, offset, at, alpha, false);
    const float slide = -kScrollToScene * sheet.scroll;  // up 0.35 a week row
    // While moving, the whole grid slides and the scissor box cuts it to two rows; at rest a mesh
    // of just those two rows stands unshifted.
    if (sheet.moving()) {
        const GLStateScope clipping({.scissorTest = true});
        determineScissorRegion();
        refineScissorRegion(offsetX);
        drawObject(kFullGrid, offset, glm::translate(at, glm::vec3(0, slide, 0)), alpha, false);
    } else {
        drawObject(kTwoRows, offset, at, alpha, false);
    }
    displayDaysAndDates(alpha, sheet, offsetX, slide);
}

void TabCalendar::displayDaysAndDates(float alpha, const CalendarModel::Sheet& sheet, float offsetX,
                                      float offsetY) const {
    const bool clip = growingOrShrinking() || sheet.moving();
    const GLStateScope clipping({.scissorTest = onlyWhen(clip, true)});
    // displayCalendar may have narrowed the box to the week rows, so it is set to the window again
    // before the month label and the weekday letters, which stand above those rows.
    if (clip) determineScissorRegion();
    displayMonthLabel(alpha, sheet, offsetX);
    const glm::mat4 matrix = stripOffset() * classState().projectionMatrix;
    const glm::vec4 black(0, 0, 0, alpha);
    const TabMotion& m = motion();
    for (int column = 0; column < 7; ++column) {
        TextLabel::displayFlatText(kWeekdayLetters[column],
                                   m.x + 0.42f + 0.35f * float(column) + offsetX, m.y - 0.9275f,
                                   m.z - kCameraDepth, kTextSize, black, 0, 1, matrix);
    }
    // Only the dates are cut to the two rows, so the narrowing waits until the letters are drawn.
    if (clip) refineScissorRegion(offsetX);
    displayDates(alpha, sheet, offsetX, offsetY);
}

// While the grid moves every week row is drawn where the grid is; at rest the two rows of the
// nearest whole week stand at the two fixed heights.
void TabCalendar::displayDates(float alpha, const CalendarModel::Sheet& sheet, float offsetX,
                               float offsetY) const {
    const int firstDay = determineFirstDayFromMonth(sheet.month, sheet.year);
    const int days = numberOfDaysInMonth(sheet.month, sheet.year);
    const glm::mat4 matrix = stripOffset() * classState().projectionMatrix;
    const glm::vec4 black(0, 0, 0, alpha);
    const TabMotion& m = motion();
    int firstRow = 0, lastRow = weekRowOfDay(days, firstDay);
    float shift = offsetY;
    if (!sheet.moving()) {
        // The slide is rounded to whole rows: 0.7 / 0.35 gives firstRow 2, and a shift of 0.7
        // cancels that row's drop, so rows 2 and 3 stand at -1.2775 and -1.6275. The min keeps
        // lastRow within the month.
        firstRow = int(std::lround(offsetY / kRowHeight));
        lastRow = std::min(lastRow, firstRow + 1);
        shift = kRowHeight * float(firstRow);
    }
    // The date in column 0 of firstRow: with firstDay 3 and firstRow 2 it is 14 - 3 + 1 = 12, and
    // (3 + 12 - 1) % 7 = 0. For row 0 the formula gives -2, which max raises to 1.
    const int firstDate = std::max(1, 7 * firstRow - firstDay + 1);
    for (int day = firstDate; day <= days; ++day) {
        const int row = weekRowOfDay(day, firstDay);
        if (row > lastRow) break;
        const int column = (firstDay + day - 1) % 7;
        TextLabel::displayFlatText(std::to_string(day),
                                   m.x + 0.42f + 0.35f * float(column) + offsetX,
                                   m.y - 1.2775f - kRowHeight * float(row) + shift,
                                   m.z - kCameraDepth, kTextSize, black, 0, 1, matrix);
    }
}

void TabCalendar::displayMonthLabel(float alpha, const CalendarModel::Sheet& sheet,
                                    float offsetX) const {
    std::lock_guard<std::mutex> guard(labelLock_);
    const TextLabel* label = nullptr;
    // The sheet is recognised by its address, so callers must pass the model's own sheets; a copy
    // would match neither and get no label.
    if (&sheet == &calendar_.primary()) label = staticPrimaryMonthTextLabel_.get();
    if (&sheet == &calendar_.secondary()) label = staticSecondaryMonthTextLabel_.get();
    const ProgramInfo* textProgram = TextLabel::classState().textProgram;
    if (!label || !textProgram) return;
    glUseProgram(textProgram->program());
    glUniform1f(uniformLocation(UniformSlot::TextAlpha), 1.0f);
    const TabMotion& m = motion();
    glm::mat4 model = glm::translate(
        glm::mat4(1.0f), glm::vec3(m.x + 1.47f + offsetX, m.y - 0.5425f, m.z - kCameraDepth));
    model = glm::scale(model, glm::vec3(4.1f));
    label->displayStaticTextWithMVPMatrix(stripOffset() * classState().projectionMatrix * model,
                                          glm::vec4(0, 0, 0, alpha), 0, 1);
}

void TabCalendar::refreshLabels() const {
    std::lock_guard<std::mutex> guard(labelLock_);
    const std::string primary = calendar_.primaryLabelText();
    const std::string secondary = calendar_.secondaryLabelText();
    // A label is made again only when its text changes, not every frame. A null one is made
    // whatever the text, which covers the first call.
    if (!staticPrimaryMonthTextLabel_ || primary != primaryLabelText_) {
        staticPrimaryMonthTextLabel_ = TextLabel::initStaticWithText(primary);
        primaryLabelText_ = primary;
    }
    if (!staticSecondaryMonthTextLabel_ || secondary != secondaryLabelText_) {
        staticSecondaryMonthTextLabel_ = TextLabel::initStaticWithText(secondary);
        secondaryLabelText_ = secondary;
    }
}

void TabCalendar::refineScissorRegion(float offsetX) const {
    glm::mat4 model = glm::translate(glm::mat4(1.0f), calendarOrigin(offsetX));
    model = glm::scale(model, glm::vec3(kMeshScale));
    const glm::mat4 mvp = stripOffset() * classState().projectionMatrix * model;
    const PixelBox viewport = ViewTurn::viewViewport();
    // The corners span 2.4 - 0.4 = 2 mesh units, the two visible rows. Width and height are q less
    // p, so p has to be the lower corner on both window axes.
    const auto q = toWindow(mvp, {-3.6f, 2.4f}, viewport.data());
    const auto p = toWindow(mvp, {3.61176f, 0.4f}, viewport.data());
    // When a corner cannot be projected the box stays as the caller set it, and drawing goes on
    // with the wider clip.
    if (!q || !p) {
        log("Error: was about to divide by 0.0 in scissoring region");
        return;
    }
    const GLint x = GLint(p->x + 0.5f), y = GLint(p->y);
    const GLint width = GLint(q->x - p->x + 0.5f), height = GLint(q->y + 1 - p->y);
    // The box is read back and only tightened, so determineScissorRegion must have set it to the
    // window beforehand.
    const PixelBox box = ViewTurn::scissorBox();
    ViewTurn::scissor({std::max(box[0], x), std::max(box[1], y), std::min(box[2], width),
                       std::min(box[3], height)});
}

}  // namespace lumora
