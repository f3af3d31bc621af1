/* A weston module that gives the compositor a seat with a pointer and a keyboard. Weston's
 * headless backend has no input devices and so offers no wl_seat, which is what a client that
 * needs one (SDL's Wayland video) is tested against: loaded with --modules, this makes the same
 * compositor one such a client can use. */
#include <stdlib.h>

#include <libweston/libweston.h>
#include <weston.h>

/* libweston's own backends call these; its public headers leave them out. */
void weston_seat_init(struct weston_seat *seat, struct weston_compositor *compositor,
                      const char *seat_name);
int weston_seat_init_pointer(struct weston_seat *seat);
int weston_seat_init_keyboard(struct weston_seat *seat, struct xkb_keymap *keymap);

WL_EXPORT int wet_module_init(struct weston_compositor *compositor, int *argc, char *argv[]) {
    (void)argc;
    (void)argv;
    /* Lives as long as the compositor: weston unloads no module before it exits. */
    struct weston_seat *seat = calloc(1, sizeof *seat);
    if (!seat) return -1;
    weston_seat_init(seat, compositor, "lumora-test");
    if (weston_seat_init_pointer(seat) < 0) return -1;
    return weston_seat_init_keyboard(seat, NULL) < 0 ? -1 : 0;
}
