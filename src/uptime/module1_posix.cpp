// SPDX-License-Identifier: MIT
#include "module1.h"

#include <time.h>

#include <chrono>

namespace Module1 {

// Milliseconds since boot, including time spent suspended, as Kernel32's
// GetTickCount64 counts them.
TickCount ReadTickCount() {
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
        return static_cast<TickCount>(
            duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
    return static_cast<TickCount>(now.tv_sec) * 1000U +
           static_cast<TickCount>(now.tv_nsec) / 1'000'000U;
}

} // namespace Module1
