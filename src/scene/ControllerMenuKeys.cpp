// The keyboard and the wheel in the menus and the running-apps overlay. In the overlay Left
// and Right choose the app in the centre, Return switches to it and Delete ends it; Escape
// stays the home button, which closes it.
#include "menus/SleepingAppsOverlay.h"
#include "scene/LumoraViewController.h"

namespace lumora {

bool LumoraViewController::menuKeyPressed(Key key) {
    if (_menuMode == MenuMode::SleepingAppsOverlay) return overlayKeyPressed(key);
    return false;
}

void LumoraViewController::menuWheelTurned(int notches) {
    SleepingAppsOverlay* overlay = sleepingAppsOverlay();
    if (_menuMode != MenuMode::SleepingAppsOverlay || !overlay) return;
    for (int k = 0; k < std::abs(notches); ++k) overlay->centreNeighbour(notches > 0 ? 1 : -1);
}

bool LumoraViewController::overlayKeyPressed(Key key) {
    SleepingAppsOverlay* overlay = sleepingAppsOverlay();
    if (!overlay) return false;
    switch (key) {
        case Key::Left:
        case Key::Right:
            overlay->centreNeighbour(key == Key::Right ? 1 : -1);
            return true;
        case Key::Return:
            if (overlay->finishedFadingIn() && overlay->switchToCentre()) {
                menuFade(MenuMode::SleepingAppsOverlay).startFadingOut();
                _menuMode = MenuMode::None;
            }
            return true;
        case Key::Delete:
        case Key::Backspace:
            if (overlay->finishedFadingIn()) overlay->endCentre();
            return true;
        default:
            return false;
    }
}

}  // namespace lumora
