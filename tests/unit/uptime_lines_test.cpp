// SPDX-License-Identifier: MIT
#include "uptime_lines.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <locale>
#include <ostream>
#include <string>

namespace {

using tickwerk::HoursMinutesLine;
using tickwerk::MillisecondsLine;

constexpr std::uint64_t kSecond = 1000;
constexpr std::uint64_t kMinute = 60 * kSecond;
constexpr std::uint64_t kHour = 60 * kMinute;

std::string hoursMinutes(std::uint64_t hours, int minutes) {
    return "Das sind etwa " + std::to_string(hours) + " Stunden und " + std::to_string(minutes) +
           " Minuten!";
}

struct Readings {
    const char* name;
    std::uint64_t t2;
    std::uint64_t t3;
    std::uint64_t hours;
    int minutes;
};

void PrintTo(const Readings& readings, std::ostream* out) {
    *out << readings.name;
}

class HoursMinutesLineTest : public testing::TestWithParam<Readings> {};

TEST_P(HoursMinutesLineTest, WritesWholeHoursAndRoundedMinutes) {
    const Readings& r = GetParam();
    EXPECT_EQ(HoursMinutesLine(r.t2, r.t3), hoursMinutes(r.hours, r.minutes));
}

constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();

INSTANTIATE_TEST_SUITE_P(
    Readings, HoursMinutesLineTest,
    testing::Values(
        Readings{"Zero", 0, 0, 0, 0}, Readings{"OneHour", kHour, kHour, 1, 0},
        // Ties go to the even neighbour.
        Readings{"HalfMinuteTiesDownToZero", 30 * kSecond, 30 * kSecond, 0, 0},
        Readings{"OneAndAHalfTiesUpToTwo", 90 * kSecond, 90 * kSecond, 0, 2},
        Readings{"TwoAndAHalfTiesDownToTwo", 150 * kSecond, 150 * kSecond, 0, 2},
        Readings{"ThirtyAndAHalfTiesToThirty", kHour + 1830 * kSecond, kHour + 1830 * kSecond, 1,
                 30},
        // The double steps land just below and just above the tie.
        Readings{"DoubleJustBelowOneAndAHalf", kHour + 90 * kSecond, kHour + 90 * kSecond, 1, 1},
        Readings{"DoubleJustAboveTwoAndAHalf", kHour + 150 * kSecond, kHour + 150 * kSecond, 1, 3},
        // Rounded, not truncated: the figure reaches 60.
        Readings{"FiftyNineAndAHalfMinutes", 3570 * kSecond, 3570 * kSecond, 0, 60},
        Readings{"OneMillisecondShortOfAnHour", kHour - 1, kHour - 1, 0, 60},
        Readings{"HourBoundaryBetweenReadings", kHour - 1, kHour + 1, 0, 60},
        // Long uptimes stay positive and exact in the hours.
        Readings{"JustBelowTwoToThe31", (1ULL << 31) - 1, (1ULL << 31) - 1, 596, 31},
        Readings{"TwoToThe31", 1ULL << 31, 1ULL << 31, 596, 31},
        Readings{"TwoToThe32", 1ULL << 32, 1ULL << 32, 1193, 3},
        Readings{"HundredFifteenDays", 10'000'000'000ULL, 10'000'000'000ULL, 2777, 47},
        Readings{"TwoToThe53", 1ULL << 53, 1ULL << 53, 2'501'999'792ULL, 59},
        Readings{"LargestReading", kMax, kMax, 5'124'095'576'030ULL, 26}),
    [](const testing::TestParamInfo<Readings>& row) { return std::string(row.param.name); });

TEST(MillisecondsLineTest, CarriesEveryDigitUngroupedAndUnpadded) {
    const struct {
        std::uint64_t reading;
        const char* digits;
    } cases[] = {{0, "0"},
                 {1, "1"},
                 {1'234'567, "1234567"},
                 {1ULL << 31, "2147483648"},
                 {1ULL << 32, "4294967296"},
                 {kMax, "18446744073709551615"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.digits);
        // The "ä" is U+00E4 as the two UTF-8 bytes C3 A4, not an "a" with a
        // combining diaeresis.
        EXPECT_EQ(MillisecondsLine(c.reading),
                  std::string("Der Computer l\xC3\xA4uft schon ") + c.digits + " Millisekunden.");
    }
}

#if defined(_WIN32)
// Windows names its locales its own way, and MinGW's C++ library knows only
// "C": the German grouping comes from a facet there.
struct GermanNumbers : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};
constexpr const char* kGermanLocale = "German_Germany.1252";
std::locale germanCppLocale() {
    return std::locale(std::locale::classic(), new GermanNumbers);
}
#else
constexpr const char* kGermanLocale = "de_DE.UTF-8";
std::locale germanCppLocale() {
    return std::locale(kGermanLocale);
}
#endif

// A German locale groups thousands with "." in both the C and the C++
// library; the lines must not.
TEST(LineTextTest, GermanGlobalLocaleChangesNoDigits) {
    const char* german = std::setlocale(LC_ALL, kGermanLocale);
    ASSERT_NE(german, nullptr) << kGermanLocale << " is not available; LOCPATH="
                               << (std::getenv("LOCPATH") ? std::getenv("LOCPATH") : "");
    const std::locale previous = std::locale::global(germanCppLocale());

    EXPECT_EQ(MillisecondsLine(1'234'567),
              "Der Computer l\xC3\xA4uft schon 1234567 Millisekunden.");
    EXPECT_EQ(HoursMinutesLine(10'000'000'000ULL, 10'000'000'000ULL), hoursMinutes(2777, 47));

    std::locale::global(previous);
    std::setlocale(LC_ALL, "C");
}

} // namespace
