// SPDX-License-Identifier: MIT
#include "time_of_day_format.h"

#include <langinfo.h>
#include <locale.h>
#include <wchar.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace tickwerk {
namespace {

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

// The locale's own format that a conversion takes in: %c the date and time,
// %x the date, %X the time, %r the 12-hour time; with E, the era's where the
// locale has one. The others are written without another format.
std::optional<nl_item> formatTakenIn(char conversion, bool withEra, locale_t locale) {
    const auto eraOr = [&](nl_item era, nl_item plain) {
        return withEra && *nl_langinfo_l(era, locale) ? era : plain;
    };
    switch (conversion) {
    case 'c':
        return eraOr(ERA_D_T_FMT, D_T_FMT);
    case 'x':
        return eraOr(ERA_D_FMT, D_FMT);
    case 'X':
        return eraOr(ERA_T_FMT, T_FMT);
    case 'r':
        return T_FMT_AMPM;
    default:
        return std::nullopt;
    }
}

// Whether `format` names, directly or through the formats it names, a
// format already being written with (`writing`), as a time format of "%X"
// does at once: glibc's strftime then calls itself until the stack runs out. (localedef writes the
// wide formats that wcsftime reads from the same source lines.)
bool refersToItself(nl_item format, locale_t locale, std::vector<nl_item>& writing) {
    if (std::find(writing.begin(), writing.end(), format) != writing.end())
        return true;
    writing.push_back(format);
    for (const char* c = std::strchr(nl_langinfo_l(format, locale), '%'); c;
         c = std::strchr(c, '%')) {
        ++c;
        while (*c && std::strchr("_-0^#", *c)) // flags
            ++c;
        while (*c >= '0' && *c <= '9') // width
            ++c;
        const bool withEra = *c == 'E';
        if (*c == 'E' || *c == 'O')
            ++c;
        if (!*c)
            break;
        const std::optional<nl_item> next = formatTakenIn(*c, withEra, locale);
        if (next && refersToItself(*next, locale, writing))
            return true;
        ++c; // "%%" too: the second one starts nothing
    }
    writing.pop_back();
    return false;
}

bool timeFormatRefersToItself(locale_t locale) {
    std::vector<nl_item> writing;
    return refersToItself(T_FMT, locale, writing);
}

} // namespace

// The C library's locale object, freed with the format.
struct TimeOfDayFormat::Impl {
    explicit Impl(locale_t loaded)
        : locale(loaded) {}
    ~Impl() { freelocale(locale); }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    locale_t locale;
};

TimeOfDayFormat::TimeOfDayFormat(const std::string& localeName) {
    // An empty name makes newlocale read LC_ALL, LC_TIME and LANG.
    if (const locale_t loaded = newlocale(LC_TIME_MASK, localeName.c_str(), locale_t{})) {
        if (timeFormatRefersToItself(loaded))
            freelocale(loaded);
        else
            impl_ = std::make_unique<Impl>(loaded);
    }
}

TimeOfDayFormat::~TimeOfDayFormat() = default;

std::string TimeOfDayFormat::format(const std::tm& time) const {
    if (!impl_)
        return TwentyFourHourTime(time);

    // The wide form gives the locale's own text as code points, whatever
    // character set the locale itself is written in.
    wchar_t text[64];
    const std::size_t length =
        wcsftime_l(text, sizeof text / sizeof *text, L"%X", &time, impl_->locale);
    if (length == 0 || std::any_of(text, text + length, [](wchar_t c) {
            return BreaksOrTurnsTheLine(static_cast<char32_t>(c));
        }))
        return TwentyFourHourTime(time);

    std::string utf8;
    utf8.reserve(length);
    for (std::size_t i = 0; i < length; ++i)
        appendUtf8(utf8, static_cast<char32_t>(text[i]));
    return utf8;
}

} // namespace tickwerk
