// The full-screen menus seen from the scene: answers to taps, fades in and out, drawing.
#include "host/Host.h"
#include "menus/IndexingPListMenu.h"
#include "menus/SettingsMenu.h"
#include "scene/LumoraViewController.h"

namespace lumora {
namespace {

// One fade step: moves the transparency by dt towards the end its direction has.
enum class FadeEnd { Running, In, Out };

FadeEnd stepFade(float& transparency, bool& fadingIn, bool& fadingOut, float dt) {
    if (fadingIn) {
        transparency += dt;
        if (transparency >= 1) {
            transparency = 1;
            fadingIn = false;
            return FadeEnd::In;
        }
    } else if (fadingOut) {
        transparency -= dt;
        if (transparency <= 0) {
            transparency = 0;
            fadingOut = false;
            return FadeEnd::Out;
        }
    }
    return FadeEnd::Running;
}

}  // namespace

void LumoraViewController::showIndexingMenu() {
    _menuMode = 1;
    const int apps = environment_.host ? int(environment_.host->allApplications().size()) : 0;
    _initPListMenu = std::make_unique<IndexingPListMenu>(apps);
    _menuPListTransparency = 1;
    _initPListMenu->setBackgroundTransparency(1);
}

void LumoraViewController::openSettingsMenu() {
    _menuSettingsFadingIn = true;
    _menuSettingsFadingOut = false;
    _menuSettingsTransparency = 0;
    _settingsMenu = std::make_unique<SettingsMenu>();
    _settingsMenu->setBackgroundTransparency(0);
    _menuMode = 2;
}

void LumoraViewController::endMenuTouch(Point p) {
    if (_menuMode == 1 && _initPListMenu) {
        const int answer = _initPListMenu->endedTapAtLocation(p.x, p.y);
        if (answer == 0) {
            startIndexing();
        } else if (answer == 1) {
            finishIndexingThread();
            _menuPListFading = true;
            _menuPListTransparency = 1;
            _menuMode = 0;
            loadIconInformation();
        }
    }
    // Modes 3, 4 and 5 (the organizer, the dock chooser, the region menu) answer here.
    if (_menuMode == 2 && _settingsMenu) {
        // Answers 1 to 3 open the organizer, the dock chooser and the region menu once they
        // exist; until then they change nothing, like any other answer.
        if (_settingsMenu->endedTap() == 4) {
            _menuSettingsFadingOut = true;
            _menuSettingsFadingIn = false;
            _menuMode = 0;
        }
    }
    // Mode 6 (the sleeping apps overlay) and the info bar's settings request follow here.
}

void LumoraViewController::advanceMenuFades(float dt) {
    if (_menuPListFading) {
        _menuPListTransparency -= dt;
        if (_menuPListTransparency <= 0) {
            _menuPListTransparency = 0;
            _menuPListFading = false;
            _initPListMenu.reset();
        }
    }
    if (_initPListMenu) _initPListMenu->setBackgroundTransparency(_menuPListTransparency);

    const FadeEnd settings = stepFade(_menuSettingsTransparency, _menuSettingsFadingIn,
                                      _menuSettingsFadingOut, dt);
    if (settings == FadeEnd::In && _settingsMenu) _settingsMenu->setFinishedFadingIn(true);
    if (settings == FadeEnd::Out) _settingsMenu.reset();
    if (_settingsMenu) _settingsMenu->setBackgroundTransparency(_menuSettingsTransparency);
}

bool LumoraViewController::opaqueMenuShown() const {
    const bool anyMenu = _settingsMenu || _initPListMenu;
    const bool anyFade = _menuSettingsFadingIn || _menuSettingsFadingOut || _menuAppsFadingIn ||
                         _menuAppsFadingOut || _menuDockFadingIn || _menuDockFadingOut ||
                         _menuRegionFadingIn || _menuRegionFadingOut || _menuPListFading;
    return anyMenu && !anyFade;
}

void LumoraViewController::drawMenus() const {
    if (_settingsMenu) _settingsMenu->display();
    if (_initPListMenu) _initPListMenu->display();
}

}  // namespace lumora
