// SPDX-License-Identifier: MIT
#include "bus_probe.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QByteArrayList>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tickwerk {
namespace {

// The value of one key of an address ("unix:path=/run/bus,guid=…"), with
// its %xx escapes undone; null where the key is not there.
QByteArray valueOf(const QByteArray& address, QByteArrayView key) {
    const QByteArray parameters = address.mid(address.indexOf(':') + 1);
    for (const QByteArray& pair : parameters.split(','))
        if (pair.startsWith(key) && pair.size() > key.size() && pair.at(key.size()) == '=')
            return QByteArray::fromPercentEncoding(pair.mid(key.size() + 1));
    return {};
}

enum class Connected { Yes, Absent, Waiting };

// Connects without waiting; a socket that listens with a full queue would
// keep a blocking connect waiting.
Connected connectTo(int socket, const QByteArray& path, bool abstract) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const qsizetype start = abstract ? 1 : 0; // an abstract name starts with a NUL
    if (path.isEmpty() || start + path.size() > qsizetype(sizeof address.sun_path))
        return Connected::Absent;
    std::memcpy(address.sun_path + start, path.constData(), std::size_t(path.size()));
    const auto length =
        socklen_t(offsetof(sockaddr_un, sun_path) + std::size_t(start + path.size()));
    int result = 0;
    do
        result = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), length);
    while (result != 0 && errno == EINTR);
    if (result == 0)
        return Connected::Yes;
    return errno == EAGAIN || errno == EINPROGRESS ? Connected::Waiting : Connected::Absent;
}

} // namespace

BusProbe::BusProbe(const QByteArray& address) {
    // The D-Bus library tries the addresses in turn until one connects.
    for (const QByteArray& one : address.split(';')) {
        if (one.isEmpty())
            continue;
        const QByteArray path = valueOf(one, "path");
        const QByteArray abstract = valueOf(one, "abstract");
        if (!one.startsWith("unix:") || (path.isNull() == abstract.isNull())) {
            known_ = BusReply::NotAsked;
            return;
        }
        socket_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (socket_ < 0)
            return;
        const Connected connected =
            path.isNull() ? connectTo(socket_, abstract, true) : connectTo(socket_, path, false);
        if (connected == Connected::Absent) {
            ::close(socket_);
            socket_ = -1;
            known_ = BusReply::Absent;
            continue;
        }
        if (connected == Connected::Waiting) {
            ::close(socket_);
            socket_ = -1;
            known_ = BusReply::Silent;
            return;
        }
        // A NUL (where credentials go along), then the first line of the
        // authentication: the user id in hex digits of its decimal digits.
        const QByteArray hello = QByteArray(1, '\0') + "AUTH EXTERNAL " +
                                 QByteArray::number(qulonglong(::getuid())).toHex() + "\r\n";
        // A few bytes into the socket's empty buffer: taken at once.
        if (::send(socket_, hello.constData(), std::size_t(hello.size()), MSG_NOSIGNAL) !=
            hello.size()) {
            ::close(socket_);
            socket_ = -1;
            known_ = BusReply::Answers; // it hung up: nothing to wait on
        }
        return;
    }
}

BusProbe::~BusProbe() {
    if (socket_ >= 0)
        ::close(socket_);
}

BusReply BusProbe::reply(std::chrono::steady_clock::time_point deadline) {
    using namespace std::chrono;
    while (socket_ >= 0) {
        const auto left = duration_cast<milliseconds>(deadline - steady_clock::now());
        pollfd bus{socket_, POLLIN, 0};
        const int ready = ::poll(&bus, 1, int(std::max(left, milliseconds(0)).count()));
        if (ready < 0 && errno == EINTR)
            continue;
        known_ = ready == 0 ? BusReply::Silent : BusReply::Answers;
        ::close(socket_);
        socket_ = -1;
    }
    return known_;
}

} // namespace tickwerk
