// The full-screen menus seen from the scene: answers to taps, fades in and out, drawing.
#include <array>

#include "host/Host.h"
#include "menus/IndexingPListMenu.h"
#include "menus/SettingsMenu.h"
#include "scene/LumoraViewController.h"

namespace lumora {
namespace {

// The order the fades advance in each frame, and the order the menus are drawn in (later
// menus over earlier ones). The organizer, the dock chooser, the region menu and the sleeping
// apps overlay join both lists once they exist.
constexpr std::array kFadeUpdateOrder{MenuMode::IndexingMenu, MenuMode::SettingsMenu};
constexpr std::array kMenuDrawOrder{MenuMode::SettingsMenu, MenuMode::IndexingMenu};
// The menus that hide the scene once shown, and whose fades hold back the scene's info bar.
// The sleeping apps overlay lets the scene show through.
constexpr std::array kSceneCoveringMenus{MenuMode::IndexingMenu, MenuMode::SettingsMenu,
                                         MenuMode::AppsOrganizer, MenuMode::DockChooser,
                                         MenuMode::RegionMenu};

}  // namespace

std::array<MenuFade, kMenuModeCount> LumoraViewController::initialMenuFades() {
    std::array<MenuFade, kMenuModeCount> fades{};
    fades[indexOf(MenuMode::SleepingAppsOverlay)].inEnd = FadeInEnd::AboveOne;
    return fades;
}

Menu* LumoraViewController::shownMenu(MenuMode mode) const {
    switch (mode) {
        case MenuMode::IndexingMenu:
            return _initPListMenu.get();
        case MenuMode::SettingsMenu:
            return _settingsMenu.get();
        default:
            return nullptr;
    }
}

void LumoraViewController::closeMenu(MenuMode mode) {
    if (mode == MenuMode::IndexingMenu) _initPListMenu.reset();
    if (mode == MenuMode::SettingsMenu) _settingsMenu.reset();
}

void LumoraViewController::showIndexingMenu() {
    _menuMode = MenuMode::IndexingMenu;
    const int apps = environment_.host ? int(environment_.host->allApplications().size()) : 0;
    _initPListMenu = std::make_unique<IndexingPListMenu>(apps);
    menuFade(MenuMode::IndexingMenu).transparency = 1;
    _initPListMenu->setBackgroundTransparency(1);
}

void LumoraViewController::openSettingsMenu() {
    MenuFade& fade = menuFade(MenuMode::SettingsMenu);
    fade.startFadingIn();
    fade.transparency = 0;
    _settingsMenu = std::make_unique<SettingsMenu>();
    _settingsMenu->setBackgroundTransparency(0);
    _menuMode = MenuMode::SettingsMenu;
}

void LumoraViewController::indexingMenuTouchBegan(Point p) {
    if (_initPListMenu) _initPListMenu->beganTapAtLocation(p.x, p.y);
}

void LumoraViewController::indexingMenuTouchEnded(Point p) {
    if (!_initPListMenu) return;
    switch (_initPListMenu->endedTapAtLocation(p.x, p.y)) {
        case IndexingPListMenu::kStartIndexing:
            startIndexing();
            break;
        case IndexingPListMenu::kDone: {
            finishIndexingThread();
            MenuFade& fade = menuFade(MenuMode::IndexingMenu);
            fade.startFadingOut();
            fade.transparency = 1;
            _menuMode = MenuMode::None;
            loadIconInformation();
            break;
        }
        case IndexingPListMenu::kNothing:
            break;
    }
}

void LumoraViewController::indexingMenuPanned(const PanMove&) {
    if (_initPListMenu) _initPListMenu->panning();
}

void LumoraViewController::settingsMenuTouchBegan(Point p) {
    if (_settingsMenu) _settingsMenu->beganTapAtLocation(p.x, p.y);
}

// The organizer, the dock chooser and the region menu open from here once they exist; until
// then their answers change nothing, like a tap beside the buttons.
void LumoraViewController::settingsMenuTouchEnded(Point) {
    if (!_settingsMenu) return;
    if (_settingsMenu->endedTap() == SettingsMenu::kClose) {
        menuFade(MenuMode::SettingsMenu).startFadingOut();
        _menuMode = MenuMode::None;
    }
}

void LumoraViewController::settingsMenuPanned(const PanMove&) {
    if (_settingsMenu) _settingsMenu->panning();
}

// A menu that has faded in is told so; one that has faded out is closed.
void LumoraViewController::advanceMenuFades(float dt) {
    for (MenuMode mode : kFadeUpdateOrder) {
        MenuFade& fade = menuFade(mode);
        const MenuFade::Step step = fade.step(dt);
        if (step == MenuFade::Step::FinishedIn && shownMenu(mode)) {
            shownMenu(mode)->setFinishedFadingIn(true);
        }
        if (step == MenuFade::Step::FinishedOut) closeMenu(mode);
        if (Menu* menu = shownMenu(mode)) menu->setBackgroundTransparency(fade.transparency);
    }
}

bool LumoraViewController::fadeTestPasses() const {
    for (MenuMode mode : kSceneCoveringMenus) {
        if (menuFade(mode).fadingOut) return false;
    }
    return true;
}

bool LumoraViewController::opaqueMenuShown() const {
    bool anyMenu = false;
    for (MenuMode mode : kMenuDrawOrder) anyMenu = anyMenu || shownMenu(mode) != nullptr;
    bool anyFade = false;
    for (MenuMode mode : kSceneCoveringMenus) anyFade = anyFade || menuFade(mode).fading();
    return anyMenu && !anyFade;
}

void LumoraViewController::drawMenus() const {
    for (MenuMode mode : kMenuDrawOrder) {
        if (Menu* menu = shownMenu(mode)) menu->display();
    }
}

}  // namespace lumora
