// SPDX-License-Identifier: MIT
#include "time_of_day_format.h"

#include <langinfo.h>
#include <locale.h>
#include <wchar.h>

#include <algorithm>

namespace tickwerk {
namespace {

// The formats as the locale holds them. (localedef writes the wide formats
// that wcsftime reads from the same source lines.)
LocaleTimeFormats formatsOf(locale_t locale) {
    const auto text = [locale](nl_item item) {
        return std::string(nl_langinfo_l(item, locale));
    };
    return LocaleTimeFormats{text(D_T_FMT),     text(D_FMT),     text(T_FMT),    text(T_FMT_AMPM),
                             text(ERA_D_T_FMT), text(ERA_D_FMT), text(ERA_T_FMT)};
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
        if (TimeFormatRefersToItself(formatsOf(loaded)))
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
    char32_t written[64];
    std::transform(text, text + length, written,
                   [](wchar_t c) { return static_cast<char32_t>(c); });
    if (std::optional<std::string> line = OneLineText({written, length}))
        return *std::move(line);
    return TwentyFourHourTime(time);
}

} // namespace tickwerk
