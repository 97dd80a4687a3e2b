// SPDX-License-Identifier: MIT
#include "display_probe.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QByteArray>
#include <QtGlobal>

#include <cstring>

namespace tickwerk {
namespace {

bool xServerAnswers() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

// Where libwayland looks: WAYLAND_DISPLAY as a path, or as a name in the
// runtime folder ("wayland-0" when unset).
QByteArray waylandSocketPath() {
    QByteArray name = qgetenv("WAYLAND_DISPLAY");
    if (name.isEmpty())
        name = "wayland-0";
    if (name.startsWith('/'))
        return name;
    const QByteArray runtimeFolder = qgetenv("XDG_RUNTIME_DIR");
    return runtimeFolder.isEmpty() ? QByteArray() : runtimeFolder + '/' + name;
}

bool compositorAnswers() {
    if (qEnvironmentVariableIsSet("WAYLAND_SOCKET"))
        return true; // handed a connection: nothing to look up
    const QByteArray path = waylandSocketPath();
    sockaddr_un address{};
    if (path.isEmpty() || std::size_t(path.size()) >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    const bool answers =
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(socket);
    return answers;
}

} // namespace

bool displayAnswers(QByteArrayView platform) {
    if (platform == "xcb")
        return xServerAnswers();
    if (platform == "wayland")
        return compositorAnswers();
    return false;
}

} // namespace tickwerk
