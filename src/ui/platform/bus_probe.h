// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include <chrono>

namespace tickwerk {

// What a D-Bus bus said when asked to start talking.
enum class BusReply {
    Answers, // it said something, or hung up: the toolkit will not wait on it
    Absent,  // nothing listens there: the toolkit gives up on it at once
    Silent,  // it took the connection, or left it waiting, and said nothing
    NotAsked // an address of another kind (tcp:, autolaunch:, …), left alone
};

// Starts asking the bus at that address (a D-Bus address list, as in
// DBUS_SESSION_BUS_ADDRESS) the way the toolkit's D-Bus library would: the
// first of its unix:path= or unix:abstract= sockets that is there is
// connected to without waiting, and told the start of the authentication.
// The toolkit would then wait for the answer for ever. An empty address
// asks nothing.
class BusProbe {
public:
    explicit BusProbe(const QByteArray& address);
    ~BusProbe();
    BusProbe(const BusProbe&) = delete;
    BusProbe& operator=(const BusProbe&) = delete;

    // Waits until the bus answers, or until the deadline, at most.
    BusReply reply(std::chrono::steady_clock::time_point deadline);

private:
    int socket_ = -1;
    BusReply known_ = BusReply::NotAsked; // while no socket is waited on
};

} // namespace tickwerk
