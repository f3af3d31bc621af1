/* A desktop program for the switch test: maps a top-level X window that carries its
 * _NET_WM_PID, then appends its pid to OUTDIR/started. Every _NET_ACTIVE_WINDOW request for
 * that window that reaches the root (where a window manager would take it) appends a line to
 * OUTDIR/activated. Ends by itself after a minute, so that a failed test leaves nothing behind.
 * Usage: x11-window-app OUTDIR */
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

static xcb_atom_t atom(xcb_connection_t *connection, const char *name) {
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, (uint16_t)strlen(name), name), NULL);
    xcb_atom_t answer = reply ? reply->atom : XCB_ATOM_NONE;
    free(reply);
    return answer;
}

static void append(const char *out, const char *file, long value) {
    char path[4096];
    snprintf(path, sizeof path, "%s/%s", out, file);
    FILE *stream = fopen(path, "a");
    if (!stream) return;
    fprintf(stream, "%ld\n", value);
    fclose(stream);
}

int main(int argc, char **argv) {
    if (argc != 2) return 2;
    xcb_connection_t *connection = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(connection)) return 1;
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_atom_t active = atom(connection, "_NET_ACTIVE_WINDOW");
    const xcb_atom_t pidAtom = atom(connection, "_NET_WM_PID");

    /* Requests sent to the root with the substructure masks come to every client that selected
     * either of them there. */
    const uint32_t rootMask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &rootMask);
    xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 200, 100, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, NULL);
    const uint32_t pid = (uint32_t)getpid();
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, pidAtom, XCB_ATOM_CARDINAL,
                        32, 1, &pid);
    xcb_map_window(connection, window);
    /* A round trip: the window and its pid are the server's before anyone hears of us. */
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), NULL));
    append(argv[1], "started", (long)pid);

    const time_t end = time(NULL) + 60;
    struct pollfd events = {xcb_get_file_descriptor(connection), POLLIN, 0};
    while (time(NULL) < end) {
        xcb_generic_event_t *event;
        while ((event = xcb_poll_for_event(connection))) {
            const xcb_client_message_event_t *message = (const xcb_client_message_event_t *)event;
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE && message->type == active &&
                message->window == window) {
                append(argv[1], "activated", (long)message->data.data32[0]);
            }
            free(event);
        }
        if (xcb_connection_has_error(connection)) break;
        poll(&events, 1, 1000);
    }
    xcb_disconnect(connection);
    return 0;
}
