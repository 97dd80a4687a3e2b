// SPDX-License-Identifier: MIT
#include "clock_line.h"
#include "time_of_day.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace {

using namespace std::chrono;
using tickwerk::ClockLine;
using tickwerk::LocalTimeOfDay;
using tickwerk::TimeOfDayFormat;

TEST(ClockLineTest, WritesTheTimeAsEachLocaleDoes) {
    const struct {
        const char* locale;
        std::tm time;
        const char* expected;
    } cases[] = {
        {"de_DE.UTF-8", timeOfDay(14, 5, 9), "Es ist 14:05:09 Uhr."},
        {"de_DE.UTF-8", timeOfDay(0, 0, 0), "Es ist 00:00:00 Uhr."},
        {"en_US.UTF-8", timeOfDay(14, 5, 9), "Es ist 02:05:09 PM Uhr."},
        {"C", timeOfDay(23, 59, 59), "Es ist 23:59:59 Uhr."},
        // A locale in another character set still comes out as UTF-8.
        {"ja_JP.EUC-JP", timeOfDay(14, 5, 9),
         "Es ist 14\xE6\x99\x82"
         "05\xE5\x88\x86"
         "09\xE7\xA7\x92 Uhr."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        const TimeOfDayFormat format(c.locale);
        ASSERT_TRUE(format.hasLocale()) << "locale missing; LOCPATH=" << std::getenv("LOCPATH");
        EXPECT_EQ(ClockLine(c.time, format), c.expected);
    }
}

TEST(ClockLineTest, MissingLocaleFallsBackToTwentyFourHours) {
    const TimeOfDayFormat format("xx_XX.UTF-8");
    EXPECT_FALSE(format.hasLocale());
    EXPECT_EQ(ClockLine(timeOfDay(9, 8, 7), format), "Es ist 09:08:07 Uhr.");
}

class LocalTimeTest : public testing::Test {
protected:
    void TearDown() override { setZone("Europe/Berlin"); }
    static void setZone(const char* zone) { setenv("TZ", zone, 1); }
};

TEST_F(LocalTimeTest, FollowsZoneAndDaylightSavingChanges) {
    // 2026-03-29 00:59:59 UTC is the last second of winter time in Berlin;
    // 2026-10-25 00:59:59 UTC is the last second of summer time.
    const sys_seconds springSwitch = sys_days{2026y / March / 29} + 59min + 59s;
    const sys_seconds autumnSwitch = sys_days{2026y / October / 25} + 59min + 59s;
    const struct {
        const char* zone;
        sys_seconds at;
        int hour, minute, second;
    } cases[] = {
        {"Europe/Berlin", springSwitch, 1, 59, 59}, {"Europe/Berlin", springSwitch + 1s, 3, 0, 0},
        {"Europe/Berlin", autumnSwitch, 2, 59, 59}, {"Europe/Berlin", autumnSwitch + 1s, 2, 0, 0},
        {"UTC", autumnSwitch, 0, 59, 59},           {"America/New_York", autumnSwitch, 20, 59, 59},
        {"Asia/Kolkata", autumnSwitch, 6, 29, 59},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.at.time_since_epoch().count()));
        setZone(c.zone);
        const std::tm local = LocalTimeOfDay(c.at + 999ms);
        EXPECT_EQ(local.tm_hour, c.hour);
        EXPECT_EQ(local.tm_min, c.minute);
        EXPECT_EQ(local.tm_sec, c.second);
    }
}

} // namespace
