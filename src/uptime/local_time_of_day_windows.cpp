// SPDX-License-Identifier: MIT
#include "clock_line.h"

#include <windows.h>

#include <cstdint>
#include <ratio>

namespace tickwerk {

// Windows' clock counts steps of 100 ns since 1601, as far as the year 30827.
using FileTimeSteps = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
constexpr std::chrono::sys_days kFileTimeEpoch{std::chrono::year(1601) / 1 / 1};

WallTime WallTime::now() {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    const auto steps = FileTimeSteps(
        static_cast<std::int64_t>(std::uint64_t(now.dwHighDateTime) << 32 | now.dwLowDateTime));
    return kFileTimeEpoch + std::chrono::floor<std::chrono::seconds>(steps);
}

std::tm LocalTimeOfDay(WallTime now) {
    using namespace std::chrono;
    // Windows' own zone and its daylight-saving rules, as set in the control
    // panel. The C runtime's localtime would follow TZ instead, where one is
    // set, and misread a zone name such as "Europe/Berlin" as UTC.
    const auto fromFileTimeEpoch = now.seconds() - kFileTimeEpoch;
    const auto steps =
        static_cast<std::uint64_t>(duration_cast<FileTimeSteps>(fromFileTimeEpoch).count());
    const FILETIME utcFileTime{static_cast<DWORD>(steps & 0xFFFF'FFFFu),
                               static_cast<DWORD>(steps >> 32)};

    SYSTEMTIME utc{};
    SYSTEMTIME local{};
    if (!FileTimeToSystemTime(&utcFileTime, &utc) ||
        !SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local))
        local = utc; // no zone to be had: the universal time is the best guess

    std::tm time{};
    time.tm_year = local.wYear - 1900;
    time.tm_mon = local.wMonth - 1;
    time.tm_mday = local.wDay;
    time.tm_wday = local.wDayOfWeek;
    time.tm_hour = local.wHour;
    time.tm_min = local.wMinute;
    time.tm_sec = local.wSecond;
    time.tm_isdst = -1; // not told by the conversion
    return time;
}

} // namespace tickwerk
