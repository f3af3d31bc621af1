/*
 * Asks the compositor for its list of globals over a short connection of its own and looks for a
 * seat among them. The library's functions come from a table filled at run time; noteGlobal sets a
 * flag while a roundtrip delivers the list, and the probe turns that flag into its answer. Any
 * failure on the way gives Unreachable.
 */
#include "platform/WaylandSeat.h"

#include <wayland-client-core.h>
#include <wayland-client-protocol.h>

#include <cstring>

#include "base/Log.h"
#include "base/SharedLibrary.h"

namespace lumora {
namespace {

// clang-format off
#define LUMORA_WAYLAND_FUNCTIONS(X)                                                           \
    X(wl_display_connect) X(wl_display_disconnect) X(wl_display_roundtrip)                    \
    X(wl_proxy_marshal_flags) X(wl_proxy_add_listener) X(wl_proxy_destroy)                    \
    X(wl_proxy_get_version)
// clang-format on

struct WaylandClient {
#define LUMORA_WAYLAND_MEMBER(name) decltype(&::name) name = nullptr;
    LUMORA_WAYLAND_FUNCTIONS(LUMORA_WAYLAND_MEMBER)
#undef LUMORA_WAYLAND_MEMBER
    const wl_interface* registryInterface = nullptr;
};

const WaylandClient* openWaylandClient() {
    // Never closed: SDL's Wayland driver opens the same library and keeps it.
    static SharedLibrary* file = new SharedLibrary("libwayland-client.so.0");
    static WaylandClient table;
    bool complete = file->open();
// After the first failure the && skips the remaining lookups.
#define LUMORA_WAYLAND_BIND(name) complete = complete && file->bind(table.name, #name);
    LUMORA_WAYLAND_FUNCTIONS(LUMORA_WAYLAND_BIND)
#undef LUMORA_WAYLAND_BIND
    if (complete) {
        // This symbol is data, not a function, so it is looked up apart from the table.
        table.registryInterface =
            static_cast<const wl_interface*>(file->symbol("wl_registry_interface"));
    }
    if (complete && table.registryInterface) return &table;
    log("No Wayland window: libwayland-client is missing (%s)", file->error().c_str());
    return nullptr;
}

// Called once for each announced global; `data` is the probe's `seat` flag.
void noteGlobal(void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
    if (std::strcmp(interface, "wl_seat") == 0) *static_cast<bool*>(data) = true;
}

// libwayland aborts on an event whose handler is null, so removals need one even though they are
// ignored.
void ignoreRemoval(void*, wl_registry*, uint32_t) {}

}  // namespace

WaylandSeat probeWaylandSeat() {
    // The library is opened on the first call and a failure is remembered; the connection below is
    // made anew each time.
    static const WaylandClient* client = openWaylandClient();
    if (!client) return WaylandSeat::Unreachable;
    wl_display* display = client->wl_display_connect(nullptr);
    if (!display) return WaylandSeat::Unreachable;
    // wl_display_get_registry, spelt out: the header's inline form calls the library directly.
    auto* displayProxy = reinterpret_cast<wl_proxy*>(display);
    // The null argument holds the place of the new object's id, which libwayland fills in.
    wl_proxy* registry = client->wl_proxy_marshal_flags(
        displayProxy, WL_DISPLAY_GET_REGISTRY, client->registryInterface,
        client->wl_proxy_get_version(displayProxy), 0, nullptr);
    // libwayland keeps the pointer rather than a copy, so the listener must outlive the registry
    // proxy.
    static const wl_registry_listener listener{noteGlobal, ignoreRemoval};
    bool seat = false;
    WaylandSeat answer = WaylandSeat::Unreachable;
    if (registry) {
        client->wl_proxy_add_listener(
            registry, reinterpret_cast<void (**)()>(const_cast<wl_registry_listener*>(&listener)),
            &seat);
        // The roundtrip returns once the compositor has handled the registry request, so the
        // initial globals have reached noteGlobal by then. The listener has to be added before it,
        // or they would be missed.
        if (client->wl_display_roundtrip(display) >= 0)
            answer = seat ? WaylandSeat::Offered : WaylandSeat::Missing;
        // The proxy belongs to the connection and must go before the disconnect frees it.
        client->wl_proxy_destroy(registry);
    }
    client->wl_display_disconnect(display);
    return answer;
}

}  // namespace lumora
