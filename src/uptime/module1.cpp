// SPDX-License-Identifier: MIT
#include "module1.h"

#if defined(_WIN32)
#include <windows.h> // GetTickCount64 from Kernel32
#else
#include <time.h>
#endif

namespace {

#if !defined(_WIN32)
// Kernel32's GetTickCount64 for systems without it: milliseconds since boot,
// including time spent suspended, as the Windows counter counts it.
std::uint64_t GetTickCount64() {
#if defined(CLOCK_BOOTTIME)
    constexpr clockid_t sinceBoot = CLOCK_BOOTTIME;
#else
    constexpr clockid_t sinceBoot = CLOCK_MONOTONIC; // counts sleep on the BSDs and macOS
#endif
    timespec now{};
    clock_gettime(sinceBoot, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1000U +
           static_cast<std::uint64_t>(now.tv_nsec) / 1'000'000U;
}
#endif

} // namespace

namespace Module1 {

TickCount ReadTickCount() {
    return GetTickCount64();
}

} // namespace Module1
