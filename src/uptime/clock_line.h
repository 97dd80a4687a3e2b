// SPDX-License-Identifier: MIT
#pragma once

#include "time_of_day_format.h"

#include <chrono>
#include <ctime>
#include <string>

namespace tickwerk {

// A moment of the wall clock, to the second: the seconds since 1970 in 64
// bits, which hold any year the C library can write. The nanoseconds of
// std::chrono::system_clock's own time points end in 1677 and 2262, and a
// clock set beyond reads as another time. Made from any of those too.
class WallTime {
public:
    template <class Duration>
    constexpr WallTime(std::chrono::time_point<std::chrono::system_clock, Duration> time)
        : seconds_(std::chrono::floor<std::chrono::seconds>(time)) {}

    // The system's wall clock, read in seconds.
    static WallTime now();

    constexpr std::chrono::sys_seconds seconds() const { return seconds_; }

private:
    std::chrono::sys_seconds seconds_;
};

// The local wall-clock time at `now`, in the time zone in force at the moment
// of the call: a change of zone or a daylight-saving switch shows at once. A
// new zone file of the system (with TZ unset) may show a second later.
std::tm LocalTimeOfDay(WallTime now);

// "Es ist <time of day> Uhr.", the time written in the user's regional format.
std::string ClockLine(const std::tm& now);

// The same line with a given format, for callers that choose the locale.
std::string ClockLine(const std::tm& now, const TimeOfDayFormat& format);

} // namespace tickwerk
