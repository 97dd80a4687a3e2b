// SPDX-License-Identifier: MIT
#pragma once

#include <ctime>
#include <memory>
#include <string>

namespace tickwerk {

// Writes a time of day with hours, minutes and seconds as a locale writes it
// ("14:05:09" in German, "2:05:09 PM" in US English), always as UTF-8.
// A locale that is not installed falls back to a 24-hour "HH:MM:SS".
class TimeOfDayFormat {
public:
    // An empty name stands for the user's regional settings.
    explicit TimeOfDayFormat(const std::string& localeName = {});
    ~TimeOfDayFormat();
    TimeOfDayFormat(const TimeOfDayFormat&) = delete;
    TimeOfDayFormat& operator=(const TimeOfDayFormat&) = delete;

    std::string format(const std::tm& time) const;

    // False when the locale could not be loaded and the fallback is used.
    bool hasLocale() const { return impl_ != nullptr; }

    // The user's regional settings, loaded once per run.
    static const TimeOfDayFormat& user();

private:
    struct Impl; // the platform's loaded locale
    std::unique_ptr<Impl> impl_;
};

// "HH:MM:SS" on a 24-hour clock, independent of any locale.
std::string TwentyFourHourTime(const std::tm& time);

} // namespace tickwerk
