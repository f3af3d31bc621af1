// iOS 6 build only: the hook plug-in asks, before the screen dims, whether the organizer holds
// the screen awake while the keyboard loads in its orientation. It never does.
#include "menus/AppsMenu.h"

namespace lumora {

bool AppsMenu::lockingScreenForOrientedKBLoad() {
    return false;
}

}  // namespace lumora
