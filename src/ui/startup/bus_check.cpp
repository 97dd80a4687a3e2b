// SPDX-License-Identifier: MIT
#include "bus_check.h"

#include "leave.h"
#include "tickwerk_messages.h"

#include <QByteArray>

namespace tickwerk {
namespace {

constexpr const char* kSessionBus = "DBUS_SESSION_BUS_ADDRESS";
constexpr const char* kAccessibilityBus = "AT_SPI_BUS_ADDRESS";

// An address of no known kind: the D-Bus library gives up on it at once, and
// the toolkit goes on without that bus, saying nothing.
constexpr const char* kNoBus = "disabled:";

bool silent(BusProbe& probe, std::chrono::steady_clock::time_point deadline) {
    return probe.reply(deadline) == BusReply::Silent;
}

} // namespace

BusCheck::BusCheck(std::chrono::steady_clock::time_point deadline)
    : deadline_(deadline)
    , session_(qgetenv(kSessionBus))
    , accessibility_(qgetenv(kAccessibilityBus)) {}

void BusCheck::leaveOutSilentBuses() {
    const bool sessionSilent = silent(session_, deadline_);
    const bool accessibilitySilent = silent(accessibility_, deadline_);
    if (sessionSilent) {
        sayLine(filledIn(kSessionBusSilent, kSessionBus + ('=' + qgetenv(kSessionBus))));
        qputenv(kSessionBus, kNoBus);
    }
    if (accessibilitySilent) {
        sayLine(filledIn(kAccessibilityBusSilent,
                         kAccessibilityBus + ('=' + qgetenv(kAccessibilityBus))));
        qputenv(kAccessibilityBus, kNoBus);
    }
    // Accessibility asked for whatever the desktop says would look for the
    // bus that did not answer.
    if (sessionSilent || accessibilitySilent)
        qunsetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
}

} // namespace tickwerk
