// SPDX-License-Identifier: MIT
#include "x_resources.h"

#include <xcb/xcb.h>

#include <QByteArray>
#include <QByteArrayList>
#include <QGuiApplication>

#include <cstdlib>

namespace tickwerk {

std::optional<int> xftDpi() {
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                              : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return std::nullopt;
    // The resources are a text on the first screen's root window, a
    // "name:\tvalue" a line, as xrdb writes them.
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen)
        return std::nullopt;
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, screen->root, XCB_ATOM_RESOURCE_MANAGER,
                         XCB_ATOM_STRING, 0, 1 << 20);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (!reply)
        return std::nullopt;
    const QByteArray resources(static_cast<const char*>(xcb_get_property_value(reply)),
                               xcb_get_property_value_length(reply));
    std::free(reply);
    std::optional<int> dpi;
    for (const QByteArray& line : resources.split('\n')) {
        if (!line.startsWith("Xft.dpi:"))
            continue;
        bool isNumber = false;
        const int value = line.mid(8).trimmed().toInt(&isNumber);
        if (isNumber)
            dpi = value; // the last one counts, as for Qt
    }
    return dpi;
}

} // namespace tickwerk
