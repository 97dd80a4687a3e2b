// SPDX-License-Identifier: MIT
#include "time_of_day_format.h"

#include <cstdio>

namespace tickwerk {

const TimeOfDayFormat& TimeOfDayFormat::user() {
    static const TimeOfDayFormat userFormat;
    return userFormat;
}

std::string TwentyFourHourTime(const std::tm& time) {
    char text[16];
    const int length =
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", time.tm_hour, time.tm_min, time.tm_sec);
    return std::string(text, static_cast<std::size_t>(length));
}

} // namespace tickwerk
