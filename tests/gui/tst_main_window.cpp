// SPDX-License-Identifier: MIT
#include "clock_line.h"
#include "gui_test_support.h"
#include "layout/fonts.h"
#include "main_window.h"
#include "tickwerk_version.h"
#include "uptime_lines.h"
#include "widgets/line_shape.h"

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <memory>
#include <vector>

using namespace std::chrono;
using tickwerk::Form1;
using tickwerk::LineShape;

using namespace tickwerk::testing;

// Builds the main window with a tick counter and wall clock chosen by the test, then checks it
// from outside: geometry and fonts, the painted frame, the texts a tick produces, the menu, and
// how the window ends. Widgets are found by object name, so those names are part of what is
// tested. The font substitutes are installed once, ahead of any window. Windows come from
// createWindow(), which remembers them in a shared list; cleanup() empties it after every test
// function and data row, so a test may leave its window open or let it destroy itself.
class TestMainWindow : public QObject {
    Q_OBJECT

private:
    Form1* createWindow(tickwerk::TickCounter counter = tickwerk::systemTickCounter(),
                        tickwerk::WallClock clock = afternoon) {
        auto* window = new Form1(std::move(counter), std::move(clock));
        windows_.append(window);
        return window;
    }

    static QLabel* label(Form1* window, const char* name) {
        auto* found = window->findChild<QLabel*>(QString::fromLatin1(name));
        Q_ASSERT(found);
        return found;
    }

    // Guarded pointers, because a window that was closed has already deleted itself: its entry is
    // then null, and deleting null does nothing.
    QList<QPointer<Form1>> windows_;

private Q_SLOTS:
    void initTestCase() { tickwerk::installFontSubstitutes(); }

    void cleanup() {
        // Read through as_const so that the loop doesn't make the Qt list detach and copy itself.
        for (const QPointer<Form1>& window : std::as_const(windows_))
            delete window.data();
        windows_.clear();
        settleClosedWindows();
    }

    void clientAreaAndLabelsSitWhereTheyShould() {
        Form1* window = createWindow();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));

        QCOMPARE(window->windowTitle(), QStringLiteral(TICKWERK_PRODUCT_NAME));
        QCOMPARE(window->centralWidget()->size(), QSize(301, 102));
        QVERIFY(!window->windowIcon().isNull());

        // Each label starts 8 pixels below a horizontal frame line (8, 40, 72) and 8 to the right
        // of the left one. Moving a label means moving its line in the next test too.
        const struct {
            const char* name;
            QRect geometry;
            bool bold;
        } labels[] = {{"Label1", {16, 16, 273, 17}, false},
                      {"Label2", {16, 48, 273, 17}, true},
                      {"Label3", {16, 80, 273, 17}, false}};
        for (const auto& expected : labels) {
            QLabel* shown = label(window, expected.name);
            QCOMPARE(shown->geometry(), expected.geometry);
            QCOMPARE(shown->font().bold(), expected.bold);
            QCOMPARE(shown->font().pointSizeF(), 8.25);
            QCOMPARE(shown->frameShape(), QFrame::Panel);
            QCOMPARE(shown->lineWidth(), 1);
            QCOMPARE(shown->alignment(), Qt::AlignCenter);
            QCOMPARE(shown->textFormat(), Qt::PlainText);
            QCOMPARE(QFontInfo(shown->font()).family(), QStringLiteral("Liberation Sans"));
            // Named as installed: a name found only among substitutes has Qt
            // keep a list of every installed face to fall back on.
            QCOMPARE(shown->font().family(), QStringLiteral("Liberation Sans"));
        }
    }

    void frameLinesDivideTheClientAreaIntoThreeCells() {
        Form1* window = createWindow();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));

        // The sides end at y = 104 although the client area is only 102 high, so they are cut off
        // at its edge and leave no gap in the last row, 101.
        const struct {
            const char* name;
            QPoint from, to;
        } lines[] = {{"Line1_0", {8, 8}, {296, 8}},
                     {"Line1_1", {8, 40}, {296, 40}},
                     {"Line1_2", {8, 72}, {296, 72}},
                     {"Line2_0", {296, 8}, {296, 104}},
                     {"Line2_1", {8, 8}, {8, 104}}};
        for (const auto& expected : lines) {
            auto* line = window->findChild<LineShape*>(QString::fromLatin1(expected.name));
            QVERIFY2(line, expected.name);
            QCOMPARE(line->from(), expected.from);
            QCOMPARE(line->to(), expected.to);
            QCOMPARE(line->lineWidth(), 2);
        }

        // What is painted: the corners close, the sides reach the bottom
        // edge, and there is no bottom line.
        const QImage image = window->centralWidget()->grab().toImage();
        const QColor ink = window->palette().color(QPalette::WindowText);
        const QColor background = window->palette().color(QPalette::Window);
        const QPoint inked[] = {{8, 8},   {296, 8},   {150, 8}, {150, 40}, {150, 72},
                                {8, 101}, {296, 101}, {7, 7},   {296, 72}};
        for (const QPoint& point : inked)
            QVERIFY2(image.pixelColor(point) == ink,
                     qPrintable(QStringLiteral("no line at %1,%2").arg(point.x()).arg(point.y())));
        QCOMPARE(image.pixelColor(150, 101), background);
    }

    // The texts are checked before the test waits on the event loop, since the first timer event
    // would already fill them.
    void labelsAreBlankUntilTheFirstTick() {
        Form1* window = createWindow();
        window->show();
        for (const char* name : {"Label1", "Label2", "Label3"})
            QVERIFY(label(window, name)->text().isEmpty());

        auto* timer = window->findChild<QTimer*>(QStringLiteral("Timer1"));
        QVERIFY(timer);
        QVERIFY(timer->isActive());
        QVERIFY(!timer->isSingleShot());
        QCOMPARE(timer->interval(), 100);
        // The running timer itself brings the first refresh.
        QTRY_VERIFY_WITH_TIMEOUT(!label(window, "Label3")->text().isEmpty(), 5000);
    }

    void oneTickSetsTheLabelsFromThreeReadingsInOrder() {
        // Line 2 comes out as "0 hours and 61 minutes" only if t2 and t3
        // are separate readings taken in this order after t1.
        ScriptedCounter counter{{111, 3'599'999, 3'660'000}};
        // The window calls back into this local counter and lives on until cleanup(), so no timer
        // event may be processed after the test returns and before the window is deleted.
        Form1* window = createWindow(counter.counter());
        // Called directly, with no event loop running: the window's own timer can't add readings,
        // and the count of three is exact.
        window->Timer1_Timer();

        QCOMPARE(counter.calls, std::size_t{3});
        QCOMPARE(label(window, "Label1")->text(),
                 QStringLiteral("Der Computer l\u00e4uft schon 111 Millisekunden."));
        // 3,599,999 ms is one short of an hour, hence 0 hours; 3,660,000 ms is 61 whole minutes.
        QCOMPARE(label(window, "Label2")->text(),
                 QStringLiteral("Das sind etwa 0 Stunden und 61 Minuten!"));
        QCOMPARE(label(window, "Label3")->text(), QStringLiteral("Es ist 14:05:09 Uhr."));

        // Every tick reads afresh.
        counter.readings = {3'600'000, 7'200'000, 7'200'000};
        counter.calls = 0;
        window->Timer1_Timer();
        QCOMPARE(label(window, "Label1")->text(),
                 QStringLiteral("Der Computer l\u00e4uft schon 3600000 Millisekunden."));
        QCOMPARE(label(window, "Label2")->text(),
                 QStringLiteral("Das sind etwa 2 Stunden und 0 Minuten!"));
    }

    void longestLinesFitTheirLabels_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("line");
        // 10^10 ms is 115 days of running.
        QTest::newRow("milliseconds")
            << "Label1" << text(tickwerk::MillisecondsLine(9'999'999'999));
        // Comes to 2777 hours and 46 minutes: 166,666 whole minutes less 2777 × 60.
        QTest::newRow("hours") << "Label2"
                               << text(tickwerk::HoursMinutesLine(9'999'999'999, 9'999'999'999));
        QTest::newRow("hours, widest digits")
            << "Label2" << QStringLiteral("Das sind etwa 8888 Stunden und 58 Minuten!");
        const tickwerk::TimeOfDayFormat us("en_US.UTF-8");
        // Without this locale the row would measure some other time format and prove nothing about
        // the US one.
        QVERIFY(us.hasLocale());
        std::tm late{};
        // An evening hour: US time is written on twelve hours with AM or PM, which lengthens the
        // line.
        late.tm_hour = 20;
        late.tm_min = 48;
        late.tm_sec = 48;
        QTest::newRow("clock, US") << "Label3" << text(tickwerk::ClockLine(late, us));
    }

    void longestLinesFitTheirLabels() {
        QFETCH(QString, name);
        QFETCH(QString, line);
        Form1* window = createWindow();
        QLabel* shown = label(window, qPrintable(name));
        const QFontMetrics metrics(shown->font());
        // The panel frame takes 1 pixel on each side, so 271 by 15 of the label's 273 by 17 are
        // left for text.
        const QRect room = shown->contentsRect();
        QVERIFY2(metrics.horizontalAdvance(line) <= room.width(),
                 qPrintable(QStringLiteral("%1 px for %2 px: %3")
                                .arg(metrics.horizontalAdvance(line))
                                .arg(room.width())
                                .arg(line)));
        QVERIFY(metrics.height() <= room.height());
    }

    void menuHoldsDateiBeendenAndInfo() {
        Form1* window = createWindow();
        // That the bar stays in the window beside a global-menu registrar
        // is x11.global_menu's to show: offscreen there is none.
        QMenuBar* bar = window->menuBar();

        auto* datei = window->findChild<QMenu*>(QStringLiteral("mnuDatei"));
        auto* end = window->findChild<QAction*>(QStringLiteral("mnuEnd"));
        auto* info = window->findChild<QAction*>(QStringLiteral("mnuInfo"));
        QVERIFY(datei && end && info);
        // List equality includes the order, so this also fixes "Datei" before "Info" and rules out
        // further entries.
        QCOMPARE(bar->actions(), (QList<QAction*>{datei->menuAction(), info}));
        QCOMPARE(datei->title(), QStringLiteral("&Datei"));
        QCOMPARE(datei->actions(), QList<QAction*>{end});
        QCOMPARE(end->text(), QStringLiteral("&Beenden"));
        QCOMPARE(info->text(), QStringLiteral("&Info"));
        QVERIFY(info->menu() == nullptr);
        // The letters marked with & are mnemonics and don't count as shortcuts, so Alt+D works
        // although these lists are empty.
        for (QAction* action : {datei->menuAction(), end, info})
            QVERIFY(action->shortcuts().isEmpty());
    }

    void beendenByKeyboardEndsTheProgram() {
        Form1* window = createWindow();
        QPointer<Form1> alive(window);
        window->show();
        // Alt mnemonics are matched only in the active window; being exposed isn't enough.
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto* end = window->findChild<QAction*>(QStringLiteral("mnuEnd"));
        auto* datei = window->findChild<QMenu*>(QStringLiteral("mnuDatei"));
        QSignalSpy ended(end, &QAction::triggered);

        // Alt+D opens "Datei", B chooses "Beenden".
        QTimer::singleShot(0, window, [&] {
            QTest::keyClick(window, Qt::Key_D, Qt::AltModifier);
            QTRY_VERIFY(datei->isVisible());
            QTest::keyClick(datei, Qt::Key_B);
        });
        QCOMPARE(QApplication::exec(), 0);
        QCOMPARE(ended.count(), 1);
        // A deferred deletion may still be queued when the loop has ended; it is delivered here
        // before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(alive.isNull());
    }

    void closingTheWindowDestroysItAndStopsTheRefresh() {
        ScriptedCounter counter{{1}};
        QPointer<Form1> window = createWindow(counter.counter());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The window owns its timer: a timer of its own would outlive it,
        // still running, with nothing to tell.
        const QPointer<QTimer> timer = window->findChild<QTimer*>(QStringLiteral("Timer1"));
        QVERIFY(timer);
        QVERIFY(window->close());
        // Delivers the deletion that close() has queued, without running timers.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.isNull());
        QVERIFY(timer.isNull());
        // Taken only after the window is gone, as ticks while it was open count too. The 300 ms
        // wait spans three timer intervals.
        const std::size_t calls = counter.calls;
        QTest::qWait(300); // no timer left to read the counter
        QCOMPARE(counter.calls, calls);
    }

    void maximisingKeepsTheLayoutInTheUpperLeft() {
        Form1* window = createWindow();
        window->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The window system may resize the window some time after it is exposed, so the width is
        // polled until it passes the normal 301.
        QTRY_VERIFY(window->centralWidget()->width() > 301);
        QCOMPARE(label(window, "Label1")->geometry(), QRect(16, 16, 273, 17));
        QCOMPARE(label(window, "Label3")->geometry(), QRect(16, 80, 273, 17));
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
