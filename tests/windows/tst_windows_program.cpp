// SPDX-License-Identifier: MIT
// The windows as Windows itself sees them: their native styles and owners,
// the About window's client area, and the lines read from Kernel32's counter
// and from Windows' own clock, zone and time format. Runs on Qt's windows
// platform (under Wine on an X server).
#include "../gui/gui_test_support.h"
#include "about_window.h"
#include "main_window.h"

#include <windows.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QStyle>
#include <QTest>

#include <chrono>

using namespace tickwerk;
using namespace tickwerk::testing;

namespace {

HWND nativeWindow(QWidget* window) {
    return reinterpret_cast<HWND>(window->winId());
}

bool underWine() {
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

// The first line's figure, "Der Computer läuft schon N Millisekunden."
quint64 millisecondsShown(QWidget* window) {
    const QStringList words = child(window, "Label1")->text().split(QLatin1Char(' '));
    return words.size() > 4 ? words.at(4).toULongLong() : 0;
}

} // namespace

class TestWindowsProgram : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() {
        QApplication::closeAllWindows();
        settleClosedWindows();
    }

    void drawsInTheWindowsVistaStyle() {
        QCOMPARE(QApplication::style()->name(), QStringLiteral("windowsvista"));
    }

    void aboutWindowIsOwnedByAHiddenWindowAndKeepsItsDialogFrame() {
        auto* main = new Form1;
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        main->findChild<QAction*>(QStringLiteral("mnuInfo"))->trigger();
        QTRY_COMPARE(openWindows("frmAbout").size(), 1);
        QWidget* about = openWindows("frmAbout").first();
        QVERIFY(QTest::qWaitForWindowExposed(about));

        const HWND aboutWindow = nativeWindow(about);
        const HWND owner = GetWindow(aboutWindow, GW_OWNER);
        QVERIFY2(owner != nullptr, "an unowned window gets a taskbar button");
        QVERIFY(!IsWindowVisible(owner));
        QVERIFY(owner != nativeWindow(main)); // it outlives the main window

        const auto style = static_cast<DWORD>(GetWindowLongPtrW(aboutWindow, GWL_STYLE));
        const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(aboutWindow, GWL_EXSTYLE));
        QVERIFY((style & WS_CAPTION) == WS_CAPTION);
        QVERIFY(style & WS_SYSMENU);
        QVERIFY2(!(style & WS_THICKFRAME), "the About window has a fixed frame");
        QVERIFY(!(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)));
        QVERIFY2(!(exStyle & WS_EX_TOOLWINDOW), "a tool window's caption is a small one");
        QVERIFY2(!(exStyle & WS_EX_APPWINDOW), "WS_EX_APPWINDOW forces a taskbar button");

        // The main window keeps its button: no owner, no tool window.
        QCOMPARE(GetWindow(nativeWindow(main), GW_OWNER), nullptr);
        QVERIFY(!(GetWindowLongPtrW(nativeWindow(main), GWL_EXSTYLE) & WS_EX_TOOLWINDOW));
    }

    void aboutWindowsClientAreaSitsAtItsPlace() {
        frmAbout about;
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        POINT origin{0, 0};
        QVERIFY(ClientToScreen(nativeWindow(&about), &origin));
        RECT client{};
        QVERIFY(GetClientRect(nativeWindow(&about), &client));
        QCOMPARE(QPoint(origin.x, origin.y), QPoint(156, 129));
        QCOMPARE(QSize(client.right, client.bottom), QSize(351, 201));
    }

    void firstLineCountsKernel32sMilliseconds() {
        const quint64 before = GetTickCount64();
        Form1 window; // the system's counter
        window.Timer1_Timer();
        const quint64 after = GetTickCount64();
        const quint64 shown = millisecondsShown(&window);
        QVERIFY2(
            before <= shown && shown <= after,
            qPrintable(QStringLiteral("%1 not within %2..%3").arg(shown).arg(before).arg(after)));
    }

    // Windows' zone and the user's own time format; TZ, as shells such as
    // MSYS2 set it, must not bend the zone. The test runs with
    // TZ=Europe/Berlin, which Wine's zone follows.
    void thirdLineIsWindowsLocalTimeInTheUsersFormat_data() {
        using namespace std::chrono;
        QTest::addColumn<qint64>("utcSeconds");
        QTest::addColumn<QString>("expected");
        QTest::newRow("winter") << qint64(sys_seconds{sys_days{2026y / January / 15} + 11h + 22min +
                                                      33s}
                                              .time_since_epoch()
                                              .count())
                                << QStringLiteral("Es ist 12-22-33 Uhr.");
        QTest::newRow("summer, past midnight")
            << qint64(sys_seconds{sys_days{2026y / July / 15} + 22h + 59min + 59s}
                          .time_since_epoch()
                          .count())
            << QStringLiteral("Es ist 00-59-59 Uhr.");
    }
    void thirdLineIsWindowsLocalTimeInTheUsersFormat() {
        if (!underWine())
            QSKIP("changes the user's regional settings and zone; runs under Wine only");
        QCOMPARE(qgetenv("TZ"), QByteArray("Europe/Berlin"));
        QFETCH(qint64, utcSeconds);
        QFETCH(QString, expected);
        wchar_t saved[80] = {};
        QVERIFY(GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_STIMEFORMAT, saved, 80) > 0);
        QVERIFY(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, L"HH'-'mm'-'ss"));
        const auto at = std::chrono::system_clock::time_point(std::chrono::seconds(utcSeconds));
        ScriptedCounter counter{{1}};
        Form1 window(counter.counter(), [at] { return at; });
        window.Timer1_Timer();
        const QString shown = child(&window, "Label3")->text();
        SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, saved);
        QCOMPARE(shown, expected);
    }
};

QTEST_MAIN(TestWindowsProgram)
#include "tst_windows_program.moc"
