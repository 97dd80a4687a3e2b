// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

// The first two lines of the main window, built from counter readings in
// milliseconds. Both return UTF-8 and write numbers as plain digits, whatever
// locale is active.
namespace tickwerk {

// "Der Computer läuft schon <t1> Millisekunden."
std::string MillisecondsLine(std::uint64_t t1);

// "Das sind etwa <hours> Stunden und <minutes> Minuten!". The whole hours
// come from the earlier reading t2, the minutes from the later reading t3,
// rounded half to even after plain double arithmetic.
std::string HoursMinutesLine(std::uint64_t t2, std::uint64_t t3);

} // namespace tickwerk
