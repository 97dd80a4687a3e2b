// SPDX-License-Identifier: MIT
#include "display_probe.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QByteArray>
#include <QtGlobal>

#include <cerrno>
#include <csetjmp>
#include <csignal>
#include <cstdint>
#include <cstring>

namespace tickwerk {
namespace {

bool xServerAnswers() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

timeval asTimeval(std::chrono::milliseconds span) {
    const auto seconds = std::chrono::floor<std::chrono::seconds>(span);
    return {static_cast<time_t>(seconds.count()),
            static_cast<suseconds_t>(
                std::chrono::duration_cast<std::chrono::microseconds>(span - seconds).count())};
}

sigjmp_buf xServerSilent;

void onPatienceLost(int) {
    siglongjmp(xServerSilent, 1);
}

// libxcb waits for the server's first answer as long as it takes, and waits
// on when a signal interrupts it; a timer's signal takes it out of there.
// What it leaves behind, a socket and a little memory, is not worth
// freeing: a display that does not answer ends the program.
DisplayReply askXServer(std::chrono::milliseconds patience) {
    struct sigaction onTimer {};
    onTimer.sa_handler = onPatienceLost;
    sigemptyset(&onTimer.sa_mask);
    struct sigaction before {};
    sigaction(SIGALRM, &onTimer, &before);
    const itimerval off{};
    if (sigsetjmp(xServerSilent, 1) != 0) {
        sigaction(SIGALRM, &before, nullptr);
        return DisplayReply::Silent;
    }
    const itimerval timer{{}, asTimeval(patience)};
    setitimer(ITIMER_REAL, &timer, nullptr);
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    setitimer(ITIMER_REAL, &off, nullptr);
    sigaction(SIGALRM, &before, nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers ? DisplayReply::Answers : DisplayReply::Refuses;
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

// A socket connected to the compositor's, or -1 with errno telling why not.
int connectToCompositor(std::chrono::milliseconds patience) {
    const QByteArray path = waylandSocketPath();
    sockaddr_un address{};
    if (path.isEmpty() || std::size_t(path.size()) >= sizeof address.sun_path) {
        errno = ENOENT;
        return -1;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return -1;
    // A compositor that takes no connections at all keeps the last ones
    // waiting to be taken; connecting then waits for a place among them.
    const timeval sendPatience = asTimeval(patience);
    setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &sendPatience, sizeof sendPatience);
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        const int error = errno;
        ::close(socket);
        errno = error;
        return -1;
    }
    return socket;
}

bool compositorAnswers() {
    if (qEnvironmentVariableIsSet("WAYLAND_SOCKET"))
        return true; // handed a connection: nothing to look up
    const int socket = connectToCompositor(std::chrono::seconds(1));
    if (socket < 0)
        return false;
    ::close(socket);
    return true;
}

// A Wayland client speaks first. Asked to sync, a compositor answers with
// the callback's "done" at once.
DisplayReply askCompositor(std::chrono::milliseconds patience) {
    if (qEnvironmentVariableIsSet("WAYLAND_SOCKET"))
        return DisplayReply::Answers; // handed a connection: not one to try
    const int socket = connectToCompositor(patience);
    if (socket < 0)
        return errno == EAGAIN ? DisplayReply::Silent : DisplayReply::Refuses;

    // wl_display (object 1), request 0 "sync", in a message of 12 bytes,
    // for a new wl_callback, object 2; in the machine's byte order.
    constexpr std::uint32_t kSync[] = {1, 12u << 16 | 0, 2};
    DisplayReply reply = DisplayReply::Refuses;
    if (::send(socket, kSync, sizeof kSync, MSG_NOSIGNAL) == ssize_t(sizeof kSync)) {
        pollfd answer{socket, POLLIN, 0};
        const int ready = ::poll(&answer, 1, static_cast<int>(patience.count()));
        char byte = 0;
        if (ready == 0)
            reply = DisplayReply::Silent;
        else if (ready > 0 && ::recv(socket, &byte, 1, MSG_DONTWAIT) == 1)
            reply = DisplayReply::Answers;
    }
    ::close(socket);
    return reply;
}

bool isWaylandPlatform(QByteArrayView platform) {
    return platform == "wayland" || platform.startsWith("wayland-");
}

} // namespace

bool displayAnswers(QByteArrayView platform) {
    if (platform == "xcb")
        return xServerAnswers();
    if (platform == "wayland")
        return compositorAnswers();
    return false;
}

DisplayReply askDisplay(QByteArrayView platform, std::chrono::milliseconds patience) {
    if (platform == "xcb")
        return askXServer(patience);
    if (isWaylandPlatform(platform))
        return askCompositor(patience);
    return DisplayReply::NoDisplay;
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
