// The running-apps overlay in the controller: opened by a double press of the home button, faded
// in over the scene like a menu, given touches and pans, closed by the home button or by switching
// to an app.
#include "base/Paths.h"
#include "menus/SleepingAppsOverlay.h"
#include "scene/LumoraViewController.h"

namespace lumora {

void LumoraViewController::openSleepingAppsOverlay() {
    menuSlot<MenuMode::SleepingAppsOverlay>() =
        std::make_unique<SleepingAppsOverlay>(Paths::dataPath("sleepingApps.plist"));
    fadeInMenu(MenuMode::SleepingAppsOverlay);
}

void LumoraViewController::overlayTouchBegan(Point p) {
    if (SleepingAppsOverlay* overlay = sleepingAppsOverlay())
        overlay->startedTouchingAtLocation(p.x, p.y);
}

// Switching to an app closes the overlay.
void LumoraViewController::overlayTouchEnded(Point) {
    SleepingAppsOverlay* overlay = sleepingAppsOverlay();
    if (!overlay || !overlay->endedTouch()) return;
    menuFade(MenuMode::SleepingAppsOverlay).startFadingOut();
    _menuMode = MenuMode::None;
}

void LumoraViewController::overlayPanned(const PanMove& move) {
    if (SleepingAppsOverlay* overlay = sleepingAppsOverlay())
        overlay->pannedWithOffsetX(move.offset.x, move.offset.y);
}

// The view's velocity in scene axes, as the organizer takes it.
void LumoraViewController::overlayPanEnded(Point velocity) {
    if (SleepingAppsOverlay* overlay = sleepingAppsOverlay())
        overlay->endedPanWithVelX(velocity.y, velocity.x);
}

void LumoraViewController::dumpSleepingAppsOverlay(PlistDict& s) const {
    s["_sleepingAppsOverlayTransparency"] =
        double(menuFade(MenuMode::SleepingAppsOverlay).transparency);
    const SleepingAppsOverlay* shown = sleepingAppsOverlay();
    if (!shown) {
        s["_sleepingAppsOverlay"] = false;
        return;
    }
    PlistDict overlay;
    shown->writeState(overlay);
    s["_sleepingAppsOverlay"] = std::move(overlay);
}

}  // namespace lumora
