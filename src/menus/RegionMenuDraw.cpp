// Drawing the region menu: the found place, the current-place and typing groups and their
// cross-fade, the messages and the °F/°C boxes.
#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "menus/DockMenu.h"
#include "menus/MenuState.h"
#include "menus/RegionMenu.h"
#include "platform/GLStateScope.h"
#include "render/ProgramInfo.h"
#include "text/TextLabel.h"
#include "text/TextLabelState.h"

namespace lumora {
namespace {

const glm::vec4 kDarkBlue(0, 0, 0.5f, 1);
const glm::vec4 kDarkRed(0.7f, 0, 0, 1);
constexpr float kTextDepth = -0.5f;
constexpr float kPlaceTextY = 0.083f;
constexpr float kPlaceTextSize = 0.7f;

// Dereferences without a test; display() returns early when there is no projection, so call this
// only from what display() draws.
const glm::mat4& projection() {
    return *Menu::classState().projection;
}

glm::vec4 withAlpha(glm::vec4 color, float alpha) {
    color.a = alpha;
    return color;
}

// The text program in use with its alpha at 1, for the per-letter draws.
bool useTextProgram() {
    const ProgramInfo* program = TextLabel::classState().textProgram;
    if (!program) return false;
    glUseProgram(program->program());
    glUniform1f(uniformLocation(UniformSlot::TextAlpha), 1.0f);
    return true;
}

void displayLetters(const TextLabel* label, float y, float size, const glm::vec4& color) {
    if (!label || !useTextProgram()) return;
    // Translated first and scaled second, so size acts on the letters alone: y 0.083 at size 0.7
    // is still 0.083.
    glm::mat4 model = glm::translate(glm::mat4(1), glm::vec3(0, y, kTextDepth));
    model = glm::scale(model, glm::vec3(size));
    label->displayDynamicTextWithMVPMatrix(projection() * model, color, 0, 1);
}

// A label's letters are textures, so it is rebuilt here, on the drawing thread.
void rebuildIfChanged(std::unique_ptr<TextLabel>& label, std::string& shown,
                      const std::string& text) {
    // The label is tested too: shown starts empty, so a first text that is empty would otherwise
    // leave the label null.
    if (label && shown == text) return;
    label = TextLabel::initDynamicWithText(text);
    shown = text;
}

}  // namespace

// During a lookup the two getters give the text just sent and "Searching...", so the labels are
// rebuilt when a lookup starts and again if its answer changes them.
void RegionMenu::refreshLabels() {
    auto lock = lockMenu();
    rebuildIfChanged(userInputTextLabel, userInputLabelText_, userInputText());
    rebuildIfChanged(foundLocationTextLabel, foundLocationLabelText_, foundLocationText().text);
}

// The base menu is drawn first because the rest lies on it, and refreshLabels() runs before the
// draws that read its labels. The alphas passed down carry t, the menu's own opacity.
void RegionMenu::display() {
    Menu::display();
    if (!Menu::classState().projection || !Menu::classState().menuProgram) return;
    refreshLabels();
    const GLStateScope depthOff({.depthTest = false});
    const float t = backgroundTransparency();
    displayFoundLocationTextLabel(t);
    // The two directions differ. Towards typing, at _currentFade 0.25 and t 1, the place is drawn
    // at 0.75 and the typing group at 0.25. On the way back the place is at full t from the first
    // frame and the typing group is not drawn.
    if (_fadeIn == kCurrentPlaceGroup) {
        displayGroup(kCurrentPlaceGroup, t);
    } else if (_fadeOut == kCurrentPlaceGroup) {
        displayGroup(kCurrentPlaceGroup, (1 - _currentFade) * t);
    }
    if (_fadeIn == kTypingGroup) displayGroup(kTypingGroup, _currentFade * t);
    // With no fade running, _mode alone picks the group, so it must already name the new group
    // when the fade ends.
    if (!crossFading()) displayGroup(_mode == 0 ? kCurrentPlaceGroup : kTypingGroup, t);
    displayMessages(t);
    displayTemperatureUnitsOptions(t);
}

void RegionMenu::displayGroup(Group group, float a) const {
    if (group == kCurrentPlaceGroup) displayExistingLocationText(a);
    if (group == kTypingGroup) displayLocationSelect(a);
}

void RegionMenu::displayFoundLocationTextLabel(float t) const {
    const glm::vec4 color = foundLocationText().known ? kDarkBlue : kDarkRed;
    displayLetters(foundLocationTextLabel.get(), -0.085f, 0.5f, withAlpha(color, t));
}

void RegionMenu::displayExistingLocationText(float a) const {
    displayLetters(userInputTextLabel.get(), kPlaceTextY, kPlaceTextSize, withAlpha(kDarkBlue, a));
}

// The entry field keeps the menu's opacity; the typed text and the cursor fade with the group.
void RegionMenu::displayLocationSelect(float a) const {
    // Earlier text draws may have left the text program in use, and the box needs the menu
    // program.
    glUseProgram(Menu::classState().menuProgram->program());
    displayMenuBox(box(kEntryBox));
    const TextLabel* label = typing_.label();
    displayLetters(label, kPlaceTextY, kPlaceTextSize, glm::vec4(0, 0, 0, a));
    if (!typing_.cursorShown()) return;
    // The cursor stands half the text's length right of the middle plus a small gap: a length of
    // 400 gives 400 * 0.001 * 0.7 / 2 + 0.005 = 0.145. Without a label it stands at 0.005.
    const float length = label ? label->dynamicTextLength() : 0.0f;
    TextLabel::displayFlatText("|", length * 0.001f * kPlaceTextSize / 2 + 0.005f, 0.088f,
                               kTextDepth, kPlaceTextSize, glm::vec4(0, 0, 0, a), 0, 0,
                               projection());
}

void RegionMenu::displayMessages(float t) const {
    const struct {
        const std::optional<RegionChoice::Message>& message;
        float y;
    } lines[] = {{choice_.message(), -0.89f}, {choice_.highMessage(), 0.05f}};
    for (const auto& line : lines) {
        if (!line.message) continue;
        // The message's own fade is multiplied by the menu's: 0.5 and 0.5 give 0.25.
        TextLabel::displayFlatText(line.message->text, 0, line.y, -2.0f, 1.6f,
                                   {0.5f, 0, 0, t * line.message->alpha()}, 0, 1, projection());
    }
}

void RegionMenu::displayTemperatureUnitsOptions(float a) const {
    const bool unitsF = choice_.unitsF();
    DockMenu::displayCheckBox(-0.758f, -0.5f, unitsF, _isTouchingFCheckBox,
                              backgroundTransparency());
    DockMenu::displayCheckBox(byScreen(0.6f, 0.618f), -0.5f, !unitsF, _isTouchingCCheckBox,
                              backgroundTransparency());
    const glm::vec4 black(0, 0, 0, a);
    const struct {
        float x;
        float letterShift;
        const char* letter;
    } units[] = {{byScreen(-0.64f, -0.77f), 0.0144f, "F"}, {byScreen(0.65f, 0.78f), 0.0072f, "C"}};
    // The letter starts where the small "o" (the degree sign) ends, so the two never overlap.
    for (const auto& unit : units) {
        // Drawing the "o" also returns its width. letterShift is the least distance: on the short
        // screen a width of 0.01 puts the F at -0.64 + 0.0144 = -0.6256, a width of 0.02 at -0.62.
        const float degreeWidth = TextLabel::displayFlatText("o", unit.x, -0.305f, -1.0f, 0.9f,
                                                             black, 0, 0, projection());
        TextLabel::displayFlatText(unit.letter, unit.x + std::max(unit.letterShift, degreeWidth),
                                   -0.365f, -1.0f, 1.8f, black, 0, 0, projection());
    }
}

}  // namespace lumora
