// SPDX-License-Identifier: MIT
#include "clock_line.h"

#include <time.h>

namespace tickwerk {

std::tm LocalTimeOfDay(std::chrono::system_clock::time_point now) {
    const auto sinceEpoch = std::chrono::floor<std::chrono::seconds>(now.time_since_epoch());
    const auto seconds = static_cast<std::time_t>(sinceEpoch.count());
    std::tm local{};
    // localtime_r alone may keep a stale zone; tzset rereads TZ and the
    // system's zone file when they changed.
    tzset();
    localtime_r(&seconds, &local);
    return local;
}

} // namespace tickwerk
