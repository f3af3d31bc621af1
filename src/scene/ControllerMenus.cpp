// The full-screen menus seen from the scene: opening them, their answers to taps, the keyboard.
// What every menu shares (fades, drawing, touch dispatch) is in ControllerMenuTable.cpp.
#include "base/Paths.h"
#include "catalogue/IconCatalogue.h"
#include "host/Host.h"
#include "menus/AppsMenu.h"
#include "menus/DockMenu.h"
#include "menus/IndexingPListMenu.h"
#include "menus/RegionMenu.h"
#include "menus/SettingsMenu.h"
#include "scene/LumoraViewController.h"
#include "tabs/Tab.h"
#include "tabs/TabWeather.h"
#include "text/TextInput.h"
#include "weathermodel/RegionFile.h"

namespace lumora {
// The first run's indexing menu shows at once, fully opaque.
void LumoraViewController::showIndexingMenu() {
    _menuMode = MenuMode::IndexingMenu;
    const int apps = environment_.host ? int(environment_.host->allApplications().size()) : 0;
    menuSlot<MenuMode::IndexingMenu>() = std::make_unique<IndexingPListMenu>(apps);
    menuFade(MenuMode::IndexingMenu).transparency = 1;
    indexingMenu()->setBackgroundTransparency(1);
}

void LumoraViewController::openSettingsMenu() {
    menuSlot<MenuMode::SettingsMenu>() = std::make_unique<SettingsMenu>();
    fadeInMenu(MenuMode::SettingsMenu);
}

void LumoraViewController::indexingMenuTouchBegan(Point p) {
    if (IndexingPListMenu* menu = indexingMenu()) menu->beganTapAtLocation(p.x, p.y);
}

void LumoraViewController::indexingMenuTouchEnded(Point p) {
    IndexingPListMenu* menu = indexingMenu();
    if (!menu) return;
    switch (menu->endedTapAtLocation(p.x, p.y)) {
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
    if (IndexingPListMenu* menu = indexingMenu()) menu->panning();
}

void LumoraViewController::settingsMenuTouchBegan(Point p) {
    if (SettingsMenu* menu = settingsMenu()) menu->beganTapAtLocation(p.x, p.y);
}

void LumoraViewController::settingsMenuTouchEnded(Point) {
    SettingsMenu* menu = settingsMenu();
    if (!menu) return;
    switch (menu->endedTap()) {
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
    if (SettingsMenu* menu = settingsMenu()) menu->panning();
}

// ---- The organizer, the dock chooser and the region menu, opened from the settings menu ----

void LumoraViewController::openAppsMenu() {
    if (!environment_.host) return;
    const PlistDict catalogue = catalogue_ ? catalogue_->subNodeDictionary() : PlistDict{};
    menuSlot<MenuMode::AppsOrganizer>() = std::make_unique<AppsMenu>(catalogue, *environment_.host);
    fadeInMenu(MenuMode::AppsOrganizer);
}

void LumoraViewController::openDockMenu() {
    menuSlot<MenuMode::DockChooser>() = std::make_unique<DockMenu>(_dockDictionary);
    fadeInMenu(MenuMode::DockChooser);
}

void LumoraViewController::openRegionMenu() {
    menuSlot<MenuMode::RegionMenu>() = std::make_unique<RegionMenu>(
        TabWeather::regionInfoPlistDictionary(), TabWeather::makeProvider(),
        Paths::dataPath(region::kFileName));
    fadeInMenu(MenuMode::RegionMenu);
}

void LumoraViewController::appsMenuTouchBegan(Point p) {
    if (AppsMenu* menu = appsMenu()) menu->startedTouchingAtLocation(p.x, p.y);
}

// "OK" wrote icons.plist: the scene is rebuilt from it while the organizer fades out.
void LumoraViewController::appsMenuTouchEnded(Point) {
    AppsMenu* menu = appsMenu();
    if (menu && menu->endedTouch() == AppsMenu::kDone) closeAppsMenu();
}

void LumoraViewController::closeAppsMenu() {
    menuFade(MenuMode::AppsOrganizer).startFadingOut();
    _menuMode = MenuMode::None;
    const AppsOrganizer& organizer = appsMenu()->organizer();
    if (!organizer.saved() && catalogue_) catalogue_->keepUnsaved(organizer.catalogue());
    reloadIconInformation();
}

// After a failed save the home button (Escape) closes the organizer or the chooser as a second
// "OK" would.
bool LumoraViewController::closeUnsavedMenuOnHome() {
    if (_menuMode == MenuMode::AppsOrganizer && appsMenu()->organizer().saveFailed()) {
        closeAppsMenu();
    } else if (_menuMode == MenuMode::DockChooser && dockMenu()->saveFailed()) {
        closeDockMenu();
    } else {
        return false;
    }
    return true;
}

void LumoraViewController::appsMenuPanned(const PanMove& move) {
    if (AppsMenu* menu = appsMenu()) menu->pannedWithOffsetX(move.offset.x, move.offset.y);
}

// The view's velocity in scene axes: x along the pan's x offset, y against its y offset.
void LumoraViewController::appsMenuPanEnded(Point velocity) {
    if (AppsMenu* menu = appsMenu()) menu->endedPanWithVelX(velocity.y, velocity.x);
}

void LumoraViewController::dockMenuTouchBegan(Point p) {
    if (DockMenu* menu = dockMenu()) menu->beganTapAtLocation(p.x, p.y);
}

void LumoraViewController::dockMenuTouchEnded(Point) {
    DockMenu* menu = dockMenu();
    if (menu && menu->endedTap()) closeDockMenu();
}

void LumoraViewController::closeDockMenu() {
    menuFade(MenuMode::DockChooser).startFadingOut();
    _menuMode = MenuMode::None;
    const DockMenu& menu = *dockMenu();
    reloadDockItems(menu.saved() ? nullptr : &menu.choice().dockDictionary());
}

void LumoraViewController::dockMenuPanned(const PanMove&) {
    if (DockMenu* menu = dockMenu()) menu->panning();
}

void LumoraViewController::regionMenuTouchBegan(Point p) {
    if (RegionMenu* menu = regionMenu()) menu->beganTapAtLocation(p.x, p.y);
}

// "OK" wrote region.plist: a first-run lookup still under way must not overwrite the choice,
// and the weather tabs fetch for the new place while the menu fades out.
void LumoraViewController::regionMenuTouchEnded(Point) {
    RegionMenu* menu = regionMenu();
    if (!menu || !menu->endedTap()) return;
    TabWeather::stopDeterminingLocationForFirstRun();
    menuFade(MenuMode::RegionMenu).startFadingOut();
    _menuMode = MenuMode::None;
    Tab::reloadRegionPlistForWeatherTabs();
}

void LumoraViewController::regionMenuPanned(const PanMove&) {
    if (RegionMenu* menu = regionMenu()) menu->panning();
}

// ---- Keyboard ----

namespace {

// The keyboard goes to the menu that is typing, if any.
TextInput* typingInput(const AppsMenu* appsMenu, const RegionMenu* regionMenu) {
    if (appsMenu && appsMenu->textInput()) return appsMenu->textInput();
    return regionMenu ? regionMenu->textInput() : nullptr;
}

}  // namespace

void LumoraViewController::insertText(const std::string& text) {
    if (text == "\n" && answerHostQuestion(true)) return;
    if (TextInput* input = typingInput(appsMenu(), regionMenu())) {
        input->typeText(text);
    } else if (search_.active || (text != " " && text != "\n" && searchMayStart())) {
        typeIntoSearch(text);  // typing on the home scene searches
    }
}

void LumoraViewController::deleteBackward() {
    if (TextInput* input = typingInput(appsMenu(), regionMenu())) {
        input->deleteBackward();
    } else if (search_.active) {
        eraseFromSearch();
    }
}

bool LumoraViewController::shiftRequested() const {
    TextInput* input = typingInput(appsMenu(), regionMenu());
    return input && input->shift();
}

}  // namespace lumora
