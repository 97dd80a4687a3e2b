// SPDX-License-Identifier: MIT
#include "clock_line.h"
#include "time_of_day.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono;
using tickwerk::ClockLine;
using tickwerk::LocalTimeOfDay;
using tickwerk::TimeOfDayFormat;

// The frame "Es ist … Uhr." stays German throughout; what the locale decides is the time inside
// it. Hour 14 therefore comes out as 14 in German but as "02:05:09 PM" in American English, and
// the Japanese case puts a character of its own after each number.
TEST(ClockLineTest, WritesTheTimeAsEachLocaleDoes) {
    const struct {
        const char* locale;
        std::tm time;
        const char* expected;
    } cases[] = {
        {"de_DE.UTF-8", timeOfDay(14, 5, 9), "Es ist 14:05:09 Uhr."},
        {"de_DE.UTF-8", timeOfDay(0, 0, 0), "Es ist 00:00:00 Uhr."},
        {"en_US.UTF-8", timeOfDay(14, 5, 9), "Es ist 02:05:09 PM Uhr."},
        {"C", timeOfDay(23, 59, 59), "Es ist 23:59:59 Uhr."},
        // A locale in another character set still comes out as UTF-8.
        {"ja_JP.EUC-JP", timeOfDay(14, 5, 9),
         "Es ist 14\xE6\x99\x82"
         "05\xE5\x88\x86"
         "09\xE7\xA7\x92 Uhr."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        const TimeOfDayFormat format(c.locale);
        // Checked before the text because a missing locale falls back to the 24-hour form, which
        // is also what the German and C cases expect: they would pass without their locale ever
        // being used.
        ASSERT_TRUE(format.hasLocale()) << "locale missing; LOCPATH=" << std::getenv("LOCPATH");
        EXPECT_EQ(ClockLine(c.time, format), c.expected);
    }
}

// An unknown locale name is not an error for the caller: the format can still be used and pads
// each part to two digits, so 9, 8, 7 becomes 09:08:07.
TEST(ClockLineTest, MissingLocaleFallsBackToTwentyFourHours) {
    const TimeOfDayFormat format("xx_XX.UTF-8");
    EXPECT_FALSE(format.hasLocale());
    EXPECT_EQ(ClockLine(timeOfDay(9, 8, 7), format), "Es ist 09:08:07 Uhr.");
}

// The widest values an int can hold, not a real time. They take 11, 10 and 11 characters, 34 with
// the two colons, against 8 for an ordinary time, so a buffer sized for hh:mm:ss would cut the
// text.
TEST(ClockLineTest, FallbackWritesAnyTimeItIsGiven) {
    const TimeOfDayFormat format("xx_XX.UTF-8");
    std::tm time = timeOfDay(0, 0, 0);
    time.tm_hour = INT_MIN;
    time.tm_min = INT_MAX;
    time.tm_sec = INT_MIN;
    EXPECT_EQ(ClockLine(time, format), "Es ist -2147483648:2147483647:-2147483648 Uhr.");
}

TEST(TimeFormatTest, RefersToItselfThroughTheFormatsItTakesIn) {
    using tickwerk::LocaleTimeFormats;
    const struct {
        const char* name;
        // As the cases use them, the formats stand in this order: %c, %x, %X, %r, then the era's
        // %Ec, %Ex and %EX. The question is whether expanding the third ever leads back to it. In
        // "round the era", %EX takes the seventh, %Ec, which takes the fifth, %X, and the circle
        // is closed. With the seventh empty, %EX means plain %X and so refers to itself at once.
        LocaleTimeFormats formats;
        bool refersToItself;
    } cases[] = {
        {"German", {"%a %d %b %Y %T %Z", "%d.%m.%Y", "%T", "", "", "", ""}, false},
        {"takes in the date", {"", "%d.%m.%Y", "%x %T", "", "", "", ""}, false},
        {"escaped %X", {"", "", "%%X %T", "", "", "", ""}, false},
        {"unfinished", {"", "", "%T %E", "", "", "", ""}, false},
        {"%X itself", {"", "", "%X", "", "", "", ""}, true},
        {"flags, width, O", {"", "", "%_-0^#12OX", "", "", "", ""}, true},
        {"through %c", {"%H %X", "", "%c", "", "", "", ""}, true},
        {"through %r", {"", "", "%r", "%I %X", "", "", ""}, true},
        {"%EX without an era", {"", "", "%EX", "", "", "", ""}, true},
        {"%EX through the era", {"", "", "%EX", "", "", "", "%Ec"}, false},
        {"round the era", {"", "", "%EX", "", "%X", "", "%Ec"}, true},
        {"era date", {"", "%T", "%Ex", "", "", "%EY", ""}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tickwerk::TimeFormatRefersToItself(c.formats), c.refersToItself);
    }
}

TEST(TimeFormatTest, OneLineTextIsUtf8OfScalarValuesOnOneLine) {
    using tickwerk::OneLineText;
    // The expected bytes are split into several literals because a \x escape takes in every hex
    // digit that follows: "\x82" joined to "05" would be read as a single number.
    EXPECT_EQ(OneLineText(U"14\u6642"
                          U"05\u5206"),
              "14\xE6\x99\x82"
              "05\xE5\x88\x86");
    EXPECT_EQ(OneLineText(U"\U0001F552"), "\xF0\x9F\x95\x92");
    // Text that cannot be shown is refused as a whole, with no character replaced or dropped. The
    // surrogate and the values past U+10FFFF are built from numbers, since a \U escape may not
    // name them.
    const struct {
        const char* name;
        std::u32string text;
    } refused[] = {
        {"empty", U""},
        {"new line", U"14\n05"},
        {"bidi override", U"\u202E14:05"},
        {"surrogate", std::u32string{U'1', char32_t{0xD800}}},
        {"beyond U+10FFFF", std::u32string{U'1', char32_t{0x110000}}},
        {"as wchar_t -1", std::u32string{U'1', char32_t{0xFFFFFFFF}}},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OneLineText(c.text), std::nullopt);
    }
}

class LocalTimeTest : public testing::Test {
protected:
    // TZ belongs to the whole process, so a zone set by one test would otherwise reach the next.
    // This runs after a failed ASSERT too.
    void TearDown() override { setZone("Europe/Berlin"); }
    static void setZone(const char* zone) { setenv("TZ", zone, 1); }
};

TEST_F(LocalTimeTest, FollowsZoneAndDaylightSavingChanges) {
    // 2026-03-29 00:59:59 UTC is the last second of winter time in Berlin;
    // 2026-10-25 00:59:59 UTC is the last second of summer time.
    const sys_seconds springSwitch = sys_days{2026y / March / 29} + 59min + 59s;
    const sys_seconds autumnSwitch = sys_days{2026y / October / 25} + 59min + 59s;
    const struct {
        const char* zone;
        sys_seconds at;
        int hour, minute, second;
    } cases[] = {
        {"Europe/Berlin", springSwitch, 1, 59, 59}, {"Europe/Berlin", springSwitch + 1s, 3, 0, 0},
        {"Europe/Berlin", autumnSwitch, 2, 59, 59}, {"Europe/Berlin", autumnSwitch + 1s, 2, 0, 0},
        {"UTC", autumnSwitch, 0, 59, 59},           {"America/New_York", autumnSwitch, 20, 59, 59},
        {"Asia/Kolkata", autumnSwitch, 6, 29, 59},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.at.time_since_epoch().count()));
        // The zone changes between rounds of one process, so a zone remembered from an earlier
        // round shows up: the same autumn instant must read 0, 20 and 6 o'clock in turn.
        setZone(c.zone);
        // The 999 ms must be cut off, not rounded: rounded up, 01:59:59 in spring would already
        // read 03:00:00.
        const std::tm local = LocalTimeOfDay(c.at + 999ms);
        EXPECT_EQ(local.tm_hour, c.hour);
        EXPECT_EQ(local.tm_min, c.minute);
        EXPECT_EQ(local.tm_sec, c.second);
    }
}

// A FIFO in a folder of the test's own, held open at both ends and filled
// with India's zone (+05:30): a reader that opens it anyway does not hang but
// reads a zone that is not UTC.
class ZoneFifo {
public:
    explicit ZoneFifo(const std::string& name)
        : folder_(testing::TempDir() + "zone-fifo-" + std::to_string(getpid()))
        , path_(folder_ + "/" + name) {
        mkdir(folder_.c_str(), 0700);
        mkdir((folder_ + "/Zone").c_str(), 0700);
        if (mkfifo(path_.c_str(), 0600) != 0)
            ADD_FAILURE() << "mkfifo " << path_;
        // Opened for reading and writing, the FIFO has both ends at once, so opening it does not
        // wait for a partner on Linux. Non-blocking, a zone too big for the pipe gives a short
        // write, reported below, instead of a hang.
        fd_ = open(path_.c_str(), O_RDWR | O_NONBLOCK);
        std::ifstream zone("/usr/share/zoneinfo/Asia/Kolkata", std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(zone), {}};
        size_ = bytes.size();
        if (bytes.empty() || write(fd_, bytes.data(), bytes.size()) != ssize_t(bytes.size()))
            ADD_FAILURE() << "could not fill " << path_;
    }
    // Innermost first, as rmdir removes only empty folders.
    ~ZoneFifo() {
        close(fd_);
        unlink(path_.c_str());
        rmdir((folder_ + "/Zone").c_str());
        rmdir(folder_.c_str());
    }
    const std::string& folder() const { return folder_; }
    const std::string& path() const { return path_; }
    // Whether nobody has read from it: the zone is still all there.
    bool untouched() const {
        // FIONREAD counts the bytes waiting without taking them out, so asking does not itself
        // disturb the FIFO.
        int waiting = 0;
        return ioctl(fd_, FIONREAD, &waiting) == 0 && std::size_t(waiting) == size_;
    }

private:
    std::string folder_;
    std::string path_;
    int fd_ = -1;
    std::size_t size_ = 0;
};

// Compared with everything written to stderr, newline included, so a second message fails the test
// as surely as a missing one.
std::string refusedZoneLine(const std::string& source) {
    return "tickwerk: Die Zeitzone \u201e" + source +
           "\u201c wird nicht gelesen (keine gew\u00f6hnliche Datei), die Uhr zeigt UTC.\n";
}

// A zone source that is no regular file is never opened: the clock shows UTC
// and one line says why, however often it is asked.
TEST_F(LocalTimeTest, ZoneSourceThatIsNoFileGivesUtcAndOneLine) {
    // 13:05:09 UTC is 14:05:09 in Berlin and 18:35:09 in India, so hour 13 rules out both the
    // usual test zone and the one in the FIFO.
    const sys_seconds at = sys_days{2026y / October / 25} + 13h + 5min + 9s;
    const struct {
        const char* name;
        const char* fifoName;
        bool inZoneFolder; // TZ names it relative to TZDIR
    } cases[] = {
        {"TZ=:path", "colon", false},
        {"TZ=path without colon", "plain", false},
        {"TZ=name in TZDIR", "Zone/Fifo", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ZoneFifo fifo(c.fifoName);
        // The case's name also steers the test: its fourth character, a colon only in "TZ=:path",
        // decides whether TZ gets the leading colon. Rewording a name can change what is tested.
        const std::string zone = c.inZoneFolder     ? c.fifoName
                                 : c.name[3] == ':' ? ":" + fifo.path()
                                                    : fifo.path();
        setenv("TZDIR", fifo.folder().c_str(), 1);
        setZone(zone.c_str());
        testing::internal::CaptureStderr();
        const std::tm first = LocalTimeOfDay(at);
        const std::tm next = LocalTimeOfDay(at + 1s);
        const std::string said = testing::internal::GetCapturedStderr();
        // TearDown puts back TZ only; left set, TZDIR would send later zone lookups to a folder
        // that is gone.
        unsetenv("TZDIR");
        EXPECT_EQ(first.tm_hour, 13);
        EXPECT_EQ(first.tm_min, 5);
        EXPECT_EQ(next.tm_sec, 10);
        // A tm counts years from 1900, and months and days of the year from 0, hence 126, 9 and
        // 297 below.
        EXPECT_STREQ(next.tm_zone, "UTC");
        // Sunday, 25 October 2026, the year's 298th day.
        EXPECT_EQ(
            std::vector({next.tm_year, next.tm_mon, next.tm_mday, next.tm_wday, next.tm_yday}),
            std::vector({126, 9, 25, 0, 297}));
        // The message names the file arrived at, not the value of TZ: no leading colon, and the
        // full path even where TZ held only "Zone/Fifo".
        EXPECT_EQ(said, refusedZoneLine(fifo.path()));
        EXPECT_TRUE(fifo.untouched()) << "the FIFO was read";
    }
}

// The system's zone file replaced by a FIFO while the clock runs (TZ unset),
// in a mount namespace of a child of its own. The child's exit status:
// 0 UTC, 1 another time, 2 UTC but the FIFO read, 77 no namespace allowed.
TEST_F(LocalTimeTest, SystemZoneReplacedByFifoWhileRunningGivesUtc) {
    const ZoneFifo fifo("localtime");
    const std::string said = fifo.folder() + "/said";
    const sys_seconds at = sys_days{2026y / October / 25} + 13h + 5min + 9s;
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        const int out = open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, STDERR_FILENO);
        unsetenv("TZ");
        // Called before the swap so that the system's zone is already in use; the calls after it
        // must notice that the file has changed.
        LocalTimeOfDay(at); // the system's zone, whichever it is
        // The new user namespace is what lets an ordinary user mount at all. Making the mounts
        // private comes before the bind mount, so that the FIFO over /etc/localtime stays out of
        // the rest of the system; it goes away with the child.
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount(fifo.path().c_str(), "/etc/localtime", nullptr, MS_BIND, nullptr) != 0)
            _exit(77);
        const auto isUtc = [](const std::tm& local, int second) {
            return local.tm_hour == 13 && local.tm_min == 5 && local.tm_sec == second;
        };
        if (!isUtc(LocalTimeOfDay(at + 1s), 10))
            _exit(1); // the FIFO's zone was read; a second read would wait for ever
        if (!isUtc(LocalTimeOfDay(at + 2s), 11)) // looked at again, said once
            _exit(1);
        // The child leaves by _exit on every path: returning would run the destructor of its copy
        // of fifo and delete the files the parent still uses.
        _exit(fifo.untouched() ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "no mount namespace allowed here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the clock did not fall back to UTC";
    // On a machine whose own zone is UTC the time alone proves nothing; this line shows that the
    // swapped file was noticed and refused.
    std::ifstream line(said);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(line), {}),
              refusedZoneLine("/etc/localtime"));
    unlink(said.c_str());
}

} // namespace
