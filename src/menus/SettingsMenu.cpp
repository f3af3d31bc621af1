/*
 * Lays out four labelled buttons and turns a tap on one into an answer for the caller. One table,
 * kButtons, ties each button's touch flag to its box and its answer, and tap start, tap end and
 * pan all loop over it. A tap start sets the flag and highlights the box; the tap end or a pan
 * undoes both, and only the tap end answers.
 */
#include "menus/SettingsMenu.h"

namespace lumora {
namespace {

const glm::vec4 kBlack(0, 0, 0, 1);
const glm::vec4 kWhite(1, 1, 1, 1);

// ButtonBox counts on this order: the header band and the dividers take 0 to 2, the buttons 3 to
// 6.
std::vector<MenuBox> settingsBoxes() {
    const float wide = Menu::byScreen(1.052f, 1.245f);
    const float divider = Menu::byScreen(0.9f, 1.093f);
    const float left = Menu::byScreen(-0.455f, -0.54f);
    const float right = Menu::byScreen(0.455f, 0.54f);
    return {
        {0, 0.59f, wide, 0.11f, 2},      // header band
        {0, -0.14f, 0.01f, 0.5f, 0},     // vertical divider
        {0, -0.14f, divider, 0.01f, 0},  // horizontal divider
        {left, 0.2f, 0.3f, 0.1f, 1},     // "Apps"
        {right, 0.2f, 0.3f, 0.1f, 1},    // "Dock"
        {left, -0.3f, 0.3f, 0.1f, 1},    // "Region"
        {right, -0.3f, 0.3f, 0.1f, 1},   // "Back"
    };
}

std::vector<MenuText> settingsTexts() {
    const float l = Menu::byScreen(-0.207f, -0.245f);
    const float r = Menu::byScreen(0.207f, 0.245f);
    auto caption = [](float x, float y, float size, glm::vec4 color, const char* text) {
        return MenuText{x, y, size, color, 1, text};
    };
    return {
        caption(0, 0.2f, 0.9f, kBlack, "Settings"),
        caption(l, 0.071f, 0.9f, kWhite, "Apps"),
        caption(r, 0.071f, 0.9f, kWhite, "Dock"),
        caption(l, -0.157f, 0.9f, kWhite, "Region"),
        caption(r, -0.157f, 0.9f, kWhite, "Back"),
        caption(l, 0.0f, 0.4f, kBlack, "Organize your apps and"),
        caption(l, -0.035f, 0.4f, kBlack, "folders in Lumora"),
        caption(r, 0.0f, 0.4f, kBlack, "Choose which items"),
        caption(r, -0.035f, 0.4f, kBlack, "appear in the dock"),
        caption(l, -0.228f, 0.4f, kBlack, "Select which city"),
        caption(l, -0.263f, 0.4f, kBlack, "the Weather tab uses"),
        caption(r, -0.228f, 0.4f, kBlack, "Cancel and return"),
        caption(r, -0.263f, 0.4f, kBlack, "to Lumora"),
    };
}

// Inclusive touch rectangle in screen points.
struct TouchArea {
    float left, right, top, bottom;
    bool contains(float x, float y) const {
        return x >= left && x <= right && y >= top && y <= bottom;
    }
};

// Picks column and row separately: the "Dock" button on the tall screen gets x 339 ... 477 and y
// 92 ... 138. A box that is none of the first three buttons falls through to the area of "Back".
TouchArea areaOf(int box) {
    const bool tall = Menu::isTallScreen();
    const bool leftColumn = box == SettingsMenu::kAppsBox || box == SettingsMenu::kRegionBox;
    const bool upperRow = box == SettingsMenu::kAppsBox || box == SettingsMenu::kDockBox;
    TouchArea area{};
    if (leftColumn) {
        area.left = tall ? 92 : 67;
        area.right = tall ? 229 : 204;
    } else {
        area.left = tall ? 339 : 277;
        area.right = tall ? 477 : 414;
    }
    if (upperRow) {
        area.top = tall ? 92 : 93;
        area.bottom = 138;
    } else {
        area.top = tall ? 207 : 208;
        area.bottom = tall ? 252 : 253;
    }
    return area;
}

}  // namespace

// Member pointers let one loop reach the flags of whichever instance runs it, though the table
// itself is shared.
const SettingsMenu::Button SettingsMenu::kButtons[4] = {
    {&SettingsMenu::_isTouchingAppsButton, kAppsBox, kAppsOrganizer},
    {&SettingsMenu::_isTouchingDockButton, kDockBox, kDockChooser},
    {&SettingsMenu::_isTouchingRegionButton, kRegionBox, kRegionMenu},
    {&SettingsMenu::_isTouchingBackButton, kBackBox, kClose},
};

SettingsMenu::SettingsMenu() {
    setLists(settingsBoxes(), settingsTexts());
}

void SettingsMenu::beganTapAtLocation(float x, float y) {
    for (const Button& button : kButtons) {
        if (!areaOf(button.box).contains(x, y)) continue;
        // "Back" reacts only once the menu is fully shown; the other buttons react at once.
        if (button.box == kBackBox && !finishedFadingIn()) continue;
        // The loop needs no break: on the short screen the columns end at 204 and start again at
        // 277, the rows end at 138 and start again at 208, so a point hits at most one button.
        this->*button.flag = true;
        highlightButton(button.box);
    }
}

std::vector<std::pair<float, float>> SettingsMenu::buttonCentres() {
    std::vector<std::pair<float, float>> centres;
    for (int box : {kAppsBox, kDockBox, kRegionBox, kBackBox}) {
        const TouchArea area = areaOf(box);
        // For "Apps" on the short screen: (67 + 204) / 2 = 135.5 and (93 + 138) / 2 = 115.5, a
        // point that beganTapAtLocation() takes for that button.
        centres.emplace_back((area.left + area.right) / 2, (area.top + area.bottom) / 2);
    }
    return centres;
}

SettingsMenu::Answer SettingsMenu::endedTap() {
    for (const Button& button : kButtons) {
        if (!(this->*button.flag)) continue;
        // Cleared before the return, so a second call without a new tap start does not repeat the
        // answer.
        this->*button.flag = false;
        unhighlightButton(button.box);
        return button.answer;
    }
    return kNothing;
}

void SettingsMenu::panning() {
    for (const Button& button : kButtons) {
        if (!(this->*button.flag)) continue;
        this->*button.flag = false;
        unhighlightButton(button.box);
    }
}

}  // namespace lumora
