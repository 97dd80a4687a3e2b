// SPDX-License-Identifier: MIT
#include "clock_line.h"
#include "diagnostic_line.h"
#include "tickwerk_messages.h"

#include <sys/stat.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace tickwerk {
namespace {

// The zone that TZ names, or none when it is unset.
std::optional<std::string> zoneVariable() {
    const char* zone = std::getenv("TZ");
    return zone ? std::optional<std::string>(zone) : std::nullopt;
}

// The file the C library reads a zone from, found as glibc finds it: the
// system's zone while TZ is unset (or names no file), the universal time's
// for an empty TZ, a name without its leading colon, and one that is not a
// path in TZDIR. (Where no file is there, glibc reads TZ as a rule such as
// "CET-1CEST".)
std::string zoneSource(const std::optional<std::string>& zone) {
    std::string name = !zone ? "" : zone->empty() ? "Universal" : *zone;
    if (!name.empty() && name.front() == ':')
        name.erase(0, 1);
    if (name.empty())
        return "/etc/localtime";
    if (name.front() == '/')
        return name;
    const char* folder = std::getenv("TZDIR");
    return std::string(folder && *folder ? folder : "/usr/share/zoneinfo") + '/' + name;
}

// A FIFO, a device or a folder in place of a zone file: glibc would wait in
// open() for a writer, or read without end, on the window's one thread.
bool isThereButNoFile(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode);
}

// Whether the zone may be loaded: the zone source is checked as often as
// glibc looks at it, on every tzset() while TZ is unset (it then compares
// the file's identity and time) and otherwise once per value of TZ. A source
// refused says so in one line, once until it is a file again.
bool zoneMayBeLoaded(const std::optional<std::string>& zone) {
    struct Check {
        std::optional<std::string> zone;
        std::string refused; // the source left unread, if any
    };
    thread_local std::optional<Check> last;
    if (last && zone && last->zone == zone)
        return last->refused.empty();

    std::string source = zoneSource(zone);
    if (!isThereButNoFile(source))
        source.clear();
    else if (!last || last->refused != source) {
        std::string line = kZoneNotRead;
        writeDiagnosticLine("tickwerk: " + line.replace(line.find("%1"), 2, source));
    }
    last = Check{zone, std::move(source)};
    return last->refused.empty();
}

// The universal time, as glibc falls back to for a zone file it cannot
// read; worked out here, since gmtime_r() too would load the zone first in
// a process that has not loaded one yet.
std::tm universalTime(WallTime now) {
    using namespace std::chrono;
    const sys_days day = floor<days>(now.seconds());
    const year_month_day date(day);
    const hh_mm_ss time(now.seconds() - day);
    std::tm utc{};
    utc.tm_year = static_cast<int>(date.year()) - 1900;
    utc.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
    utc.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
    utc.tm_hour = static_cast<int>(time.hours().count());
    utc.tm_min = static_cast<int>(time.minutes().count());
    utc.tm_sec = static_cast<int>(time.seconds().count());
    utc.tm_wday = static_cast<int>(weekday(day).c_encoding());
    utc.tm_yday = static_cast<int>((day - sys_days(date.year() / January / 1)).count());
    utc.tm_zone = "UTC"; // so that strftime's %Z asks for no zone either
    return utc;
}

} // namespace

WallTime WallTime::now() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return std::chrono::sys_seconds(std::chrono::seconds(now.tv_sec));
}

std::tm LocalTimeOfDay(WallTime now) {
    const auto seconds = static_cast<std::time_t>(now.seconds().time_since_epoch().count());
    // The window asks ten times for each second. Checking the system's zone
    // file costs more than all the rest, so within one second, and while TZ
    // stays the same, the answer for that second holds; a new zone file
    // shows from the next second on.
    struct Answer {
        std::time_t seconds;
        std::optional<std::string> zone;
        std::tm local;
    };
    thread_local std::optional<Answer> last;
    std::optional<std::string> zone = zoneVariable();
    if (last && last->seconds == seconds && last->zone == zone)
        return last->local;

    std::tm local{};
    if (zoneMayBeLoaded(zone)) {
        // localtime_r alone may keep a stale zone; tzset rereads TZ and the
        // system's zone file when they changed.
        tzset();
        localtime_r(&seconds, &local);
    } else {
        local = universalTime(now);
    }
    last = Answer{seconds, std::move(zone), local};
    return local;
}

} // namespace tickwerk
