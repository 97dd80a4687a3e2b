// SPDX-License-Identifier: MIT
#include "display_connection.h"

#include <xcb/xcb.h>

#include <QGuiApplication>

#include <atomic>

namespace tickwerk {
namespace {

// Read from whichever thread the toolkit warns in.
std::atomic<xcb_connection_t*> connection{nullptr};

} // namespace

void rememberDisplayConnection() {
    if (const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        connection = x11->connection();
}

bool displayConnectionBroken() {
    xcb_connection_t* const known = connection;
    return known && xcb_connection_has_error(known) != 0;
}

} // namespace tickwerk
