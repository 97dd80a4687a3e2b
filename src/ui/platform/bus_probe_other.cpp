// SPDX-License-Identifier: MIT
#include "bus_probe.h"

namespace tickwerk {

// Windows has no session bus that the toolkit waits on.
BusProbe::BusProbe(const QByteArray&) {}

BusProbe::~BusProbe() = default;

BusReply BusProbe::reply(std::chrono::steady_clock::time_point) {
    return known_;
}

} // namespace tickwerk
