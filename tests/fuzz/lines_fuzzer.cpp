// SPDX-License-Identifier: MIT
// The line builders' inputs: any three counter readings, any time of day,
// and any text a locale's time format writes (code points as the C library
// hands them over), checked against what each line must look like.
#include "clock_line.h"
#include "time_of_day_format.h"
#include "uptime_lines.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Aborting is what makes libFuzzer report the input as a failure; the message goes out first.
void expect(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "lines: %s\n", what);
        std::abort();
    }
}

bool framedBy(std::string_view line, std::string_view start, std::string_view end) {
    // The size check keeps start and end from sharing characters, as "ab" and "ba" would in "aba".
    return line.size() >= start.size() + end.size() && line.starts_with(start) &&
           line.ends_with(end);
}

bool isWholeNumber(std::string_view text) {
    // A later reading below the earlier one gives negative minutes: 3,600,000 and then 0 write
    // -60.
    if (text.starts_with('-'))
        text.remove_prefix(1);
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos &&
           (text.size() == 1 || text.front() != '0');
}

// Decodes strict UTF-8 (no overlong forms, no surrogates, nothing beyond
// U+10FFFF); none where it is not.
std::optional<std::u32string> decodeUtf8(std::string_view text) {
    std::u32string decoded;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // The lead byte's top bits give the length: 110 is two bytes, 1110 three, 11110 four. A
        // continuation byte (10) or anything from 0xF8 up gets 0 and is refused.
        const int length = lead < 0x80       ? 1
                           : lead >> 5 == 6  ? 2
                           : lead >> 4 == 14 ? 3
                           : lead >> 3 == 30 ? 4
                                             : 0;
        if (length == 0 || at + static_cast<std::size_t>(length) > text.size())
            return std::nullopt;
        // The mask drops the length bits, and each further byte adds six: 0xC3 0xA4 gives 3, then
        // 3 << 6 | 0x24, which is 0xE4.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (int i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
            if (next >> 6 != 2)
                return std::nullopt;
            c = c << 6 | (next & 0x3F);
        }
        // The least value that needs each length, indexed by it; 0xC0 0x80 decodes to 0, below
        // 0x80, and is refused as overlong.
        constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < kLeast[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return std::nullopt;
        decoded += c;
        at += static_cast<std::size_t>(length);
    }
    return decoded;
}

} // namespace

// Each input is used up in a fixed order: three readings, five time fields, then code points.
// Changing that order changes what a saved input means. Once the bytes run out, a reading is 0 and
// a time field the smallest int.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);

    const auto t1 = input.ConsumeIntegral<std::uint64_t>();
    expect(tickwerk::MillisecondsLine(t1) ==
               "Der Computer l\u00e4uft schon " + std::to_string(t1) + " Millisekunden.",
           "line 1 is not the reading in plain digits");

    const auto t2 = input.ConsumeIntegral<std::uint64_t>();
    const auto t3 = input.ConsumeIntegral<std::uint64_t>();
    const std::string line2 = tickwerk::HoursMinutesLine(t2, t3);
    const std::string start = "Das sind etwa " + std::to_string(t2 / 3'600'000) + " Stunden und ";
    // This has to hold before the minutes are cut out below, or the length passed to substr could
    // wrap around.
    expect(framedBy(line2, start, " Minuten!"), "line 2 is not framed as it should be");
    expect(isWholeNumber(std::string_view(line2).substr(
               start.size(), line2.size() - start.size() - std::string_view(" Minuten!").size())),
           "line 2's minutes are no whole number");

    // The fields take any int, far outside a clock's ranges, so the numbers can be much longer
    // than two digits.
    std::tm time{};
    time.tm_hour = input.ConsumeIntegral<int>();
    time.tm_min = input.ConsumeIntegral<int>();
    time.tm_sec = input.ConsumeIntegral<int>();
    time.tm_year = input.ConsumeIntegral<int>();
    time.tm_mday = input.ConsumeIntegral<int>();
    // Static, so that each locale is loaded once and not again for every input. A name that cannot
    // be loaded leaves the format on its 24-hour fallback.
    static const tickwerk::TimeOfDayFormat withLocale("C.UTF-8");
    static const tickwerk::TimeOfDayFormat withoutLocale("xx_XX.UTF-8");
    for (const tickwerk::TimeOfDayFormat* format : {&withLocale, &withoutLocale})
        expect(framedBy(tickwerk::ClockLine(time, *format), "Es ist ", " Uhr."),
               "line 3 is not framed as it should be");

    // The rest is what a locale's time format wrote, one code point per four
    // bytes: shown as it is, in UTF-8, or not at all.
    std::u32string written;
    // One to three bytes left at the end are dropped.
    while (input.remaining_bytes() >= 4)
        written += static_cast<char32_t>(input.ConsumeIntegral<std::uint32_t>());
    if (const std::optional<std::string> line = tickwerk::OneLineText(written)) {
        // The decoder shares no code with the encoder it checks. Invalid UTF-8 decodes to none,
        // which never equals the text, so that fails here too.
        expect(decodeUtf8(*line) == written, "the time's text is not what was written, in UTF-8");
        for (const char32_t c : written)
            expect(!tickwerk::BreaksOrTurnsTheLine(c), "the time's text breaks the line");
    }
    return 0;
}
