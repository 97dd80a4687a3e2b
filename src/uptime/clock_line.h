// SPDX-License-Identifier: MIT
#pragma once

#include "time_of_day_format.h"

#include <chrono>
#include <ctime>
#include <string>

namespace tickwerk {

// The local wall-clock time at `now`, in the time zone in force at the moment
// of the call: a change of zone or a daylight-saving switch shows at once. A
// new zone file of the system (with TZ unset) may show a second later.
std::tm LocalTimeOfDay(std::chrono::system_clock::time_point now);

// "Es ist <time of day> Uhr.", the time written in the user's regional format.
std::string ClockLine(const std::tm& now);

// The same line with a given format, for callers that choose the locale.
std::string ClockLine(const std::tm& now, const TimeOfDayFormat& format);

} // namespace tickwerk
