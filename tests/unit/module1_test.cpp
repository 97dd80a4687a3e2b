// SPDX-License-Identifier: MIT
#include "module1.h"

#include <gtest/gtest.h>

#if defined(_WIN32)
#include <windows.h>
#endif

#include <chrono>
#include <fstream>

#if defined(__linux__)
#include <time.h>
#endif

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

std::uint64_t clockMs(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1000U +
           static_cast<std::uint64_t>(now.tv_nsec) / 1'000'000U;
}

// The counter follows the boot-time clock, which counts the time spent
// asleep, not the monotonic clock, which stands still meanwhile. The two part
// only after a suspend, or in a time namespace that sets one apart: ctest
// runs this once more in one whose boot-time clock runs a day ahead
// (uptime.boottime), where it must not be skipped.
TEST(ReadTickCountTest, CountsTheTimeSpentAsleep) {
    const std::uint64_t monotonic = clockMs(CLOCK_MONOTONIC);
    const std::uint64_t before = clockMs(CLOCK_BOOTTIME);
    const std::uint64_t reading = Module1::ReadTickCount();
    const std::uint64_t after = clockMs(CLOCK_BOOTTIME);
    if (before - monotonic < 1000)
        GTEST_SKIP() << "the boot-time and monotonic clocks agree here, as on a machine that "
                        "never slept: nothing tells them apart";
    EXPECT_GE(reading, before);
    EXPECT_LE(reading, after);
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

// A counter read from the wall clock would step back with it: ctest runs
// this once more with the wall clock running backwards (libfaketime,
// uptime.wall_clock_backwards), where it must not be skipped.
TEST(ReadTickCountTest, NeverGoesBackwardsWhileTheWallClockDoes) {
    using std::chrono::system_clock;
    system_clock::time_point wall = system_clock::now();
    bool wallWentBack = false;
    Module1::TickCount previous = Module1::ReadTickCount();
    for (int i = 0; i < 100'000; ++i) {
        const Module1::TickCount reading = Module1::ReadTickCount();
        ASSERT_GE(reading, previous);
        previous = reading;
        const system_clock::time_point now = system_clock::now();
        wallWentBack = wallWentBack || now < wall;
        wall = now;
    }
    if (!wallWentBack)
        GTEST_SKIP() << "the wall clock never went back meanwhile: nothing tells it apart";
}

} // namespace
