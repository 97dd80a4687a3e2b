// SPDX-License-Identifier: MIT
#include "display_probe.h"

#include <X11/Xauth.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/utsname.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QtGlobal>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

// The display is asked in this process, on a socket that never blocks, so
// that one that does not answer holds up nothing past the time allowed: no
// thread, no child process, no signal.

namespace tickwerk {
namespace {

using Clock = std::chrono::steady_clock;

enum class Outcome { Done, Refused, TimeUp };

// A connection that waits for its peer at most until the deadline.
class Socket {
public:
    Socket(int descriptor, Clock::time_point deadline)
        : fd_(descriptor)
        , deadline_(deadline) {}
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    ~Socket() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int fd() const { return fd_; }

    // Whether the socket got ready for `events` in time.
    bool await(short events) const {
        for (;;) {
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
            pollfd ready{fd_, events, 0};
            const int count = ::poll(&ready, 1, int(std::max<std::int64_t>(left, 0)));
            if (count > 0)
                return true;
            if (count == 0 || errno != EINTR)
                return false;
        }
    }

    Outcome connect(const sockaddr* address, socklen_t length) const {
        while (::connect(fd_, address, length) != 0) {
            // A local server whose queue is full takes no one for now;
            // one over the network is reached in the background.
            if (errno == EAGAIN) {
                if (Clock::now() >= deadline_)
                    return Outcome::TimeUp;
                ::poll(nullptr, 0, 10);
            } else if (errno == EINPROGRESS) {
                if (!await(POLLOUT))
                    return Outcome::TimeUp;
                int error = 0;
                socklen_t size = sizeof error;
                ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &size);
                return error == 0 ? Outcome::Done : Outcome::Refused;
            } else if (errno != EINTR) {
                return Outcome::Refused;
            }
        }
        return Outcome::Done;
    }

    Outcome send(const void* data, std::size_t size) const {
        const auto* bytes = static_cast<const char*>(data);
        while (size > 0) {
            const ssize_t sent = ::send(fd_, bytes, size, MSG_NOSIGNAL);
            if (sent > 0) {
                bytes += sent;
                size -= std::size_t(sent);
            } else if (errno == EAGAIN || errno == EINTR) {
                if (!await(POLLOUT))
                    return Outcome::TimeUp;
            } else {
                return Outcome::Refused;
            }
        }
        return Outcome::Done;
    }

    Outcome receive(void* data, std::size_t size) const {
        auto* bytes = static_cast<char*>(data);
        while (size > 0) {
            const ssize_t got = ::recv(fd_, bytes, size, 0);
            if (got > 0) {
                bytes += got;
                size -= std::size_t(got);
            } else if (got < 0 && (errno == EAGAIN || errno == EINTR)) {
                if (!await(POLLIN))
                    return Outcome::TimeUp;
            } else {
                return Outcome::Refused; // closed, or reset
            }
        }
        return Outcome::Done;
    }

private:
    int fd_;
    Clock::time_point deadline_;
};

std::unique_ptr<Socket> openSocket(int family, Clock::time_point deadline) {
    const int fd = ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    return fd < 0 ? nullptr : std::make_unique<Socket>(fd, deadline);
}

struct Connection {
    std::unique_ptr<Socket> socket;
    Outcome outcome = Outcome::Refused;
};

Connection connectLocally(const QByteArray& path, bool abstract, Clock::time_point deadline) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t start = abstract ? 1 : 0; // an abstract name begins with a null
    if (start + std::size_t(path.size()) >= sizeof address.sun_path)
        return {};
    std::memcpy(address.sun_path + start, path.constData(), std::size_t(path.size()));
    Connection connection{openSocket(AF_UNIX, deadline)};
    if (connection.socket)
        connection.outcome = connection.socket->connect(
            reinterpret_cast<const sockaddr*>(&address),
            socklen_t(offsetof(sockaddr_un, sun_path) + start + std::size_t(path.size())));
    return connection;
}

Connection connectOverNetwork(QByteArray host, int display, Clock::time_point deadline) {
    if (host.startsWith('[') && host.endsWith(']'))
        host = host.mid(1, host.size() - 2);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.isEmpty() ? "localhost" : host.constData(),
                      QByteArray::number(6000 + display).constData(), &hints, &found) != 0)
        return {};
    Connection connection;
    for (const addrinfo* at = found; at && connection.outcome == Outcome::Refused;
         at = at->ai_next) {
        connection.socket = openSocket(at->ai_family, deadline);
        if (connection.socket)
            connection.outcome = connection.socket->connect(at->ai_addr, at->ai_addrlen);
    }
    ::freeaddrinfo(found);
    return connection;
}

// Where libxcb connects for that host and display number: this machine's
// socket, its abstract name first, then its file; a host by TCP.
Connection connectToXServer(const QByteArray& host, int display, Clock::time_point deadline) {
    if (!host.isEmpty() && host != "unix")
        return connectOverNetwork(host, display, deadline);
    const QByteArray path = "/tmp/.X11-unix/X" + QByteArray::number(display);
    Connection connection = connectLocally(path, true, deadline);
    if (connection.outcome == Outcome::Refused)
        connection = connectLocally(path, false, deadline);
    if (connection.outcome == Outcome::Refused && host.isEmpty())
        connection = connectOverNetwork({}, display, deadline);
    return connection;
}

// The address families of the X protocol (X.h), which Xauth.h leaves out.
constexpr unsigned short kFamilyInternet = 0;
constexpr unsigned short kFamilyInternet6 = 6;

using Authorisation = std::unique_ptr<Xauth, decltype(&XauDisposeAuth)>;

// The cookie for that display in XAUTHORITY (or ~/.Xauthority), looked up
// as libxcb does: by this machine's name where the server is this machine,
// else by the server's address.
Authorisation authorisation(int socket, int display) {
    sockaddr_storage peer{};
    socklen_t peerLength = sizeof peer;
    ::getpeername(socket, reinterpret_cast<sockaddr*>(&peer), &peerLength);
    unsigned short family = FamilyLocal;
    QByteArray address;
    if (peer.ss_family == AF_INET) {
        const auto& inet = reinterpret_cast<const sockaddr_in&>(peer);
        if ((ntohl(inet.sin_addr.s_addr) >> 24) != 127) {
            family = kFamilyInternet;
            address = QByteArray(reinterpret_cast<const char*>(&inet.sin_addr), 4);
        }
    } else if (peer.ss_family == AF_INET6) {
        const auto& inet6 = reinterpret_cast<const sockaddr_in6&>(peer);
        const auto* bytes = reinterpret_cast<const char*>(&inet6.sin6_addr);
        if (IN6_IS_ADDR_V4MAPPED(&inet6.sin6_addr) && std::uint8_t(bytes[12]) != 127) {
            family = kFamilyInternet;
            address = QByteArray(bytes + 12, 4);
        } else if (!IN6_IS_ADDR_V4MAPPED(&inet6.sin6_addr) &&
                   !IN6_IS_ADDR_LOOPBACK(&inet6.sin6_addr)) {
            family = kFamilyInternet6;
            address = QByteArray(bytes, 16);
        }
    }
    if (family == FamilyLocal) {
        utsname names{};
        ::uname(&names);
        address = names.nodename;
    }
    const QByteArray number = QByteArray::number(display);
    char cookieName[] = "MIT-MAGIC-COOKIE-1";
    char* names[] = {cookieName};
    int nameLengths[] = {int(std::strlen(cookieName))};
    return {XauGetBestAuthByAddr(family, (unsigned short)address.size(), address.constData(),
                                 (unsigned short)number.size(), number.constData(), 1, names,
                                 nameLengths),
            &XauDisposeAuth};
}

// The X server's first answer to a client that says who it is.
Outcome setUp(const Socket& socket, int display, std::vector<std::uint32_t>& setup) {
    const Authorisation cookie = authorisation(socket.fd(), display);
    const auto pad = [](std::size_t size) {
        return (size + 3) / 4 * 4;
    };
    const std::size_t nameLength = cookie ? cookie->name_length : 0;
    const std::size_t dataLength = cookie ? cookie->data_length : 0;
    xcb_setup_request_t request{};
    request.byte_order = std::endian::native == std::endian::little ? 'l' : 'B';
    request.protocol_major_version = 11; // the X protocol, version 11.0
    request.protocol_minor_version = 0;
    request.authorization_protocol_name_len = std::uint16_t(nameLength);
    request.authorization_protocol_data_len = std::uint16_t(dataLength);
    QByteArray message(reinterpret_cast<const char*>(&request), sizeof request);
    if (cookie) {
        message.append(cookie->name, qsizetype(nameLength))
            .append(qsizetype(pad(nameLength) - nameLength), '\0');
        message.append(cookie->data, qsizetype(dataLength))
            .append(qsizetype(pad(dataLength) - dataLength), '\0');
    }
    if (const Outcome sent = socket.send(message.constData(), std::size_t(message.size()));
        sent != Outcome::Done)
        return sent;
    // Every first answer begins as a failure's does: its status, and how
    // many four-byte words follow.
    xcb_setup_failed_t head{};
    if (const Outcome got = socket.receive(&head, sizeof head); got != Outcome::Done)
        return got;
    setup.assign(2 + head.length, 0);
    std::memcpy(setup.data(), &head, sizeof head);
    if (const Outcome got = socket.receive(setup.data() + 2, head.length * 4u);
        got != Outcome::Done)
        return got;
    return head.status == 1 ? Outcome::Done : Outcome::Refused; // 1: "Success"
}

// The desktop's resources are a text on the root window, a "name:\tvalue"
// a line, as xrdb writes them; the last Xft.dpi counts, as for Qt.
Outcome readXftDpi(const Socket& socket, xcb_window_t root, int& dpi) {
    const xcb_get_property_request_t request{XCB_GET_PROPERTY,
                                             0,
                                             sizeof(xcb_get_property_request_t) / 4,
                                             root,
                                             XCB_ATOM_RESOURCE_MANAGER,
                                             XCB_ATOM_STRING,
                                             0,
                                             1 << 20};
    if (const Outcome sent = socket.send(&request, sizeof request); sent != Outcome::Done)
        return sent;
    std::vector<std::uint32_t> reply(8); // 32 bytes: an error, or a reply's fixed part
    if (const Outcome got = socket.receive(reply.data(), 32); got != Outcome::Done)
        return got;
    if (reinterpret_cast<const xcb_generic_reply_t*>(reply.data())->response_type != 1)
        return Outcome::Done; // an error: no resources to read
    const std::uint32_t more = reinterpret_cast<const xcb_generic_reply_t*>(reply.data())->length;
    reply.resize(8 + std::size_t(more));
    if (const Outcome got = socket.receive(reply.data() + 8, std::size_t(more) * 4);
        got != Outcome::Done)
        return got;
    auto* property = reinterpret_cast<xcb_get_property_reply_t*>(reply.data());
    const QByteArray resources(static_cast<const char*>(xcb_get_property_value(property)),
                               xcb_get_property_value_length(property));
    for (const QByteArray& line : resources.split('\n')) {
        bool isNumber = false;
        const int value = line.startsWith("Xft.dpi:") ? line.mid(8).trimmed().toInt(&isNumber) : 0;
        if (isNumber)
            dpi = qMax(value, 0);
    }
    return Outcome::Done;
}

DisplayAnswer answerFor(Outcome outcome) {
    return {outcome == Outcome::TimeUp ? DisplayReply::Silent : DisplayReply::Refuses, {}, 0};
}

// libxcb reads the display's name and the authorisation as the toolkit's
// connection will; the toolkit's own connection comes afterwards.
DisplayAnswer askXServer(const QByteArray& name, Clock::time_point deadline) {
    char* host = nullptr;
    int display = 0;
    int screenNumber = 0;
    if (xcb_parse_display(name.isEmpty() ? nullptr : name.constData(), &host, &display,
                          &screenNumber) == 0)
        return {};
    const QByteArray hostName(host);
    std::free(host);
    const Connection connection = connectToXServer(hostName, display, deadline);
    if (connection.outcome != Outcome::Done)
        return answerFor(connection.outcome);
    std::vector<std::uint32_t> setup;
    if (const Outcome outcome = setUp(*connection.socket, display, setup); outcome != Outcome::Done)
        return answerFor(outcome);
    xcb_screen_iterator_t screens =
        xcb_setup_roots_iterator(reinterpret_cast<const xcb_setup_t*>(setup.data()));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (screens.rem <= 0)
        return {DisplayReply::Answers, {}, 0};
    DisplayAnswer answer{DisplayReply::Answers,
                         QSize(screens.data->width_in_pixels, screens.data->height_in_pixels), 0};
    if (const Outcome outcome = readXftDpi(*connection.socket, screens.data->root, answer.xftDpi);
        outcome != Outcome::Done)
        return answerFor(outcome);
    return answer;
}

// A Wayland client speaks first. Asked to sync, a compositor answers with
// the callback's "done" at once. The socket is where libwayland looks:
// WAYLAND_DISPLAY as a path, or as a name in the runtime folder.
DisplayAnswer askCompositor(QByteArray name, Clock::time_point deadline) {
    if (name.isEmpty())
        name = "wayland-0";
    if (!name.startsWith('/')) {
        const QByteArray runtimeFolder = qgetenv("XDG_RUNTIME_DIR");
        if (runtimeFolder.isEmpty())
            return {};
        name = runtimeFolder + '/' + name;
    }
    const Connection connection = connectLocally(name, false, deadline);
    if (connection.outcome != Outcome::Done)
        return answerFor(connection.outcome);
    // wl_display (object 1), request 0 "sync", in a message of 12 bytes,
    // for a new wl_callback, object 2; in the machine's byte order.
    constexpr std::uint32_t kSync[] = {1, 12u << 16 | 0, 2};
    char byte = 0;
    Outcome outcome = connection.socket->send(kSync, sizeof kSync);
    if (outcome == Outcome::Done)
        outcome = connection.socket->receive(&byte, 1);
    return outcome == Outcome::Done ? DisplayAnswer{DisplayReply::Answers, {}, 0}
                                    : answerFor(outcome);
}

} // namespace

DisplayAnswer askDisplay(DisplayKind kind, const QByteArray& name,
                         std::chrono::milliseconds patience) {
    if (kind == DisplayKind::Wayland && qEnvironmentVariableIsSet("WAYLAND_SOCKET"))
        return {DisplayReply::Answers, {}, 0}; // handed a connection: not one to try
    const Clock::time_point deadline = Clock::now() + patience;
    return kind == DisplayKind::X11 ? askXServer(name, deadline) : askCompositor(name, deadline);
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
