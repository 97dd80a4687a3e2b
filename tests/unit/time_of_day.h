// SPDX-License-Identifier: MIT
// A time of day on a fixed date, for the clock line tests.
#pragma once

#include <ctime>

inline std::tm timeOfDay(int hour, int minute, int second) {
    std::tm time{};
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    time.tm_mday = 18;
    time.tm_mon = 11;
    time.tm_year = 126;
    return time;
}
