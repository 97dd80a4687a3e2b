// SPDX-License-Identifier: MIT
#include "display_probe.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QtGlobal>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace tickwerk {
namespace {

// What the child process hands back through its pipe.
struct Findings {
    bool answers = false;
    int width = 0;
    int height = 0;
    int xftDpi = 0;
};

// The desktop's resources are a text on the root window, a "name:\tvalue"
// a line, as xrdb writes them; the last Xft.dpi counts, as for Qt.
int xftDpi(xcb_connection_t* connection, xcb_window_t root) {
    const xcb_get_property_cookie_t cookie = xcb_get_property(
        connection, 0, root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, 1 << 20);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (!reply)
        return 0;
    const QByteArray resources(static_cast<const char*>(xcb_get_property_value(reply)),
                               xcb_get_property_value_length(reply));
    std::free(reply);
    int dpi = 0;
    for (const QByteArray& line : resources.split('\n')) {
        bool isNumber = false;
        const int value = line.startsWith("Xft.dpi:") ? line.mid(8).trimmed().toInt(&isNumber) : 0;
        if (isNumber)
            dpi = qMax(value, 0);
    }
    return dpi;
}

// The child asks and ends: what it holds open goes with it.

// libxcb reads DISPLAY and the authorisation as the toolkit's connection
// will, and waits for the server's first answer as long as it takes.
Findings askXServer(const QByteArray& name) {
    int screenNumber = 0;
    xcb_connection_t* connection =
        xcb_connect(name.isEmpty() ? nullptr : name.constData(), &screenNumber);
    if (xcb_connection_has_error(connection) != 0)
        return {};
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (screens.rem == 0)
        return {true, 0, 0, 0};
    return {true, screens.data->width_in_pixels, screens.data->height_in_pixels,
            xftDpi(connection, screens.data->root)};
}

// A Wayland client speaks first. Asked to sync, a compositor answers with
// the callback's "done" at once. The socket is where libwayland looks:
// WAYLAND_DISPLAY as a path, or as a name in the runtime folder.
Findings askCompositor(QByteArray name) {
    if (name.isEmpty())
        name = "wayland-0";
    if (!name.startsWith('/')) {
        const QByteArray runtimeFolder = qgetenv("XDG_RUNTIME_DIR");
        if (runtimeFolder.isEmpty())
            return {};
        name = runtimeFolder + '/' + name;
    }
    sockaddr_un address{};
    if (std::size_t(name.size()) >= sizeof address.sun_path)
        return {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (socket < 0 ||
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return {};
    // wl_display (object 1), request 0 "sync", in a message of 12 bytes,
    // for a new wl_callback, object 2; in the machine's byte order.
    constexpr std::uint32_t kSync[] = {1, 12u << 16 | 0, 2};
    char byte = 0;
    const bool answers =
        ::send(socket, kSync, sizeof kSync, MSG_NOSIGNAL) == ssize_t(sizeof kSync) &&
        ::recv(socket, &byte, 1, 0) == 1;
    return {answers, 0, 0, 0};
}

} // namespace

DisplayAnswer askDisplay(DisplayKind kind, const QByteArray& name,
                         std::chrono::milliseconds patience) {
    if (kind == DisplayKind::Wayland && qEnvironmentVariableIsSet("WAYLAND_SOCKET"))
        return {DisplayReply::Answers, {}, 0}; // handed a connection: not one to try
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        return {DisplayReply::CannotAsk, {}, 0};
    const pid_t child = ::fork();
    if (child == 0) {
        // The program has one thread yet, so its copy may do anything; it
        // leaves without running the program's exit handlers.
        ::close(pipe[0]);
        const Findings findings = kind == DisplayKind::X11 ? askXServer(name) : askCompositor(name);
        const bool written = ::write(pipe[1], &findings, sizeof findings) == sizeof findings;
        ::_exit(written ? 0 : 1);
    }
    ::close(pipe[1]);
    if (child < 0) {
        ::close(pipe[0]);
        return {DisplayReply::CannotAsk, {}, 0};
    }
    pollfd done{pipe[0], POLLIN, 0};
    const int ready = ::poll(&done, 1, int(patience.count()));
    Findings findings;
    const bool told = ready > 0 && ::read(pipe[0], &findings, sizeof findings) == sizeof findings;
    ::close(pipe[0]);
    // One that has not told is still waiting; killed in a wait for a
    // socket, it ends at once.
    if (!told)
        ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    if (ready == 0)
        return {DisplayReply::Silent, {}, 0};
    if (!told || !findings.answers)
        return {DisplayReply::Refuses, {}, 0};
    return {DisplayReply::Answers, QSize(findings.width, findings.height), findings.xftDpi};
}

QByteArrayList platformsChosenByDefault() {
    // X11, unless the session is a Wayland one: then Wayland first. GNOME's
    // Wayland sessions run Qt programs on X11 still.
    if (qgetenv("XDG_SESSION_TYPE") == "wayland" &&
        !qgetenv("XDG_CURRENT_DESKTOP").toLower().contains("gnome") &&
        !qgetenv("XDG_SESSION_DESKTOP").toLower().contains("gnome"))
        return {"wayland", "xcb"};
    return {"xcb"};
}

} // namespace tickwerk
