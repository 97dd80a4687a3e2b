// SPDX-License-Identifier: MIT
#include "time_of_day_format.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace tickwerk {
namespace {

using Format = const std::string LocaleTimeFormats::*;

// The locale's own format that a conversion takes in: %c the date and time,
// %x the date, %X the time, %r the 12-hour time; with E, the era's where the
// locale has one. The others are written without another format.
std::optional<Format> formatTakenIn(char conversion, bool withEra,
                                    const LocaleTimeFormats& formats) {
    const auto eraOr = [&](Format era, Format plain) {
        return withEra && !(formats.*era).empty() ? era : plain;
    };
    switch (conversion) {
    case 'c':
        return eraOr(&LocaleTimeFormats::eraDateTime, &LocaleTimeFormats::dateTime);
    case 'x':
        return eraOr(&LocaleTimeFormats::eraDate, &LocaleTimeFormats::date);
    case 'X':
        return eraOr(&LocaleTimeFormats::eraTime, &LocaleTimeFormats::time);
    case 'r':
        return &LocaleTimeFormats::twelveHourTime;
    default:
        return std::nullopt;
    }
}

// Walks `format` and every format it takes in, depth first; `writing` holds
// those on the way there. Each format is on the way at most once, so the
// walk goes no deeper than there are formats.
bool refersToItself(Format format, const LocaleTimeFormats& formats, std::vector<Format>& writing) {
    if (std::find(writing.begin(), writing.end(), format) != writing.end())
        return true;
    writing.push_back(format);
    const std::string_view text = formats.*format;
    constexpr std::string_view kFlags = "_-0^#";
    for (std::size_t at = text.find('%'); at != std::string_view::npos; at = text.find('%', at)) {
        ++at;
        while (at < text.size() && kFlags.find(text[at]) != std::string_view::npos)
            ++at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') // width
            ++at;
        const bool withEra = at < text.size() && text[at] == 'E';
        if (at < text.size() && (text[at] == 'E' || text[at] == 'O'))
            ++at;
        if (at == text.size())
            break;
        const std::optional<Format> next = formatTakenIn(text[at], withEra, formats);
        if (next && refersToItself(*next, formats, writing))
            return true;
        ++at; // "%%" too: the second one starts nothing
    }
    writing.pop_back();
    return false;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

const TimeOfDayFormat& TimeOfDayFormat::user() {
    static const TimeOfDayFormat userFormat;
    return userFormat;
}

bool TimeFormatRefersToItself(const LocaleTimeFormats& formats) {
    std::vector<Format> writing;
    return refersToItself(&LocaleTimeFormats::time, formats, writing);
}

std::optional<std::string> OneLineText(std::u32string_view written) {
    const auto unfit = [](char32_t c) {
        return BreaksOrTurnsTheLine(c) || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF);
    };
    if (written.empty() || std::any_of(written.begin(), written.end(), unfit))
        return std::nullopt;
    std::string utf8;
    utf8.reserve(written.size());
    for (const char32_t c : written)
        appendUtf8(utf8, c);
    return utf8;
}

std::string TwentyFourHourTime(const std::tm& time) {
    // Room for any three ints, as a std::tm may hold outside its ranges.
    char text[3 * 11 + 2 + 1];
    const int length =
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", time.tm_hour, time.tm_min, time.tm_sec);
    return std::string(text, static_cast<std::size_t>(length));
}

bool BreaksOrTurnsTheLine(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

} // namespace tickwerk
