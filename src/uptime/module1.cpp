// SPDX-License-Identifier: MIT
#include "module1.h"

#if defined(_WIN32)
#include <windows.h> // GetTickCount64 from Kernel32
#else
#include <time.h>

#include <chrono>
#endif

namespace {

#if !defined(_WIN32)
// Milliseconds since boot, including time spent suspended, as Kernel32's
// GetTickCount64 counts them.
std::uint64_t millisecondsSinceBoot() {
#if defined(CLOCK_BOOTTIME)
    constexpr clockid_t sinceBoot = CLOCK_BOOTTIME;
#else
    constexpr clockid_t sinceBoot = CLOCK_MONOTONIC; // counts sleep on the BSDs and macOS
#endif
    timespec now{};
    if (clock_gettime(sinceBoot, &now) != 0) {
        // Only a kernel without the boot-time clock (Linux before 2.6.39)
        // refuses it. The steady clock counts from boot there too, if
        // without the time asleep: better than no figure at all.
        using namespace std::chrono;
        return static_cast<std::uint64_t>(
            duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
    return static_cast<std::uint64_t>(now.tv_sec) * 1000U +
           static_cast<std::uint64_t>(now.tv_nsec) / 1'000'000U;
}
#endif

} // namespace

namespace Module1 {

TickCount ReadTickCount() {
#if defined(_WIN32)
    return GetTickCount64();
#else
    return millisecondsSinceBoot();
#endif
}

} // namespace Module1
