// The full-screen menus seen from the scene: answers to taps, fades in and out, drawing.
#include <array>

#include "base/Paths.h"
#include "catalogue/IconCatalogue.h"
#include "host/Host.h"
#include "menus/AppsMenu.h"
#include "menus/DockMenu.h"
#include "menus/IndexingPListMenu.h"
#include "menus/RegionMenu.h"
#include "menus/SettingsMenu.h"
#include "menus/SleepingAppsOverlay.h"
#include "scene/LumoraViewController.h"
#include "tabs/Tab.h"
#include "tabs/TabWeather.h"
#include "text/TextInput.h"
#include "weathermodel/RegionFile.h"

namespace lumora {
namespace {

// The order the fades advance in each frame, and the order the menus are drawn in (later
// menus over earlier ones). The sleeping apps overlay joins both lists once it exists.
constexpr std::array kFadeUpdateOrder{MenuMode::IndexingMenu, MenuMode::SettingsMenu,
                                      MenuMode::AppsOrganizer, MenuMode::DockChooser,
                                      MenuMode::RegionMenu};
constexpr std::array kMenuDrawOrder{MenuMode::SettingsMenu, MenuMode::AppsOrganizer,
                                    MenuMode::DockChooser, MenuMode::RegionMenu,
                                    MenuMode::IndexingMenu};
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
        case MenuMode::AppsOrganizer:
            return _appsMenu.get();
        case MenuMode::DockChooser:
            return _dockMenu.get();
        case MenuMode::RegionMenu:
            return _regionMenu.get();
        default:
            return nullptr;
    }
}

void LumoraViewController::closeMenu(MenuMode mode) {
    if (mode == MenuMode::IndexingMenu) _initPListMenu.reset();
    if (mode == MenuMode::SettingsMenu) _settingsMenu.reset();
    if (mode == MenuMode::AppsOrganizer) _appsMenu.reset();
    if (mode == MenuMode::DockChooser) _dockMenu.reset();
    if (mode == MenuMode::RegionMenu) _regionMenu.reset();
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

void LumoraViewController::settingsMenuTouchEnded(Point) {
    if (!_settingsMenu) return;
    switch (_settingsMenu->endedTap()) {
        case SettingsMenu::kClose:
            menuFade(MenuMode::SettingsMenu).startFadingOut();
            _menuMode = MenuMode::None;
            break;
        case SettingsMenu::kAppsOrganizer:
            openAppsMenu();
            break;
        case SettingsMenu::kDockChooser:
            openDockMenu();
            break;
        case SettingsMenu::kRegionMenu:
            openRegionMenu();
            break;
        default:
            break;
    }
}

void LumoraViewController::settingsMenuPanned(const PanMove&) {
    if (_settingsMenu) _settingsMenu->panning();
}

// ---- The organizer, the dock chooser and the region menu, opened from the settings menu ----

namespace {

void fadeIn(MenuFade& fade, Menu& menu) {
    fade.startFadingIn();
    fade.transparency = 0;
    menu.setBackgroundTransparency(0);
}

}  // namespace

void LumoraViewController::openAppsMenu() {
    if (!environment_.host) return;
    menuFade(MenuMode::SettingsMenu).startFadingOut();
    const PlistDict catalogue = catalogue_ ? catalogue_->subNodeDictionary() : PlistDict{};
    _appsMenu = std::make_unique<AppsMenu>(catalogue, *environment_.host);
    fadeIn(menuFade(MenuMode::AppsOrganizer), *_appsMenu);
    _menuMode = MenuMode::AppsOrganizer;
}

void LumoraViewController::openDockMenu() {
    menuFade(MenuMode::SettingsMenu).startFadingOut();
    _dockMenu = std::make_unique<DockMenu>(_dockDictionary);
    fadeIn(menuFade(MenuMode::DockChooser), *_dockMenu);
    _menuMode = MenuMode::DockChooser;
}

void LumoraViewController::openRegionMenu() {
    menuFade(MenuMode::SettingsMenu).startFadingOut();
    _regionMenu = std::make_unique<RegionMenu>(TabWeather::regionInfoPlistDictionary(),
                                               TabWeather::makeProvider(),
                                               Paths::dataPath(region::kFileName));
    fadeIn(menuFade(MenuMode::RegionMenu), *_regionMenu);
    _menuMode = MenuMode::RegionMenu;
}

void LumoraViewController::appsMenuTouchBegan(Point p) {
    if (_appsMenu) _appsMenu->startedTouchingAtLocation(p.x, p.y);
}

// "OK" wrote icons.plist: the scene is rebuilt from it while the organizer fades out.
void LumoraViewController::appsMenuTouchEnded(Point) {
    if (!_appsMenu || _appsMenu->endedTouch() != AppsMenu::kDone) return;
    menuFade(MenuMode::AppsOrganizer).startFadingOut();
    _menuMode = MenuMode::None;
    reloadIconInformation();
}

void LumoraViewController::appsMenuPanned(const PanMove& move) {
    if (_appsMenu) _appsMenu->pannedWithOffsetX(move.offset.x, move.offset.y);
}

// The view's velocity in scene axes: x along the pan's x offset, y against its y offset.
void LumoraViewController::appsMenuPanEnded(Point velocity) {
    if (_appsMenu) _appsMenu->endedPanWithVelX(velocity.y, velocity.x);
}

void LumoraViewController::dockMenuTouchBegan(Point p) {
    if (_dockMenu) _dockMenu->beganTapAtLocation(p.x, p.y);
}

void LumoraViewController::dockMenuTouchEnded(Point) {
    if (!_dockMenu || !_dockMenu->endedTap()) return;
    menuFade(MenuMode::DockChooser).startFadingOut();
    _menuMode = MenuMode::None;
    reloadDockItems();
}

void LumoraViewController::dockMenuPanned(const PanMove&) {
    if (_dockMenu) _dockMenu->panning();
}

void LumoraViewController::regionMenuTouchBegan(Point p) {
    if (_regionMenu) _regionMenu->beganTapAtLocation(p.x, p.y);
}

// "OK" wrote region.plist: a first-run lookup still under way must not overwrite the choice,
// and the weather tabs fetch for the new place while the menu fades out.
void LumoraViewController::regionMenuTouchEnded(Point) {
    if (!_regionMenu || !_regionMenu->endedTap()) return;
    TabWeather::stopDeterminingLocationForFirstRun();
    menuFade(MenuMode::RegionMenu).startFadingOut();
    _menuMode = MenuMode::None;
    Tab::reloadRegionPlistForWeatherTabs();
}

void LumoraViewController::regionMenuPanned(const PanMove&) {
    if (_regionMenu) _regionMenu->panning();
}

// ---- Keyboard ----

namespace {

// The keyboard goes to the menu that is typing, if any.
TextInput* typingInput(const std::unique_ptr<AppsMenu>& appsMenu,
                       const std::unique_ptr<RegionMenu>& regionMenu) {
    if (appsMenu && appsMenu->textInput()) return appsMenu->textInput();
    return regionMenu ? regionMenu->textInput() : nullptr;
}

}  // namespace

void LumoraViewController::insertText(const std::string& text) {
    if (TextInput* input = typingInput(_appsMenu, _regionMenu)) input->typeText(text);
}

void LumoraViewController::deleteBackward() {
    if (TextInput* input = typingInput(_appsMenu, _regionMenu)) input->deleteBackward();
}

bool LumoraViewController::shiftRequested() const {
    TextInput* input = typingInput(_appsMenu, _regionMenu);
    return input && input->shift();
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
    // The organizer's own animations run with the fades.
    if (_appsMenu) _appsMenu->updateSinceLastUpdate(dt);
    if (_regionMenu) _regionMenu->updateSinceLastUpdate(dt);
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
        // The running-apps overlay comes after the other menus, under the indexing menu.
        if (mode == MenuMode::IndexingMenu && _sleepingAppsOverlay) _sleepingAppsOverlay->display();
        if (Menu* menu = shownMenu(mode)) menu->display();
    }
}

}  // namespace lumora
