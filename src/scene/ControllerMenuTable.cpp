// The menu modes as one table: for each mode its object, its touch handlers, whether it covers
// the scene and how its fade-in ends; and the orders in which the frame advances and draws the
// menus. Everything here treats the full-screen menus and the running-apps overlay alike.
#include <array>
#include <cstddef>

#include "menus/AppsMenu.h"
#include "menus/DockMenu.h"
#include "menus/IndexingPListMenu.h"
#include "menus/RegionMenu.h"
#include "menus/SettingsMenu.h"
#include "menus/SleepingAppsOverlay.h"
#include "scene/LumoraViewController.h"

namespace lumora {
namespace {

// The order in which the fades, then the menus' own motion, advance each frame.
constexpr std::array kMenuUpdateOrder{
    MenuMode::IndexingMenu, MenuMode::AppsOrganizer, MenuMode::DockChooser,
    MenuMode::RegionMenu,   MenuMode::SettingsMenu,  MenuMode::SleepingAppsOverlay,
};
// The order the menus are drawn in, later over earlier: a menu opened from the settings menu
// over it while it fades out, the running-apps overlay over those, the indexing menu over all.
constexpr std::array kMenuDrawOrder{
    MenuMode::SettingsMenu, MenuMode::AppsOrganizer,       MenuMode::DockChooser,
    MenuMode::RegionMenu,   MenuMode::SleepingAppsOverlay, MenuMode::IndexingMenu,
};

constexpr bool kCoversScene = true;  // the scene is not drawn once the menu has faded in
constexpr bool kOverScene = false;   // the scene shows through

// Each row stands at its mode's index; a row out of place does not compile.
template <class Row, size_t N>
consteval std::array<Row, N> inModeOrder(std::array<Row, N> rows) {
    for (size_t i = 0; i < N; ++i) {
        if (indexOf(rows[i].mode) != i) throw "a menu row out of its mode's place";
    }
    return rows;
}

constexpr std::array kMenusOpenedFromSettings{MenuMode::AppsOrganizer, MenuMode::DockChooser,
                                              MenuMode::RegionMenu};

}  // namespace

using Controller = LumoraViewController;

template <MenuMode M>
MenuLayer* LumoraViewController::menuLayer() const {
    return menu<M>();
}

template <MenuMode M>
void LumoraViewController::dropMenu() {
    menuSlot<M>().reset();
}

template <MenuMode M>
constexpr Controller::MenuRow LumoraViewController::menuRow(TouchSlot touch, bool coversScene,
                                                            FadeInEnd fadeInEnd) {
    return {M, &Controller::menuLayer<M>, &Controller::dropMenu<M>, touch, coversScene, fadeInEnd};
}

constexpr std::array<Controller::MenuRow, kMenuModeCount> Controller::kMenuRows =
    inModeOrder(std::array<MenuRow, kMenuModeCount>{{
        {MenuMode::None,
         nullptr,
         nullptr,
         {&Controller::sceneTouchBegan, &Controller::sceneTouchEnded, &Controller::scenePanned,
          &Controller::scenePanEnded},
         kOverScene,
         FadeInEnd::AtOne},
        menuRow<MenuMode::IndexingMenu>(
            {&Controller::indexingMenuTouchBegan, &Controller::indexingMenuTouchEnded,
             &Controller::indexingMenuPanned, nullptr},
            kCoversScene, FadeInEnd::AtOne),
        menuRow<MenuMode::SettingsMenu>(
            {&Controller::settingsMenuTouchBegan, &Controller::settingsMenuTouchEnded,
             &Controller::settingsMenuPanned, nullptr},
            kCoversScene, FadeInEnd::AtOne),
        menuRow<MenuMode::AppsOrganizer>(
            {&Controller::appsMenuTouchBegan, &Controller::appsMenuTouchEnded,
             &Controller::appsMenuPanned, &Controller::appsMenuPanEnded},
            kCoversScene, FadeInEnd::AtOne),
        menuRow<MenuMode::DockChooser>(
            {&Controller::dockMenuTouchBegan, &Controller::dockMenuTouchEnded,
             &Controller::dockMenuPanned, nullptr},
            kCoversScene, FadeInEnd::AtOne),
        menuRow<MenuMode::RegionMenu>(
            {&Controller::regionMenuTouchBegan, &Controller::regionMenuTouchEnded,
             &Controller::regionMenuPanned, nullptr},
            kCoversScene, FadeInEnd::AtOne),
        // Its fade-in ends one step later when a step lands exactly on 1.
        menuRow<MenuMode::SleepingAppsOverlay>(
            {&Controller::overlayTouchBegan, &Controller::overlayTouchEnded,
             &Controller::overlayPanned, &Controller::overlayPanEnded},
            kOverScene, FadeInEnd::AboveOne),
    }});

std::array<MenuFade, kMenuModeCount> LumoraViewController::initialMenuFades() {
    std::array<MenuFade, kMenuModeCount> fades{};
    for (const MenuRow& row : kMenuRows) fades[indexOf(row.mode)].inEnd = row.fadeInEnd;
    return fades;
}

MenuLayer* LumoraViewController::shownMenu(MenuMode mode) const {
    const auto menu = kMenuRows[indexOf(mode)].menu;
    return menu ? (this->*menu)() : nullptr;
}

void LumoraViewController::closeMenu(MenuMode mode) {
    if (const auto close = kMenuRows[indexOf(mode)].close) (this->*close)();
}

void LumoraViewController::fadeInMenu(MenuMode mode) {
    MenuFade& fade = menuFade(mode);
    fade.startFadingIn();
    fade.transparency = 0;
    shownMenu(mode)->setBackgroundTransparency(0);
    _menuMode = mode;
    keys_.focus.menu = nullptr;  // a new menu's buttons start unfocused
}

// A menu that has faded in is told so; one that has faded out is closed.
void LumoraViewController::advanceMenuFades(float dt) {
    for (MenuMode mode : kMenuUpdateOrder) {
        MenuFade& fade = menuFade(mode);
        const MenuFade::Step step = fade.step(dt);
        if (step == MenuFade::Step::FinishedOut) closeMenu(mode);
        MenuLayer* menu = shownMenu(mode);
        if (!menu) continue;
        if (step == MenuFade::Step::FinishedIn) menu->setFinishedFadingIn(true);
        menu->setBackgroundTransparency(fade.transparency);
    }
    dropSettingsMenuUnderOpenedMenu();
}

// The settings menu stays opaque under a menu opened from it until that one has faded in (or
// is leaving already), then it goes at once.
void LumoraViewController::dropSettingsMenuUnderOpenedMenu() {
    MenuFade& settings = menuFade(MenuMode::SettingsMenu);
    if (!settingsMenu() || settings.fadingOut || _menuMode == MenuMode::SettingsMenu) return;
    for (MenuMode mode : kMenusOpenedFromSettings) {
        if (menuFade(mode).fadingIn) return;
    }
    settings = {.inEnd = settings.inEnd};
    closeMenu(MenuMode::SettingsMenu);
}

void LumoraViewController::advanceMenuMotion(float dt) {
    for (MenuMode mode : kMenuUpdateOrder) {
        if (MenuLayer* menu = shownMenu(mode)) menu->updateSinceLastUpdate(dt);
    }
}

bool LumoraViewController::fadeTestPasses() const {
    for (const MenuRow& row : kMenuRows) {
        if (row.coversScene && menuFade(row.mode).fadingOut) return false;
    }
    return true;
}

bool LumoraViewController::opaqueMenuShown() const {
    bool anyMenu = false;
    bool anyFade = false;
    for (const MenuRow& row : kMenuRows) {
        if (!row.coversScene) continue;
        anyMenu = anyMenu || shownMenu(row.mode) != nullptr;
        anyFade = anyFade || menuFade(row.mode).fading();
    }
    return anyMenu && !anyFade;
}

void LumoraViewController::drawMenus() const {
    for (MenuMode mode : kMenuDrawOrder) {
        if (MenuLayer* menu = shownMenu(mode)) menu->display();
    }
}

}  // namespace lumora
