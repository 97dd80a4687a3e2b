// SPDX-License-Identifier: MIT
#include "module1.h"

#include <gtest/gtest.h>

#if defined(_WIN32)
#include <windows.h>
#endif

#include <fstream>

namespace {

#if defined(__linux__)
// The kernel's own uptime, in whole milliseconds (it keeps centiseconds).
std::uint64_t procUptimeMs() {
    std::ifstream file("/proc/uptime");
    double seconds = 0;
    file >> seconds;
    return static_cast<std::uint64_t>(seconds * 1000.0);
}

TEST(ReadTickCountTest, AgreesWithTheSystemUptime) {
    const std::uint64_t before = procUptimeMs();
    const std::uint64_t reading = Module1::ReadTickCount();
    const std::uint64_t after = procUptimeMs();
    // /proc/uptime rounds down to 10 ms.
    EXPECT_GE(reading + 10, before);
    EXPECT_LE(reading, after + 10);
}
#endif

#if defined(_WIN32)
// Kernel32's own counter, read on either side, brackets the reading.
TEST(ReadTickCountTest, ReadsKernel32sCounter) {
    const std::uint64_t before = GetTickCount64();
    const std::uint64_t reading = Module1::ReadTickCount();
    const std::uint64_t after = GetTickCount64();
    EXPECT_GE(reading, before);
    EXPECT_LE(reading, after);
}
#endif

TEST(ReadTickCountTest, NeverGoesBackwards) {
    Module1::TickCount previous = Module1::ReadTickCount();
    for (int i = 0; i < 100'000; ++i) {
        const Module1::TickCount reading = Module1::ReadTickCount();
        ASSERT_GE(reading, previous);
        previous = reading;
    }
}

} // namespace
