// The running-apps overlay in the controller: opened by a double press of the home button, faded
// in over the scene, given touches and pans, closed by the home button or by switching to an app.
#include "base/Paths.h"
#include "menus/SleepingAppsOverlay.h"
#include "scene/LumoraViewController.h"

namespace lumora {

void LumoraViewController::openSleepingAppsOverlay() {
    MenuFade& fade = menuFade(MenuMode::SleepingAppsOverlay);
    fade.startFadingIn();
    fade.transparency = 0;
    _sleepingAppsOverlay =
        std::make_unique<SleepingAppsOverlay>(Paths::dataPath("sleepingApps.plist"));
    _sleepingAppsOverlay->setBackgroundTransparency(0);
    _menuMode = MenuMode::SleepingAppsOverlay;
}

void LumoraViewController::advanceSleepingAppsOverlay(float dt) {
    MenuFade& fade = menuFade(MenuMode::SleepingAppsOverlay);
    const MenuFade::Step step = fade.step(dt);
    if (step == MenuFade::Step::FinishedOut) {
        _sleepingAppsOverlay.reset();
        return;
    }
    if (!_sleepingAppsOverlay) return;
    if (step == MenuFade::Step::FinishedIn) _sleepingAppsOverlay->setFinishedFadingIn(true);
    _sleepingAppsOverlay->setBackgroundTransparency(fade.transparency);
    _sleepingAppsOverlay->updateSinceLastUpdate(dt);
}

void LumoraViewController::overlayTouchBegan(Point p) {
    if (_sleepingAppsOverlay) _sleepingAppsOverlay->startedTouchingAtLocation(p.x, p.y);
}

// Switching to an app closes the overlay.
void LumoraViewController::overlayTouchEnded(Point) {
    if (!_sleepingAppsOverlay || !_sleepingAppsOverlay->endedTouch()) return;
    menuFade(MenuMode::SleepingAppsOverlay).startFadingOut();
    _menuMode = MenuMode::None;
}

void LumoraViewController::overlayPanned(const PanMove& move) {
    if (_sleepingAppsOverlay) _sleepingAppsOverlay->pannedWithOffsetX(move.offset.x, move.offset.y);
}

// The view's velocity in scene axes, as the organizer takes it.
void LumoraViewController::overlayPanEnded(Point velocity) {
    if (_sleepingAppsOverlay) _sleepingAppsOverlay->endedPanWithVelX(velocity.y, velocity.x);
}

void LumoraViewController::dumpSleepingAppsOverlay(PlistDict& s) const {
    s["_sleepingAppsOverlayTransparency"] =
        double(menuFade(MenuMode::SleepingAppsOverlay).transparency);
    if (!_sleepingAppsOverlay) {
        s["_sleepingAppsOverlay"] = false;
        return;
    }
    PlistDict overlay;
    _sleepingAppsOverlay->writeState(overlay);
    s["_sleepingAppsOverlay"] = std::move(overlay);
}

}  // namespace lumora
