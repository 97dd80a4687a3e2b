// SPDX-License-Identifier: MIT
#include "dialog_frame.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace tickwerk {
namespace {

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// The Motif window manager hints, as window managers still read them: what
// the user may do with the window, and which parts of a frame it gets.
namespace motif {
constexpr std::uint32_t kFunctionsAndDecorations = 1 | 2;
constexpr std::uint32_t kMove = 4;
constexpr std::uint32_t kClose = 32;
constexpr std::uint32_t kBorder = 2;
constexpr std::uint32_t kTitle = 8;
constexpr std::uint32_t kWindowMenu = 16;
} // namespace motif

// Move and close only; a border, a title and a window menu, no resize
// handles and no minimise or maximise buttons. Qt asks for resizing too,
// whatever the window's fixed size.
void askForMoveAndCloseOnly(xcb_connection_t* connection, xcb_window_t window) {
    const xcb_atom_t hints = internAtom(connection, "_MOTIF_WM_HINTS");
    if (hints == XCB_ATOM_NONE)
        return;
    const std::array<std::uint32_t, 5> value{
        motif::kFunctionsAndDecorations, motif::kMove | motif::kClose,
        motif::kBorder | motif::kTitle | motif::kWindowMenu, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, hints, hints, 32,
                        static_cast<std::uint32_t>(value.size()), value.data());
}

// Qt has no setting for this on X11. The window is not mapped yet, and Qt
// merges its own states into the property when it maps it.
void keepOutOfTaskbar(xcb_connection_t* connection, xcb_window_t window) {
    const xcb_atom_t state = internAtom(connection, "_NET_WM_STATE");
    const xcb_atom_t skipTaskbar = internAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skipTaskbar == XCB_ATOM_NONE)
        return;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32, 1,
                        &skipTaskbar);
}

} // namespace

Qt::WindowType fixedDialogType() {
    return QGuiApplication::platformName() == QLatin1String("xcb") ? Qt::Window : Qt::Dialog;
}

void askForFixedDialogFrame(QWidget* window) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window->winId());
    askForMoveAndCloseOnly(connection, id);
    keepOutOfTaskbar(connection, id);
    xcb_flush(connection);
}

// Mapping a window is how a client asks for the normal state (ICCCM 4.1.4);
// a window that is not minimised is mapped already and stays as it is.
void askForNormalState(QWidget* window) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_map_window(x11->connection(), static_cast<xcb_window_t>(window->winId()));
    xcb_flush(x11->connection());
}

} // namespace tickwerk
