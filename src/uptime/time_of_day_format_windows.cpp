// SPDX-License-Identifier: MIT
#include "time_of_day_format.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <utility>

namespace tickwerk {
namespace {

std::wstring widen(const std::string& utf8) {
    if (utf8.empty())
        return {};
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                        length);
    return wide;
}

std::string narrow(const wchar_t* wide, int length) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide, length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, length, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

} // namespace

// The locale name as Windows spells it ("de-DE"); empty for the user's own.
struct TimeOfDayFormat::Impl {
    std::wstring name;
};

TimeOfDayFormat::TimeOfDayFormat(const std::string& localeName) {
    // A POSIX name ("de_DE.UTF-8") names the same locale as Windows' "de-DE";
    // the code set means nothing here, the text is always UTF-16.
    std::wstring name = widen(localeName.substr(0, localeName.find_first_of(".@")));
    for (auto& c : name)
        if (c == L'_')
            c = L'-';
    if (name.empty() || IsValidLocaleName(name.c_str()))
        impl_ = std::make_unique<Impl>(Impl{std::move(name)});
}

TimeOfDayFormat::~TimeOfDayFormat() = default;

std::string TimeOfDayFormat::format(const std::tm& time) const {
    if (!impl_)
        return TwentyFourHourTime(time);

    SYSTEMTIME clock{};
    clock.wHour = static_cast<WORD>(time.tm_hour);
    clock.wMinute = static_cast<WORD>(time.tm_min);
    clock.wSecond = static_cast<WORD>(time.tm_sec);
    // The user's own time format from the regional settings, with seconds.
    const wchar_t* name = impl_->name.empty() ? LOCALE_NAME_USER_DEFAULT : impl_->name.c_str();
    wchar_t text[64];
    const int length = GetTimeFormatEx(name, 0, &clock, nullptr, text, 64);
    if (length <= 1 || std::any_of(text, text + length - 1, [](wchar_t c) {
            return BreaksOrTurnsTheLine(static_cast<char32_t>(c));
        }))
        return TwentyFourHourTime(time);
    return narrow(text, length - 1); // without the terminating zero
}

} // namespace tickwerk
