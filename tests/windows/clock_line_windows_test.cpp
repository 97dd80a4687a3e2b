// SPDX-License-Identifier: MIT
// The clock line on Windows, where the regional settings are Windows' own
// (Kernel32's locale API) and no C locale plays a part.
#include "../unit/time_of_day.h"
#include "clock_line.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <clocale>
#include <ratio>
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
        {"de-DE", timeOfDay(14, 5, 9), "Es ist 14:05:09 Uhr."},
        {"de-DE", timeOfDay(0, 0, 0), "Es ist 00:00:00 Uhr."},
        // The POSIX spelling names the same locale.
        {"de_DE.UTF-8", timeOfDay(14, 5, 9), "Es ist 14:05:09 Uhr."},
        {"en-US", timeOfDay(14, 5, 9), "Es ist 2:05:09 PM Uhr."},
        {"en-US", timeOfDay(0, 0, 0), "Es ist 12:00:00 AM Uhr."},
        {"fi-FI", timeOfDay(23, 59, 59), "Es ist 23.59.59 Uhr."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        const TimeOfDayFormat format(c.locale);
        ASSERT_TRUE(format.hasLocale());
        EXPECT_EQ(ClockLine(c.time, format), c.expected);
    }
}

TEST(ClockLineTest, UnknownLocaleFallsBackToTwentyFourHours) {
    const TimeOfDayFormat format("xx-XX");
    EXPECT_FALSE(format.hasLocale());
    EXPECT_EQ(ClockLine(timeOfDay(9, 8, 7), format), "Es ist 09:08:07 Uhr.");
}

std::wstring userLocaleName() {
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH);
    return name;
}

// The tests run as a German user (under Wine, LC_ALL=de_DE.UTF-8 makes one).
// A C locale set by the program changes nothing.
TEST(ClockLineTest, FollowsTheUserSettingsNotTheCLocale) {
    ASSERT_EQ(userLocaleName(), L"de-DE");
    ASSERT_NE(std::setlocale(LC_ALL, "English_United States.1252"), nullptr);
    EXPECT_EQ(ClockLine(timeOfDay(14, 5, 9)), "Es ist 14:05:09 Uhr.");
    std::setlocale(LC_ALL, "C");
}

bool underWine() {
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

// A user's own time format from the regional settings, set for the test and
// put back afterwards. Only under Wine, whose settings belong to the test.
class UserTimeFormatTest : public testing::Test {
protected:
    void SetUp() override {
        if (!underWine())
            GTEST_SKIP() << "changes the user's regional settings; runs under Wine only";
        ASSERT_GT(GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_STIMEFORMAT, saved_, 80), 0);
    }
    void TearDown() override {
        if (saved_[0] != L'\0')
            SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, saved_);
    }
    wchar_t saved_[80] = {};
};

TEST_F(UserTimeFormatTest, TheLineTakesTheUsersOwnFormat) {
    const struct {
        const wchar_t* userFormat;
        const char* expected;
    } cases[] = {
        {L"HH.mm.ss", "Es ist 14.05.09 Uhr."},
        {L"h:mm:ss tt", "Es ist 2:05:09 PM Uhr."},
        // Text outside ASCII comes out as UTF-8.
        {L"HH'\u6642'mm'\u5206'ss'\u79d2'", "Es ist 14\xE6\x99\x82"
                                            "05\xE5\x88\x86"
                                            "09\xE7\xA7\x92 Uhr."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, c.userFormat));
        EXPECT_EQ(ClockLine(timeOfDay(14, 5, 9)), c.expected);
    }
}

// Whatever zone Windows is set to, the clock line's time of day is Windows'
// own local time for the same instant.
TEST(LocalTimeTest, AgreesWithWindowsLocalTime) {
    const sys_seconds instants[] = {
        sys_days{2026y / January / 15} + 11h + 22min + 33s,
        sys_days{2026y / July / 15} + 23h + 59min + 59s,
        sys_days{2026y / October / 25} + 0h + 59min + 59s,
    };
    for (const sys_seconds instant : instants) {
        SCOPED_TRACE(instant.time_since_epoch().count());
        // FILETIME counts 100 ns steps since 1601-01-01.
        using FileTimeSteps = duration<long long, std::ratio<1, 10'000'000>>;
        const auto steps =
            duration_cast<FileTimeSteps>(instant - sys_seconds{sys_days{1601y / January / 1}})
                .count();
        const FILETIME utc{static_cast<DWORD>(steps & 0xFFFFFFFF), static_cast<DWORD>(steps >> 32)};
        SYSTEMTIME utcClock{}, localClock{};
        ASSERT_TRUE(FileTimeToSystemTime(&utc, &utcClock));
        ASSERT_TRUE(SystemTimeToTzSpecificLocalTime(nullptr, &utcClock, &localClock));

        const std::tm local = LocalTimeOfDay(instant + 999ms);
        EXPECT_EQ(local.tm_hour, localClock.wHour);
        EXPECT_EQ(local.tm_min, localClock.wMinute);
        EXPECT_EQ(local.tm_sec, localClock.wSecond);
    }
}

} // namespace
