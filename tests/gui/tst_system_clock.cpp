// SPDX-License-Identifier: MIT
// Line 3 as the main window shows it from the system's own wall clock, set
// by libfaketime to 12:34:56 local time on a day of some year, under the
// regional settings the test is run with: a clock set before 1678 or after
// 2262, or a locale whose time format is made up.
#include "gui_test_support.h"
#include "main_window.h"

#include <QTest>

class TestSystemClock : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // In German, or in the 24-hour form a time format falls back on; either
    // way the time the clock says.
    void lineThreeShowsTheClocksTimeOfDay() {
        tickwerk::Form1 window; // the system's counter and clock
        window.Timer1_Timer();
        QCOMPARE(tickwerk::testing::child(&window, "Label3")->text(),
                 QStringLiteral("Es ist 12:34:56 Uhr."));
    }
};

QTEST_MAIN(TestSystemClock)
#include "tst_system_clock.moc"
