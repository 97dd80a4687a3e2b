// SPDX-License-Identifier: MIT
#pragma once

#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tickwerk {

// Writes a time of day with hours, minutes and seconds as a locale writes it
// ("14:05:09" in German, "2:05:09 PM" in US English), always as UTF-8.
// A locale that is not installed falls back to a 24-hour "HH:MM:SS"; so
// does one whose time format refers to itself through the
// formats it takes in (as "%X" would, for ever), and a time it writes with
// a character that would break the line or turn it around.
class TimeOfDayFormat {
public:
    // An empty name stands for the user's regional settings.
    explicit TimeOfDayFormat(const std::string& localeName = {});
    ~TimeOfDayFormat();
    TimeOfDayFormat(const TimeOfDayFormat&) = delete;
    TimeOfDayFormat& operator=(const TimeOfDayFormat&) = delete;

    std::string format(const std::tm& time) const;

    // False when the locale could not be loaded, or its time format comes
    // back round to itself, and the fallback is used.
    bool hasLocale() const { return impl_ != nullptr; }

    // The user's regional settings, loaded once per run.
    static const TimeOfDayFormat& user();

private:
    struct Impl; // the platform's loaded locale
    std::unique_ptr<Impl> impl_;
};

// A locale's own formats that a time format can take in, as the C library
// holds them: those of %c, %x, %X and %r, and the era's forms of the first
// three (%Ec, %Ex, %EX), empty where the locale has no era.
struct LocaleTimeFormats {
    std::string dateTime;       // D_T_FMT
    std::string date;           // D_FMT
    std::string time;           // T_FMT
    std::string twelveHourTime; // T_FMT_AMPM
    std::string eraDateTime;    // ERA_D_T_FMT
    std::string eraDate;        // ERA_D_FMT
    std::string eraTime;        // ERA_T_FMT
};

// Whether writing the time format refers back to a format already
// being written with, through the formats it takes in, as a time format of
// "%X" does at once: the C library's strftime then calls itself until the
// stack runs out.
bool TimeFormatRefersToItself(const LocaleTimeFormats& formats);

// The time of day as written, in UTF-8, or none when it is empty or holds a
// character that breaks or turns the line, or one that is no Unicode scalar
// value (a surrogate, or beyond U+10FFFF).
std::optional<std::string> OneLineText(std::u32string_view written);

// "HH:MM:SS" on a 24-hour clock, independent of any locale.
std::string TwentyFourHourTime(const std::tm& time);

// Whether a character has no place in the one line of a time of day: a
// control character (a new line, a tab), a line or paragraph separator, or
// an explicit embedding, override or isolate of bidirectional text, which
// would turn the line around.
bool BreaksOrTurnsTheLine(char32_t c);

} // namespace tickwerk
