// SPDX-License-Identifier: MIT
// The walk over a locale's time formats, with the formats handed in as text,
// so that no compiled locale is needed: one line each, in this order,
//   D_T_FMT, D_FMT, T_FMT, T_FMT_AMPM, ERA_D_T_FMT, ERA_D_FMT, ERA_T_FMT
// (a missing line is an empty format). The seeds in corpus/time_formats are
// real locales' formats, and a few that come back round.
#include "time_of_day_format.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

tickwerk::LocaleTimeFormats formatsFrom(std::string_view text) {
    tickwerk::LocaleTimeFormats formats;
    const std::array fields{&formats.dateTime,       &formats.date,        &formats.time,
                            &formats.twelveHourTime, &formats.eraDateTime, &formats.eraDate,
                            &formats.eraTime};
    for (std::string* field : fields) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        *field = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return formats;
}

void expect(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "time formats: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    tickwerk::LocaleTimeFormats formats = formatsFrom(text);
    const bool refersToItself = tickwerk::TimeFormatRefersToItself(formats);

    // What the answer must be whatever the parsing: a time format that takes
    // no conversion in never comes back; one that starts with "%X" always.
    if (formats.time.find('%') == std::string_view::npos)
        expect(!refersToItself, "a time format without % comes back round");
    formats.time.insert(0, "%X");
    expect(tickwerk::TimeFormatRefersToItself(formats), "\"%X\" does not come back round");
    return 0;
}
