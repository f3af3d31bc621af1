/*
 * Turns the model's clock reading into a plate, flat digit texts and two cached labels, all placed
 * around one x position. Each update refreshes the reading first and then remakes the labels whose
 * text changed, so display has no text images of its own to make. Display draws the plate, then
 * the digits and labels over it, and remembers the reading it drew. onlySecondsChangedSinceDisplay
 * compares against that memory, and secondsRegion gives the screen area that the next tick of the
 * seconds touches. The program and projection are class state and have to be set before drawing.
 */
#include "overlays/TimeDisplay.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "fonts/TextImageCache.h"
#include "platform/GL.h"
#include "platform/GLStateScope.h"
#include "render/ProgramInfo.h"
#include "render/Texture.h"
#include "text/TextLabel.h"
#include "text/TextLabelState.h"

namespace lumora {
namespace {

constexpr int kFloatBytes = 4;
constexpr int kDateTextType = 2;  // the text image cache's "Date" type
constexpr float kDepth = -3.0f;
constexpr float kPlateY = 0.98f;
constexpr float kTimeY = 1.58f;
constexpr float kDateY = 1.34f;
constexpr float kWeekdayY = 1.16f;
constexpr float kLabelScale = 2.0f;
const glm::vec4 kTextColor(0, 0, 0, 0.8f);

}  // namespace

TimeDisplay::ClassState& TimeDisplay::classState() {
    static ClassState state;
    return state;
}

void TimeDisplay::setProgramInfosWithTimeDisplayProgramInfo(const ProgramInfo* timeDisplayProgram) {
    classState().timeDisplayProgram = timeDisplayProgram;
}

void TimeDisplay::setProjectionMatrix(const glm::mat4& projectionMatrix) {
    classState().projectionMatrix = projectionMatrix;
}

// The attribute offsets count floats within a vertex: position from 0, normal from 3, colour from
// 8. Floats 6 and 7 are skipped.
TimeDisplay::TimeDisplay(bool tallScreen)
    : plate_(MeshTable::uploadObject(
          meshes::timeDisplayMeshTable, 0,
          {{attributeLocation(AttributeSlot::TimeDisplayPosition), 3, 0},
           {attributeLocation(AttributeSlot::TimeDisplayNormal), 3, 3 * kFloatBytes},
           {attributeLocation(AttributeSlot::TimeDisplayColor), 3, 8 * kFloatBytes}})),
      positionX_(timeDisplayPositionX(tallScreen)) {
    checkForTextLabelsCreate();
    update();
}

TimeDisplay::~TimeDisplay() = default;

void TimeDisplay::update() {
    model_.update();
    checkForTextLabelsCreate();
}

void TimeDisplay::checkForTextLabelsCreate() {
    // Leaving here on the frames where neither text changed avoids opening a text image batch for
    // nothing.
    if (!model_.weekdayChanged() && !model_.dateChanged()) return;
    const ClockReading& reading = model_.reading();
    const TextImageCache::Batch texts;  // both texts remade: one index write
    if (model_.weekdayChanged())
        weekdayTextLabel_ =
            TextLabel::initWithReplacedText(reading.weekday, kDateTextType, "Weekday");
    if (model_.dateChanged())
        dateTextLabel_ = TextLabel::initWithReplacedText(reading.date, kDateTextType, "Date");
}

void TimeDisplay::display() const {
    const ClassState& state = classState();
    if (!state.timeDisplayProgram || !plate_.uploaded()) return;
    // Plate, digits and labels are all placed at kDepth, so the order of drawing has to decide
    // what lies on top. The scope lasts to the end of this method and so covers displayTime too.
    const GLStateScope depthOff({.depthTest = false});
    glUseProgram(state.timeDisplayProgram->program());
    const glm::mat4 model = glm::translate(glm::mat4(1.0f), glm::vec3(positionX_, kPlateY, kDepth));
    setModelViewProjection(uniformLocation(UniformSlot::TimeDisplayModelViewProjectionMatrix),
                           state.projectionMatrix * model);
    setUniformMatrix3(uniformLocation(UniformSlot::TimeDisplayNormalMatrix), glm::mat3(1.0f));
    MeshTable::drawObject(meshes::timeDisplayMeshTable, plate_, 0);
    displayTime();
}

std::optional<NdcRect> TimeDisplay::secondsRegion() const {
    // Half a digit's box in scene units at the small size, with room to spare.
    constexpr float kHalfWidth = 0.1f;
    constexpr float kHalfHeight = 0.15f;
    const ClockReading& reading = model_.reading();
    // From 58 to 59 only the seconds change, but from 59 the next tick also changes the minute,
    // whose digits lie outside this region.
    if (reading.seconds >= 59) return std::nullopt;
    const std::vector<ClockText> texts = clockTexts(reading, positionX_);
    // Counted from the end, because the seconds' two digits and the text after them close the
    // list: with 7 texts the tens are at index 4 and the units at index 5. The list must hold at
    // least three texts.
    const float left = texts[texts.size() - 3].centerX - kHalfWidth;  // the seconds' tens
    const float right = texts[texts.size() - 2].centerX + kHalfWidth;
    // Starts inside out, each side at the opposite edge of the NDC range, so that corners within
    // the range pull the sides to their own values.
    NdcRect region{1, 1, -1, -1};
    for (const float x : {left, right}) {
        for (const float y : {kTimeY - kHalfHeight, kTimeY + kHalfHeight}) {
            const glm::vec4 clip = classState().projectionMatrix * glm::vec4(x, y, kDepth, 1);
            // A corner at or behind the eye has no usable position after the division by w, so no
            // region is given.
            if (clip.w <= 0) return std::nullopt;
            region.left = std::min(region.left, clip.x / clip.w);
            region.right = std::max(region.right, clip.x / clip.w);
            region.bottom = std::min(region.bottom, clip.y / clip.w);
            region.top = std::max(region.top, clip.y / clip.w);
        }
    }
    return region;
}

bool TimeDisplay::onlySecondsChangedSinceDisplay() const {
    // Before the first display there is nothing to compare with, so the answer is no. An identical
    // reading answers yes, since the seconds are not compared at all.
    if (!displayedReading_) return false;
    const ClockReading& now = model_.reading();
    return now.hours == displayedReading_->hours && now.minutes == displayedReading_->minutes &&
           now.isAMnotPM == displayedReading_->isAMnotPM && now.date == displayedReading_->date &&
           now.weekday == displayedReading_->weekday;
}

void TimeDisplay::displayTime() const {
    const glm::mat4& projection = classState().projectionMatrix;
    const ClockReading& reading = model_.reading();
    // Recorded here and not in display, so a display that returned early for want of a program or
    // plate does not count as shown.
    displayedReading_ = reading;
    for (const ClockText& text : clockTexts(reading, positionX_)) {
        TextLabel::displayFlatText(text.text, text.centerX, kTimeY, kDepth, text.size, kTextColor,
                                   0, text.justification, projection);
    }
    const float x = clockLabelsX(reading, positionX_);
    displayLabel(dateTextLabel_.get(), x, kDateY);
    displayLabel(weekdayTextLabel_.get(), x, kWeekdayY);
}

void TimeDisplay::displayLabel(const TextLabel* label, float x, float y) const {
    const ProgramInfo* textProgram = TextLabel::classState().textProgram;
    // A label not made yet, or a text program not set yet, leaves that line of the clock out.
    if (!label || !textProgram) return;
    glm::mat4 model = glm::translate(glm::mat4(1.0f), glm::vec3(x, y, kDepth));
    // Scaling is applied to the label's points before the translation, so it grows about its own
    // origin and x and y stay unscaled: a point 0.1 to the right of the origin lands at x + 0.2.
    model = glm::scale(model, glm::vec3(kLabelScale));
    glUseProgram(textProgram->program());
    setUniformMatrix3(uniformLocation(UniformSlot::TextNormalMatrix), normalMatrixFor(model));
    glUniform1f(uniformLocation(UniformSlot::TextAlpha), 1.0f);
    label->displayPNGTextWithMVPMatrix(classState().projectionMatrix * model, kTextColor, 0, 0);
}

void TimeDisplay::writeState(PlistDict& state) const {
    const ClockReading& reading = model_.reading();
    state["hours"] = reading.hours;
    state["minutes"] = reading.minutes;
    state["seconds"] = reading.seconds;
    state["isAMnotPM"] = reading.isAMnotPM;
    state["date"] = reading.date;
    state["weekday"] = reading.weekday;
    state["timeDisplayPositionX"] = double(positionX_);
}

}  // namespace lumora
