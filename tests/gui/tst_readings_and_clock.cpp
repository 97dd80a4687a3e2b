// SPDX-License-Identifier: MIT
// What the main window shows for very long uptimes and when the clock is
// changed under it: lines 1 and 2 come from the counter alone, line 3 from
// the wall clock in the time zone of the moment.
#include "gui_test_support.h"
#include "layout/fonts.h"
#include "main_window.h"

#include <QLabel>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

using namespace std::chrono;
using namespace tickwerk::testing;
using tickwerk::Form1;

namespace {

constexpr std::uint64_t kHour = 3'600'000;
// Both the last reading the counter can give and the bound for keeping sums from wrapping: kMax -
// x is the room left above x.
constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();

// Looks the label up by name on each call, so it gives the text as it stands after the latest
// tick.
QString line(Form1* window, const char* label) {
    return child(window, label)->text();
}

// Undoes msSinceEpoch(). The data tables carry times as plain qint64 and the test turns them back
// here; widening milliseconds to the system clock's finer ticks loses nothing.
sys_time<milliseconds> at(qint64 msSinceEpoch) {
    return sys_time<milliseconds>(milliseconds(msSinceEpoch));
}

// Drops whatever is finer than a millisecond, so only times on a whole millisecond come back
// unchanged through at().
qint64 msSinceEpoch(system_clock::time_point time) {
    return duration_cast<milliseconds>(time.time_since_epoch()).count();
}

} // namespace

// Each test builds a Form1 on a scripted counter and clock, calls Timer1_Timer() itself instead of
// waiting for time to pass, and reads the labels. A slot ending in _data fills the table for the
// slot of the same name, which then runs once a row; the names and types in QFETCH must match the
// columns.
class TestReadingsAndClock : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { tickwerk::installFontSubstitutes(); }
    // Runs after every row, failed ones too. The zone is set for the whole process: left at UTC by
    // the last zone row, it would make settingTheClockChangesOnlyLineThree read 13:05:09 instead
    // of 14:05:09.
    void cleanup() {
        qputenv("TZ", "Europe/Berlin");
        settleClosedWindows();
    }

    // Long uptimes with their lines worked out by hand: the hours are the
    // whole hours of t2, the minutes those of t3's double-precision hours
    // past them, rounded half to even.
    void longUptimesShowTheirHoursAndMinutes_data() {
        QTest::addColumn<quint64>("t1");
        QTest::addColumn<quint64>("t2");
        QTest::addColumn<quint64>("t3");
        QTest::addColumn<QString>("milliseconds");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("minutes");
        const struct {
            const char* name;
            quint64 t1, t2, t3;
            const char *milliseconds, *hours, *minutes;
        } rows[] = {
            {"one hour", 3600000ULL, 3600000ULL, 3600000ULL, "3600000", "1", "0"},
            {"2^31 - 1", 2147483647ULL, 2147483647ULL, 2147483647ULL, "2147483647", "596", "31"},
            {"2^31", 2147483648ULL, 2147483648ULL, 2147483648ULL, "2147483648", "596", "31"},
            {"2^32 - 1", 4294967295ULL, 4294967295ULL, 4294967295ULL, "4294967295", "1193", "3"},
            {"2^32", 4294967296ULL, 4294967296ULL, 4294967296ULL, "4294967296", "1193", "3"},
            {"2^32 + 999, t3 a ms later", 4294968295ULL, 4294968295ULL, 4294968296ULL, "4294968295",
             "1193", "3"},
            {"hour 1193 begins between t2 and t3", 4294799999ULL, 4294799999ULL, 4294800001ULL,
             "4294799999", "1192", "60"},
            {"2^53", 9007199254740992ULL, 9007199254740992ULL, 9007199254740992ULL,
             "9007199254740992", "2501999792", "59"},
            {"2^53 + 1", 9007199254740993ULL, 9007199254740993ULL, 9007199254740993ULL,
             "9007199254740993", "2501999792", "59"},
            {"largest 64-bit value less 999", 18446744073709550616ULL, 18446744073709550616ULL,
             18446744073709550616ULL, "18446744073709550616", "5124095576030", "26"},
            {"largest 64-bit value", kMax, kMax, kMax, "18446744073709551615", "5124095576030",
             "26"},
        };
        for (const auto& row : rows)
            QTest::newRow(row.name)
                << row.t1 << row.t2 << row.t3 << row.milliseconds << row.hours << row.minutes;
    }

    void longUptimesShowTheirHoursAndMinutes() {
        QFETCH(quint64, t1);
        QFETCH(quint64, t2);
        QFETCH(quint64, t3);
        QFETCH(QString, milliseconds);
        QFETCH(QString, hours);
        QFETCH(QString, minutes);
        ScriptedCounter counter{{t1, t2, t3}};
        const std::unique_ptr<Form1> window(new Form1(counter.counter(), afternoon));
        window->Timer1_Timer();
        QCOMPARE(
            line(window.get(), "Label1"),
            QStringLiteral("Der Computer l\u00e4uft schon %1 Millisekunden.").arg(milliseconds));
        QCOMPARE(line(window.get(), "Label2"),
                 QStringLiteral("Das sind etwa %1 Stunden und %2 Minuten!").arg(hours, minutes));
    }

    // Readings as a machine gives them, t1 <= t2 <= t3 a few milliseconds
    // apart, around each mark where a narrower counter would break and at
    // random over the whole range: the first line carries every digit, the
    // hours are the whole hours of t2 and the minutes stay 0 to 60.
    void longUptimesGiveRightLines() {
        const std::uint64_t marks[] = {kHour, 1ULL << 31, 1ULL << 32, 1ULL << 53, kMax};
        // 29'999 and 30'000 lie on either side of half a minute, where rounding turns: past the
        // one-hour mark they give just under and exactly 0.5 minutes.
        const std::uint64_t offsets[] = {0, 1, 999, 29'999, 30'000, 59'999, kHour - 1, kHour};
        const std::uint64_t gaps[] = {0, 1, 16, 999};
        // Collected first, then each is run with every gap: 80 readings around the marks and 5000
        // random ones make 20320 ticks.
        std::vector<std::uint64_t> readings;
        for (const std::uint64_t mark : marks)
            for (const std::uint64_t offset : offsets) {
                // Both offsets are capped, as unsigned arithmetic would wrap round to the other
                // end of the range. Above kMax there is no room, so that side adds kMax itself
                // each time.
                readings.push_back(mark - std::min(offset, mark));
                readings.push_back(mark + std::min(offset, kMax - mark));
            }
        std::mt19937_64 random(20261218); // the same readings on every run
        for (int i = 0; i < 5000; ++i)
            readings.push_back(random() >> (random() % 64));

        std::uint64_t t[3] = {};
        // Picks t1, t2 and t3 in turn over all ticks, which holds only while a tick takes exactly
        // three readings; one more or fewer would shift every later tick. Declared before the
        // window, as its counter refers to both variables.
        int call = 0;
        std::unique_ptr<Form1> window(new Form1([&] { return t[call++ % 3]; }, afternoon));
        const QRegularExpression hoursMinutes(
            QStringLiteral("^Das sind etwa (\\d+) Stunden und (\\d+) Minuten!$"));
        for (const std::uint64_t reading : readings)
            for (const std::uint64_t gap : gaps) {
                // Keeps t3 from wrapping past kMax. A gap of 999 gives t2 = t1 + 499 and t3 = t1 +
                // 999; a gap of 1 leaves t2 at t1; at kMax all three are equal.
                const std::uint64_t room = std::min(gap, kMax - reading);
                t[0] = reading;
                t[1] = reading + room / 2;
                t[2] = reading + room;
                window->Timer1_Timer();

                QCOMPARE(
                    line(window.get(), "Label1"),
                    QStringLiteral("Der Computer l\u00e4uft schon %1 Millisekunden.").arg(t[0]));
                const QRegularExpressionMatch match =
                    hoursMinutes.match(line(window.get(), "Label2"));
                QVERIFY2(match.hasMatch(), qPrintable(line(window.get(), "Label2")));
                // Integer division gives the exact hours, even where a double would have lost
                // digits.
                QCOMPARE(match.captured(1), QString::number(t[1] / kHour));
                const int minutes = match.captured(2).toInt();
                // 60 is allowed because t3 may have passed the full hour that t2 has not reached.
                // A negative figure would already have failed the pattern, which takes digits
                // only.
                QVERIFY2(
                    minutes >= 0 && minutes <= 60,
                    qPrintable(
                        QStringLiteral("%1 minutes for %2, %3").arg(minutes).arg(t[1]).arg(t[2])));
            }
    }

    void lineThreeFollowsZoneAndDaylightSavingOnTheNextTick_data() {
        QTest::addColumn<QByteArray>("zoneBefore");
        QTest::addColumn<qint64>("before");
        QTest::addColumn<QString>("lineBefore");
        QTest::addColumn<QByteArray>("zoneAfter");
        QTest::addColumn<QString>("lineAfter");
        // The last 50 ms of winter and of summer time in Berlin, in UTC.
        const qint64 spring = msSinceEpoch(sys_days{2026y / March / 29} + 59min + 59s + 950ms);
        // 00:59:59.950 UTC is 02:59:59 in Berlin's summer time; 100 ms later it is 01:00:00.050
        // UTC, and winter time shows 02:00:00.
        const qint64 autumn = msSinceEpoch(sys_days{2026y / October / 25} + 59min + 59s + 950ms);
        // A winter afternoon: Berlin is an hour ahead of UTC and New York five behind. The 100 ms
        // step stays within the second, so in these rows only the zone changes the line.
        const qint64 afternoonUtc = msSinceEpoch(afternoon()); // 13:05:09 UTC
        QTest::newRow("spring forward in Berlin")
            << QByteArray("Europe/Berlin") << spring << "Es ist 01:59:59 Uhr."
            << QByteArray("Europe/Berlin") << "Es ist 03:00:00 Uhr.";
        QTest::newRow("fall back in Berlin")
            << QByteArray("Europe/Berlin") << autumn << "Es ist 02:59:59 Uhr."
            << QByteArray("Europe/Berlin") << "Es ist 02:00:00 Uhr.";
        QTest::newRow("Berlin to New York")
            << QByteArray("Europe/Berlin") << afternoonUtc << "Es ist 14:05:09 Uhr."
            << QByteArray("America/New_York") << "Es ist 08:05:09 Uhr.";
        QTest::newRow("Berlin to India")
            << QByteArray("Europe/Berlin") << afternoonUtc << "Es ist 14:05:09 Uhr."
            << QByteArray("Asia/Kolkata") << "Es ist 18:35:09 Uhr.";
        QTest::newRow("New York to UTC")
            << QByteArray("America/New_York") << afternoonUtc << "Es ist 08:05:09 Uhr."
            << QByteArray("UTC") << "Es ist 13:05:09 Uhr.";
    }

    void lineThreeFollowsZoneAndDaylightSavingOnTheNextTick() {
        QFETCH(QByteArray, zoneBefore);
        QFETCH(qint64, before);
        QFETCH(QString, lineBefore);
        QFETCH(QByteArray, zoneAfter);
        QFETCH(QString, lineAfter);
        system_clock::time_point now = at(before);
        ScriptedCounter counter{{5'000'000}};
        // The clock refers to `now`, so moving that variable moves the window's time; it must
        // outlive the window.
        std::unique_ptr<Form1> window(new Form1(counter.counter(), [&] { return now; }));

        // Set once the window exists, so a zone remembered from its construction would not pass.
        qputenv("TZ", zoneBefore);
        window->Timer1_Timer();
        QCOMPARE(line(window.get(), "Label3"), lineBefore);

        qputenv("TZ", zoneAfter);
        now += 100ms;
        window->Timer1_Timer();
        QCOMPARE(line(window.get(), "Label3"), lineAfter);
    }

    void settingTheClockChangesOnlyLineThree_data() {
        QTest::addColumn<qint64>("jumpMs");
        QTest::addColumn<QString>("lineAfter");
        // The braces make the number a qint64, as the column's type must match exactly; a plain
        // int would not.
        QTest::newRow("three hours ahead") << qint64{3 * 3600 * 1000} << "Es ist 17:05:09 Uhr.";
        QTest::newRow("a day and two minutes back")
            << -qint64{(24 * 60 + 2) * 60 * 1000} << "Es ist 14:03:09 Uhr.";
        QTest::newRow("a second ahead") << qint64{1000} << "Es ist 14:05:10 Uhr.";
    }

    void settingTheClockChangesOnlyLineThree() {
        QFETCH(qint64, jumpMs);
        QFETCH(QString, lineAfter);
        system_clock::time_point now = afternoon();
        ScriptedCounter counter{{7'654'321}}; // the counter does not care
        std::unique_ptr<Form1> window(new Form1(counter.counter(), [&] { return now; }));
        window->Timer1_Timer();
        // Kept from the first tick. The counter stands still, so any difference after the second
        // could come only from the clock.
        const QString lineOne = line(window.get(), "Label1");
        const QString lineTwo = line(window.get(), "Label2");
        QCOMPARE(line(window.get(), "Label3"), QStringLiteral("Es ist 14:05:09 Uhr."));

        // A day and two minutes back is 86'520'000 ms: the day does not show in a time of day, so
        // 14:05:09 becomes 14:03:09.
        now += milliseconds(jumpMs);
        window->Timer1_Timer();
        QCOMPARE(line(window.get(), "Label1"), lineOne);
        QCOMPARE(line(window.get(), "Label2"), lineTwo);
        QCOMPARE(line(window.get(), "Label3"), lineAfter);
    }
};

QTEST_MAIN(TestReadingsAndClock)
#include "tst_readings_and_clock.moc"
