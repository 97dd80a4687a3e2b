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

bool BreaksOrTurnsTheLine(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

} // namespace tickwerk
