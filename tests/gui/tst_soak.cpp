// SPDX-License-Identifier: MIT
// Days of running in a few seconds: a million refreshes of the main window
// and ten thousand openings of the About window (a quarter of each under
// AddressSanitizer) leave no window, no widget and no memory behind, and the
// lines are still right at the end.
#include "clock_line.h"
#include "gui_test_support.h"
#include "layout/fonts.h"
#include "main_window.h"
#include "uptime_lines.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <chrono>
#include <cstdint>
#include <cstdio>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace std::chrono;
using namespace tickwerk::testing;

namespace {

// Under AddressSanitizer a refresh costs four times as much and a window two
// and a half (35 s for the million, 40 s for the windows). A quarter of each
// still crosses the 2^32 ms mark and repaints hundreds of times, and keeps
// the sanitizer run of the whole suite quick.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kShare = 4;
#else
constexpr int kShare = 1;
#endif
constexpr int kRefreshes = 1'000'000 / kShare;
constexpr int kAboutCycles = 10'000 / kShare;
// Painting every refresh would measure the painter, not the program.
constexpr int kRefreshesPerPaint = 1000;

// Bytes the program holds on the heap, where the C library tells.
std::size_t heapInUse() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 33)
    return mallinfo2().uordblks;
#else
    return 0;
#endif
}

// The process's anonymous resident memory in KiB, where the system tells.
qint64 anonymousMemoryKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("RssAnon:"))
            return line.mid(8).trimmed().split(' ').first().toLongLong();
    return 0;
}

} // namespace

class TestSoak : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { tickwerk::installFontSubstitutes(); }
    void cleanup() { settleClosedWindows(); }

    void refreshesLeaveNothingBehind() {
        const qsizetype widgetsBefore = QApplication::allWidgets().size();
        // From just short of 2^32 ms (49.7 days) on, 100 ms a tick; the later
        // reading of a pair is a millisecond on, as on a real machine.
        std::uint64_t reading = (1ULL << 32) - 3'600'000;
        int call = 0;
        system_clock::time_point now = afternoon();
        QPointer<tickwerk::Form1> window = new tickwerk::Form1(
            [&] { return reading + (call++ % 3 == 2 ? 1 : 0); }, [&] { return now; });
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));

        std::size_t heapAfterWarmUp = 0;
        for (int i = 1; i <= kRefreshes; ++i) {
            reading += 100;
            now += 100ms;
            window->Timer1_Timer();
            if (i % kRefreshesPerPaint == 0)
                QCoreApplication::processEvents();
            if (i == 10 * kRefreshesPerPaint)
                heapAfterWarmUp = heapInUse();
        }
        QCoreApplication::processEvents();
        // Caches may settle; a leak of a byte a refresh would not.
        QVERIFY2(heapInUse() <= heapAfterWarmUp + 256 * 1024,
                 qPrintable(QStringLiteral("heap grew from %1 to %2 bytes")
                                .arg(heapAfterWarmUp)
                                .arg(heapInUse())));

        QCOMPARE(child(window, "Label1")->text(), text(tickwerk::MillisecondsLine(reading)));
        QCOMPARE(child(window, "Label2")->text(),
                 text(tickwerk::HoursMinutesLine(reading, reading + 1)));
        QCOMPARE(child(window, "Label3")->text(),
                 text(tickwerk::ClockLine(tickwerk::LocalTimeOfDay(now))));

        window->close();
        settleClosedWindows();
        QVERIFY(window.isNull());
        QCOMPARE(QApplication::allWidgets().size(), widgetsBefore);
    }

    void aboutWindowsLeaveNothingBehind() {
        QPointer<tickwerk::Form1> window =
            new tickwerk::Form1(tickwerk::systemTickCounter(), afternoon);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCoreApplication::processEvents();
        const qsizetype widgetsBefore = QApplication::allWidgets().size();
        auto* info = child<QAction>(window, "mnuInfo");

        std::size_t heapAfterFirst = 0;
        qint64 anonymousAfterFirst = 0;
        for (int i = 0; i < kAboutCycles; ++i) {
            info->trigger();
            QCoreApplication::processEvents(); // shown and painted
            const QList<QWidget*> open = openWindows("frmAbout");
            QCOMPARE(open.size(), 1);
            open.first()->close();
            settleClosedWindows();
            if (i == 0) {
                heapAfterFirst = heapInUse();
                anonymousAfterFirst = anonymousMemoryKiB();
            }
            if (i + 1 == 1000 || i + 1 == kAboutCycles)
                std::printf("About window opened %d times: heap in use %zu -> %zu bytes, "
                            "anonymous memory %lld -> %lld KiB\n",
                            i + 1, heapAfterFirst, heapInUse(), anonymousAfterFirst,
                            anonymousMemoryKiB());
        }
        QVERIFY(openWindows("frmAbout").isEmpty());
        // The windows share their icons: no copies of them pile up.
        QVERIFY2(heapInUse() <= heapAfterFirst + 256 * 1024,
                 qPrintable(QStringLiteral("heap grew from %1 to %2 bytes")
                                .arg(heapAfterFirst)
                                .arg(heapInUse())));
        QCOMPARE(QApplication::allWidgets().size(), widgetsBefore);
        QVERIFY(window->isVisible());
        delete window.data();
    }
};

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
