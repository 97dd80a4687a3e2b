// SPDX-License-Identifier: MIT
#include "uptime_lines.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

namespace tickwerk {
namespace {

constexpr std::uint64_t kMillisecondsPerHour = 3'600'000;
constexpr double kMinutesPerHour = 60.0;

// to_chars ignores the locale: no grouping, no leading zeros.
template <typename Number> void appendDecimal(std::string& line, Number value) {
    // The longest finite double has 309 digits before the point, and a minus sign makes 310, which
    // is exactly this size; a 64-bit count needs at most 20.
    char digits[std::numeric_limits<double>::max_exponent10 + 2];
    const auto end = [&] {
        if constexpr (std::is_floating_point_v<Number>)
            return std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed,
                                 0);
        else
            return std::to_chars(digits, digits + sizeof digits, value);
    }();
    // to_chars writes no terminating zero, so end.ptr alone tells where the digits stop.
    line.append(digits, end.ptr);
}

} // namespace

std::string MillisecondsLine(std::uint64_t t1) {
    std::string line;
    // The longest line takes 61 bytes: 26 before the number, 20 digits and 15 after.
    line.reserve(64);
    line += "Der Computer l\u00e4uft schon ";
    appendDecimal(line, t1);
    line += " Millisekunden.";
    return line;
}

std::string HoursMinutesLine(std::uint64_t t2, std::uint64_t t3) {
    const std::uint64_t wholeHours = t2 / kMillisecondsPerHour;
    // The minutes count from t2's whole hour, so they can reach 60: 3,599,999 and then 3,600,000
    // give 0 hours and 60 minutes.
    const double hours = static_cast<double>(t3) / static_cast<double>(kMillisecondsPerHour);
    const double fraction = hours - static_cast<double>(wholeHours);
    const double minutes = fraction * kMinutesPerHour;
    // nearbyint rounds in the default mode, to nearest with ties to even
    // (0.5 -> 0, 2.5 -> 2); adding 0.0 turns a -0 into 0.
    const double roundedMinutes = std::nearbyint(minutes) + 0.0;

    std::string line;
    line.reserve(64);
    line += "Das sind etwa ";
    appendDecimal(line, wholeHours);
    line += " Stunden und ";
    // Already whole, so the fixed format with no decimals only spells the value out.
    appendDecimal(line, roundedMinutes);
    line += " Minuten!";
    return line;
}

} // namespace tickwerk
