// SPDX-License-Identifier: MIT
#include "time_of_day_format.h"

#include <locale.h>
#include <wchar.h>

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
    if (const locale_t loaded = newlocale(LC_TIME_MASK, localeName.c_str(), locale_t{}))
        impl_ = std::make_unique<Impl>(loaded);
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
    if (length == 0)
        return TwentyFourHourTime(time);

    std::string utf8;
    utf8.reserve(length);
    for (std::size_t i = 0; i < length; ++i)
        appendUtf8(utf8, static_cast<char32_t>(text[i]));
    return utf8;
}

} // namespace tickwerk
