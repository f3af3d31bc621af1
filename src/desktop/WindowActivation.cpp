/*
 * Brings the window of a running app to the front by one of two routes, and reports which one
 * worked. switchToRunningApp tries X11 first: it opens a connection of its own, matches top-level
 * windows against the process ids and asks the window manager to activate the match. Failing that,
 * it derives a bus name and object path from the entry's id and calls the app over the session
 * bus. The D-Bus route ignores the process ids, and the X11 route ignores the entry. Nothing here
 * starts the program on NewCopy; that is left to the caller.
 */
#include "desktop/WindowActivation.h"

#include <gio/gio.h>
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "base/Log.h"
#include "desktop/DesktopEntryFiles.h"

namespace lumora {
namespace {

// The manager's client list where it keeps one, else the root's children.
std::vector<xcb_window_t> topLevelWindows(xcb_ewmh_connection_t& ewmh, int screen) {
    std::vector<xcb_window_t> windows;
    xcb_ewmh_get_windows_reply_t clients;
    // `clients` is filled in only when the reply succeeds, so both the copy and the wipe stay
    // inside this branch. The window array belongs to the reply and must be copied out before the
    // wipe.
    if (xcb_ewmh_get_client_list_reply(&ewmh, xcb_ewmh_get_client_list(&ewmh, screen), &clients,
                                       nullptr)) {
        windows.assign(clients.windows, clients.windows + clients.windows_len);
        xcb_ewmh_get_windows_reply_wipe(&clients);
    }
    // An empty client list counts as a missing one and falls through to the root's children.
    if (!windows.empty()) return windows;
    xcb_connection_t* connection = ewmh.connection;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(
        connection, xcb_query_tree(connection, ewmh.screens[screen]->root), nullptr);
    if (!tree) return windows;
    // The children lie inside the reply's own memory, so they are copied before `tree` is freed.
    const xcb_window_t* children = xcb_query_tree_children(tree);
    windows.assign(children, children + xcb_query_tree_children_length(tree));
    std::free(tree);
    return windows;
}

// Every window's _NET_WM_PID is asked for before any answer is read: one round trip.
std::optional<xcb_window_t> windowOfProcesses(xcb_ewmh_connection_t& ewmh, int screen,
                                              const std::vector<int>& pids) {
    std::vector<xcb_window_t> windows = topLevelWindows(ewmh, screen);
    std::vector<xcb_get_property_cookie_t> cookies;
    cookies.reserve(windows.size());
    // cookies[i] belongs to windows[i]; the loop below relies on the two lists keeping the same
    // order.
    for (xcb_window_t window : windows) cookies.push_back(xcb_ewmh_get_wm_pid(&ewmh, window));
    std::optional<xcb_window_t> found;
    for (size_t i = 0; i < windows.size(); ++i) {
        uint32_t pid = 0;
        // The reply is fetched before `found` is tested, so answers are still collected after a
        // match instead of piling up unread in the connection. With pids {40} and windows of
        // processes 12, 40 and 40, the second window is returned and the third one's answer is
        // read and dropped. A window without the property is skipped.
        if (!xcb_ewmh_get_wm_pid_reply(&ewmh, cookies[i], &pid, nullptr) || found) continue;
        if (std::find(pids.begin(), pids.end(), int(pid)) != pids.end()) found = windows[i];
    }
    return found;
}

// An entry whose file cannot be loaded, or which lacks the key, counts as not activatable.
bool isDBusActivatable(const DesktopEntry& entry) {
    GDesktopAppInfo* info = DesktopEntryFiles::appInfo(entry.filePath);
    if (!info) return false;
    const bool activatable = g_desktop_app_info_get_boolean(info, "DBusActivatable");
    g_object_unref(info);
    return activatable;
}

// The app's bus name and object path by the Desktop Entry rules: "org.example.App.desktop" is
// org.example.App at /org/example/App (a '-' becomes '_').
std::optional<std::pair<std::string, std::string>> busNameAndPath(const std::string& id) {
    const std::string suffix = ".desktop";
    if (!id.ends_with(suffix)) return std::nullopt;
    std::string name = id.substr(0, id.size() - suffix.size());
    // A bus name needs at least one dot, so "editor.desktop" yields no address. Unique names such
    // as ":1.42" pass the first test and are turned away by the second.
    if (!g_dbus_is_name(name.c_str()) || g_dbus_is_unique_name(name.c_str())) return std::nullopt;
    std::string path = "/" + name;
    std::replace(path.begin(), path.end(), '.', '/');
    // Only the path changes, since object paths allow no '-': "org.example.My-App" keeps its name
    // and gets /org/example/My_App.
    std::replace(path.begin(), path.end(), '-', '_');
    return std::pair{name, path};
}

}  // namespace

bool activateThroughDBus(const DesktopEntry& entry) {
    std::optional<std::pair<std::string, std::string>> address = busNameAndPath(entry.id);
    // Without an address GIO would start a bus daemon of its own (a fork) for no app to answer.
    if (!address || !std::getenv("DBUS_SESSION_BUS_ADDRESS") || !isDBusActivatable(entry))
        return false;
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    GVariant* reply = nullptr;
    if (bus) {
        GVariant* platformData = g_variant_new_array(G_VARIANT_TYPE("{sv}"), nullptr, 0);
        // Blocks the calling thread for up to 2000 ms. The call takes over the floating tuple,
        // which in turn holds platformData, so neither is released here. With no flags set, the
        // bus may itself start a service that is not running yet.
        reply = g_dbus_connection_call_sync(bus, address->first.c_str(), address->second.c_str(),
                                            "org.freedesktop.Application", "Activate",
                                            g_variant_new_tuple(&platformData, 1), nullptr,
                                            G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, &error);
        g_object_unref(bus);
    }
    // Covers both failures, no bus connection and a failed call, because both report through the
    // same `error`.
    if (error) {
        log("Cannot activate %s through D-Bus: %s", entry.id.c_str(), error->message);
        g_error_free(error);
    }
    if (!reply) return false;
    g_variant_unref(reply);
    return true;
}

SwitchWay switchToRunningApp(const DesktopEntry& entry, const std::vector<int>& pids) {
    // An empty pid list fails here at once, which leaves D-Bus as the only route.
    if (activateX11WindowOf(pids)) return SwitchWay::X11Window;
    if (activateThroughDBus(entry)) return SwitchWay::DBusActivation;
    return SwitchWay::NewCopy;
}

const char* describeSwitchWay(SwitchWay way) {
    switch (way) {
        case SwitchWay::X11Window:
            return "its X11 window raised through EWMH (_NET_ACTIVE_WINDOW)";
        case SwitchWay::DBusActivation:
            return "activated through D-Bus (org.freedesktop.Application)";
        case SwitchWay::NewCopy:
            return "no window of it found, a new copy started";
    }
    return "";
}

bool activateX11WindowOf(const std::vector<int>& pids) {
    const char* display = std::getenv("DISPLAY");
    if (pids.empty() || !display || !*display) return false;
    int screen = 0;
    // xcb_connect returns an object even when it fails, so the error is asked for separately and
    // the failed connection is still disconnected. `screen` receives the screen number named in
    // $DISPLAY: 1 for ":0.1".
    xcb_connection_t* connection = xcb_connect(nullptr, &screen);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return false;
    }
    xcb_ewmh_connection_t ewmh;
    std::memset(&ewmh, 0, sizeof ewmh);
    bool activated = false;
    if (xcb_ewmh_init_atoms_replies(&ewmh, xcb_ewmh_init_atoms(connection, &ewmh), nullptr)) {
        if (std::optional<xcb_window_t> window = windowOfProcesses(ewmh, screen, pids)) {
            // As a pager: managers let a pager's request through their focus-stealing rules.
            xcb_ewmh_request_change_active_window(&ewmh, screen, *window,
                                                  XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER,
                                                  XCB_CURRENT_TIME, XCB_NONE);
            // A round trip before the disconnect: a server that sees the connection close
            // may drop requests it has not read yet (seen with Xvfb under load).
            std::free(
                xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
            // True means that the connection was still healthy after the request was sent, not
            // that the manager obeyed it.
            activated = !xcb_connection_has_error(connection);
        }
        // Frees what the EWMH setup allocated; the connection itself stays open until the
        // disconnect below.
        xcb_ewmh_connection_wipe(&ewmh);
    }
    xcb_disconnect(connection);
    return activated;
}

}  // namespace lumora
