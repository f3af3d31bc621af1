#pragma once
// Which full-screen menu or overlay owns the touches; the state dump writes the number.
#include <cstddef>

namespace lumora {

enum class MenuMode : int {
    None = 0,                 // the scene itself
    IndexingMenu = 1,         // the first-run indexing screens
    SettingsMenu = 2,         // the settings hub
    AppsOrganizer = 3,        // opened from the settings hub
    DockChooser = 4,          // opened from the settings hub
    RegionMenu = 5,           // opened from the settings hub
    SleepingAppsOverlay = 6,  // the running apps, over the scene
};

inline constexpr size_t kMenuModeCount = 7;

constexpr size_t indexOf(MenuMode mode) {
    return static_cast<size_t>(mode);
}

}  // namespace lumora
