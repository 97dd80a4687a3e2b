// SPDX-License-Identifier: MIT
#include "clock_line.h"

namespace tickwerk {

std::tm LocalTimeOfDay(std::chrono::system_clock::time_point now) {
    const auto sinceEpoch = std::chrono::floor<std::chrono::seconds>(now.time_since_epoch());
    const std::time_t seconds = static_cast<std::time_t>(sinceEpoch.count());
    std::tm local{};
#if defined(_WIN32)
    _tzset();
    localtime_s(&local, &seconds);
#else
    // localtime_r alone may keep a stale zone; tzset rereads TZ and the
    // system's zone file when they changed.
    tzset();
    localtime_r(&seconds, &local);
#endif
    return local;
}

std::string ClockLine(const std::tm& now) {
    return ClockLine(now, TimeOfDayFormat::user());
}

std::string ClockLine(const std::tm& now, const TimeOfDayFormat& format) {
    std::string line = "Es ist ";
    line += format.format(now);
    line += " Uhr.";
    return line;
}

} // namespace tickwerk
