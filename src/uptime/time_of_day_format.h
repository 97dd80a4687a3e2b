// SPDX-License-Identifier: MIT
#pragma once

#include <ctime>
#include <memory>
#include <string>

namespace tickwerk {

// Writes a time of day with hours, minutes and seconds as a locale writes it
// ("14:05:09" in German, "2:05:09 PM" in US English), always as UTF-8.
// A locale that is not installed falls back to a 24-hour "HH:MM:SS"; so
// does one whose time format comes back round to itself through the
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

// "HH:MM:SS" on a 24-hour clock, independent of any locale.
std::string TwentyFourHourTime(const std::tm& time);

// Whether a character has no place in the one line of a time of day: a
// control character (a new line, a tab), a line or paragraph separator, or
// an explicit embedding, override or isolate of bidirectional text, which
// would turn the line around.
bool BreaksOrTurnsTheLine(char32_t c);

} // namespace tickwerk
