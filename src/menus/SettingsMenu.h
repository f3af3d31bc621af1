#pragma once
// The settings hub: four buttons that open the apps organizer, the dock chooser or the region
// menu, or close the hub. It only reports which button was tapped.
#include <utility>
#include <vector>

#include "menus/Menu.h"

namespace lumora {

class SettingsMenu : public Menu {
public:
    // Answers of endedTap().
    enum Answer { kNothing = 0, kAppsOrganizer = 1, kDockChooser = 2, kRegionMenu = 3, kClose = 4 };
    // Box indices of the four buttons.
    enum ButtonBox { kAppsBox = 3, kDockBox = 4, kRegionBox = 5, kBackBox = 6 };

    SettingsMenu();

    // Points in landscape screen points (x 0 ... 480 or 568, y 0 at the top ... 320).
    void beganTapAtLocation(float x, float y);
    Answer endedTap();
    void panning();
    // The middle of each button, in the order the keyboard's Tab visits them; Back is last.
    static std::vector<std::pair<float, float>> buttonCentres();
    void highlightButton(int box) { setBoxKind(box, 0); }
    void unhighlightButton(int box) { setBoxKind(box, 1); }

    bool isTouchingAppsButton() const { return _isTouchingAppsButton; }
    bool isTouchingDockButton() const { return _isTouchingDockButton; }
    bool isTouchingRegionButton() const { return _isTouchingRegionButton; }
    bool isTouchingBackButton() const { return _isTouchingBackButton; }

private:
    struct Button {
        bool SettingsMenu::*flag;
        int box;
        Answer answer;
    };
    static const Button kButtons[4];  // in the order a tap end looks at them

    bool _isTouchingAppsButton = false;
    bool _isTouchingDockButton = false;
    bool _isTouchingRegionButton = false;
    bool _isTouchingBackButton = false;
};

}  // namespace lumora
