#pragma once
// Whether the session's Wayland compositor offers a seat. SDL 2.26's Wayland video start uses
// the seat's input state without looking whether there is one, and crashes where the
// compositor has none (weston's headless backend, a kiosk output with no input devices), so
// the window asks here before it lets SDL try Wayland. libwayland-client is opened at run time,
// as SDL opens it: a run without a Wayland session never maps it.

namespace lumora {

enum class WaylandSeat { Offered, Missing, Unreachable };

// Connects to $WAYLAND_DISPLAY, reads the compositor's globals once and disconnects.
WaylandSeat probeWaylandSeat();

}  // namespace lumora
