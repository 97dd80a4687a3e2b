// SPDX-License-Identifier: MIT
// A desktop panel for the X11 tests: a dock window along one edge of the
// screen that asks the window manager to keep that strip for itself, as a
// taskbar does. It stays until it is ended.
// Usage: strut_panel top|left THICKNESS
#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

xcb_atom_t atom(xcb_connection_t* connection, std::string_view name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, std::uint16_t(name.size()), name.data());
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}

} // namespace

int main(int argc, char** argv) {
    const std::string_view edge = argc == 3 ? argv[1] : "";
    if (edge != "top" && edge != "left")
        return 2;
    const auto thickness = std::uint32_t(std::strtoul(argv[2], nullptr, 10));
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fputs("strut_panel: no X server answers\n", stderr);
        return 1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const bool top = edge == "top";
    const std::uint32_t width = top ? screen->width_in_pixels : thickness;
    const std::uint32_t height = top ? thickness : screen->height_in_pixels;

    const xcb_window_t panel = xcb_generate_id(connection);
    // White, and told when it is mapped.
    const std::array<std::uint32_t, 2> attributes{screen->white_pixel,
                                                  XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, panel, screen->root, 0, 0,
                      std::uint16_t(width), std::uint16_t(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK,
                      attributes.data());
    const xcb_atom_t dock = atom(connection, "_NET_WM_WINDOW_TYPE_DOCK");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, panel,
                        atom(connection, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1, &dock);
    // left, right, top, bottom, then where along each edge the strip lies.
    // Asked for again once mapped: a window manager still starting may
    // have read it before it managed the window.
    std::array<std::uint32_t, 12> strut{};
    if (top) {
        strut[2] = thickness;
        strut[9] = width - 1;
    } else {
        strut[0] = thickness;
        strut[5] = height - 1;
    }
    const xcb_atom_t strutPartial = atom(connection, "_NET_WM_STRUT_PARTIAL");
    const xcb_atom_t strutAtom = atom(connection, "_NET_WM_STRUT");
    const auto reserveStrip = [&] {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, panel, strutPartial,
                            XCB_ATOM_CARDINAL, 32, std::uint32_t(strut.size()), strut.data());
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, panel, strutAtom, XCB_ATOM_CARDINAL,
                            32, 4, strut.data());
    };
    reserveStrip();
    // Where it was made: USPosition and PPosition, USSize and PSize, then
    // the place and size (ICCCM's WM_SIZE_HINTS, 18 fields).
    std::array<std::uint32_t, 18> sizeHints{1 | 2 | 4 | 8, 0, 0, width, height};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, panel, XCB_ATOM_WM_NORMAL_HINTS,
                        XCB_ATOM_WM_SIZE_HINTS, 32, std::uint32_t(sizeHints.size()),
                        sizeHints.data());
    constexpr std::string_view kName = "Panel";
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, panel, XCB_ATOM_WM_NAME, XCB_ATOM_STRING,
                        8, std::uint32_t(kName.size()), kName.data());
    xcb_map_window(connection, panel);
    xcb_flush(connection);
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            reserveStrip();
            xcb_flush(connection);
        }
        std::free(event);
    }
    std::fputs("strut_panel: the X server went away\n", stderr);
    xcb_disconnect(connection);
    return 1;
}
