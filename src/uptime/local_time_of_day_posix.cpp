// SPDX-License-Identifier: MIT
#include "clock_line.h"

#include <time.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace tickwerk {
namespace {

// The zone that TZ names, or none when it is unset.
std::optional<std::string> zoneVariable() {
    const char* zone = std::getenv("TZ");
    return zone ? std::optional<std::string>(zone) : std::nullopt;
}

} // namespace

WallTime WallTime::now() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return std::chrono::sys_seconds(std::chrono::seconds(now.tv_sec));
}

std::tm LocalTimeOfDay(WallTime now) {
    const auto seconds = static_cast<std::time_t>(now.seconds().time_since_epoch().count());
    // The window asks ten times for each second. Checking the system's zone
    // file costs more than all the rest, so within one second, and while TZ
    // stays the same, the answer for that second holds; a new zone file
    // shows from the next second on.
    struct Answer {
        std::time_t seconds;
        std::optional<std::string> zone;
        std::tm local;
    };
    thread_local std::optional<Answer> last;
    std::optional<std::string> zone = zoneVariable();
    if (last && last->seconds == seconds && last->zone == zone)
        return last->local;

    std::tm local{};
    // localtime_r alone may keep a stale zone; tzset rereads TZ and the
    // system's zone file when they changed.
    tzset();
    localtime_r(&seconds, &local);
    last = Answer{seconds, std::move(zone), local};
    return local;
}

} // namespace tickwerk
