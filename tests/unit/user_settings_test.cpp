// SPDX-License-Identifier: MIT
// The clock line in the user's own time format, read from the environment as
// the program reads it. ctest runs this with US English for times (LC_TIME)
// and German for the rest (LANG), so that the user's format, "02:05:09 PM",
// differs from the 24-hour fallback, "14:05:09".
#include "clock_line.h"
#include "time_of_day.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using tickwerk::ClockLine;
using tickwerk::TimeOfDayFormat;

TEST(ClockLineTest, FollowsTheUserSettings) {
    ASSERT_EQ(std::getenv("LC_ALL"), nullptr);
    ASSERT_STREQ(std::getenv("LC_TIME"), "en_US.UTF-8");
    ASSERT_STREQ(std::getenv("LANG"), "de_DE.UTF-8");

    EXPECT_TRUE(TimeOfDayFormat::user().hasLocale());
    EXPECT_EQ(ClockLine(timeOfDay(14, 5, 9)), "Es ist 02:05:09 PM Uhr.");
}

} // namespace
