// The keyboard and the wheel in the menus and the running-apps overlay. In the overlay Left
// and Right choose the app in the centre, Return switches to it and Delete ends it; Escape
// stays the home button, which closes it.
#include "menus/AppsMenu.h"
#include "menus/DockMenu.h"
#include "menus/IndexingPListMenu.h"
#include "menus/SettingsMenu.h"
#include "menus/SleepingAppsOverlay.h"
#include "scene/LumoraViewController.h"

namespace lumora {

bool LumoraViewController::menuKeyPressed(Key key) {
    if (_menuMode == MenuMode::SleepingAppsOverlay) return overlayKeyPressed(key);
    switch (_menuMode) {
        case MenuMode::SettingsMenu:
            return buttonKeyPressed(key, SettingsMenu::buttonCentres(), true);
        case MenuMode::DockChooser:
            return buttonKeyPressed(key, {DockMenu::okCentre()}, false);
        case MenuMode::IndexingMenu:
            return buttonKeyPressed(key, {IndexingPListMenu::bandCentre()}, false);
        default:
            return false;
    }
}

// A menu's buttons by key: the focused one is held pressed, as under a finger, so it shows the
// pressed look; Tab and the arrows let it go and press the next, Return lifts the finger from
// it, and Escape presses and lifts the last button where that is Back.
bool LumoraViewController::buttonKeyPressed(Key key,
                                            const std::vector<std::pair<float, float>>& centres,
                                            bool lastIsBack) {
    KeyboardFocus& focus = keys_.focus;
    const MenuLayer* shown = shownMenu(_menuMode);
    if (focus.menu != shown) {
        focus.menu = shown;
        focus.menuButton = 0;
        focus.menuButtonHeld = false;
    }
    const int count = int(centres.size());
    auto at = [&](int button) {
        return Point{centres[size_t(button)].first, centres[size_t(button)].second};
    };
    const TouchSlot& slot = touchSlot();
    auto press = [&](int button) {
        if (slot.began) (this->*slot.began)(at(button));
        focus.menuButtonHeld = true;
    };
    auto letGo = [&] {
        if (focus.menuButtonHeld && slot.panned)
            (this->*slot.panned)({{0, 0}, at(focus.menuButton), 0});
        focus.menuButtonHeld = false;
    };
    auto lift = [&] {
        focus.menuButtonHeld = false;
        if (slot.ended) (this->*slot.ended)(at(focus.menuButton));
    };
    switch (key) {
        case Key::Tab:
        case Key::Right:
        case Key::Down:
        case Key::Left:
        case Key::Up: {
            const bool back = key == Key::Left || key == Key::Up;
            const int next = focus.menuButtonHeld
                                 ? (focus.menuButton + (back ? count - 1 : 1)) % count
                                 : focus.menuButton;
            letGo();
            focus.menuButton = next;
            press(next);
            return true;
        }
        case Key::Return:
            if (!focus.menuButtonHeld) press(focus.menuButton);
            lift();
            return true;
        case Key::Escape:
            if (!lastIsBack) return false;
            letGo();
            focus.menuButton = count - 1;
            press(focus.menuButton);
            lift();
            return true;
        default:
            return false;
    }
}

// The wheel scrolls the organizer's list and the running apps, positive towards their ends.
void LumoraViewController::menuWheelTurned(int notches) {
    if (_menuMode == MenuMode::AppsOrganizer && appsMenu()) appsMenu()->scrollList(notches);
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
