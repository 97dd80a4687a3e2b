// SPDX-License-Identifier: MIT
#pragma once

#include "platform/bus_probe.h"

#include <chrono>

namespace tickwerk {

// The session bus (DBUS_SESSION_BUS_ADDRESS) and the accessibility bus
// (AT_SPI_BUS_ADDRESS), asked before the application object exists. The
// toolkit connects to them as the window first shows and would wait for ever
// on one that takes the connection and never answers: a stopped or hung
// bus, after a crash or a suspend.
class BusCheck {
public:
    // Starts asking both, and gives them until `deadline` to answer, the
    // time the display is given too: they are asked while it is.
    explicit BusCheck(std::chrono::steady_clock::time_point deadline);

    // Waits for the answers, up to the deadline. A bus that did not answer is
    // named in one line, and the program starts without it (and so without
    // accessibility). A bus that is not there is left to the toolkit, which
    // does without it by itself.
    void leaveOutSilentBuses();

private:
    std::chrono::steady_clock::time_point deadline_;
    BusProbe session_;
    BusProbe accessibility_;
};

} // namespace tickwerk
