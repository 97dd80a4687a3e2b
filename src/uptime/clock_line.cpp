// SPDX-License-Identifier: MIT
#include "clock_line.h"

namespace tickwerk {

// Puts a time of day into a German sentence; the one-argument form passes the user's format to the
// other.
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
