#pragma once
// Bringing an app that runs already to the front, instead of starting it again.
#include <vector>

#include "desktop/DesktopEntries.h"

namespace lumora {

// The ways an app that runs already is brought to the front, tried in this order.
enum class SwitchWay { X11Window, DBusActivation, NewCopy };

// Brings the app whose processes are `pids` to the front the first way that finds it; NewCopy
// when none does (the caller then starts the program again).
SwitchWay switchToRunningApp(const DesktopEntry& entry, const std::vector<int>& pids);
// What the log says of a way: "its X11 window raised through EWMH (_NET_ACTIVE_WINDOW)".
const char* describeSwitchWay(SwitchWay way);

// Asks the X window manager (EWMH's _NET_ACTIVE_WINDOW, as a pager asks) to activate a
// top-level window whose _NET_WM_PID is one of `pids`; the windows are those of the manager's
// _NET_CLIENT_LIST, or the root's children where it keeps none. False where no X display
// answers at $DISPLAY or no such window is found.
bool activateX11WindowOf(const std::vector<int>& pids);

// Asks a D-Bus-activatable app (DBusActivatable=true) on the session bus to activate
// (org.freedesktop.Application.Activate), which raises its window; false where the entry is
// not one, there is no session bus (none is started for this) or the call fails.
bool activateThroughDBus(const DesktopEntry& entry);

}  // namespace lumora
