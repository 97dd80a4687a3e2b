// SPDX-License-Identifier: MIT
// Every text of both windows shows whole in whatever faces the system has,
// as this test is run: with the system's fonts, and with fontconfig
// configurations that hold only DejaVu, only Noto or only Liberation, each
// under several regional settings; on Windows also with Windows' own faces
// at several screen DPIs. Whole means painted on its own lines, every pixel
// of its ink inside its label.
#include "about_window.h"
#include "gui_test_support.h"
#include "ink.h"
#include "layout/fonts.h"
#include "main_window.h"
#include "tickwerk_version.h"
#include "time_of_day_format.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>

#include <chrono>
#include <cstdint>
#include <memory>

using namespace std::chrono;
using namespace tickwerk::testing;
using tickwerk::Form1;

Q_DECLARE_METATYPE(system_clock::time_point)

namespace {

// The face the windows show for a family they name, as this run's fonts
// and regional settings give it: written out per run in
// tests/gui/CMakeLists.txt, for "MS Sans Serif", "Arial" and
// "Times New Roman" in turn.
QString faceShownFor(const char* family) {
    static const QStringList faces = QString::fromUtf8(qgetenv("TICKWERK_TEST_FACES")).split(u',');
    const QStringList named{QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"),
                            QStringLiteral("Times New Roman")};
    const qsizetype index = named.indexOf(QLatin1String(family));
    return index >= 0 && index < faces.size() ? faces.at(index) : QString();
}

// Whether the system has the faces the windows name or their
// metric-compatible stand-ins, which fit by design.
bool hasNamedFaces() {
    return faceShownFor("MS Sans Serif") == QLatin1String("Liberation Sans");
}

system_clock::time_point on(sys_days day, hours hour, minutes minute, seconds second) {
    return day + hour + minute + second;
}

} // namespace

class TestFontFallback : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        tickwerk::installFontSubstitutes();
        // What the run is about: the user's own format, in the faces at hand.
        QVERIFY(tickwerk::TimeOfDayFormat::user().hasLocale());
        // A run in Windows' own faces at a screen DPI of its own: that the
        // faces and the DPI are there.
        if (const QByteArray dpi = qgetenv("TICKWERK_TEST_WINDOWS_FACES_DPI"); !dpi.isEmpty()) {
            const QString msSansSerif = QStringLiteral("MS Sans Serif");
            QVERIFY(QFontDatabase::hasFamily(msSansSerif));
            QVERIFY(!QFontDatabase::isSmoothlyScalable(msSansSerif));
            const QScreen* screen = QGuiApplication::primaryScreen();
            QCOMPARE(screen->logicalDotsPerInch() * screen->devicePixelRatio(), dpi.toDouble());
        }
        QCOMPARE(qgetenv("TICKWERK_TEST_FACES").split(',').size(), 3);
        qInfo("faces: %s; time format of %s", qgetenv("TICKWERK_TEST_FACES").constData(),
              qgetenv("LC_ALL").constData());
    }
    void cleanup() { settleClosedWindows(); }

    void mainWindowLinesStayWhole_data() {
        QTest::addColumn<std::uint64_t>("reading");
        QTest::addColumn<system_clock::time_point>("now");
        const sys_days winter = 2026y / January / 15;
        const sys_days summer = 2026y / July / 15;
        // From no digits to spare to eleven, over three years of running;
        // the clock at its widest hours, in winter and in summer time.
        QTest::newRow("0 ms, midnight") << std::uint64_t{0} << on(winter, 0h, 0min, 0s);
        QTest::newRow("7 digits, noon") << std::uint64_t{9'876'543} << on(winter, 11h, 59min, 59s);
        QTest::newRow("9 digits, 100 hours")
            << std::uint64_t{360'000'000} << on(summer, 10h, 58min, 58s);
        QTest::newRow("10 digits, 11.6 days")
            << std::uint64_t{1'000'000'000} << on(summer, 22h, 48min, 48s);
        QTest::newRow("10 digits, widest")
            << std::uint64_t{8'888'888'888} << on(winter, 20h, 48min, 48s);
        QTest::newRow("11 digits, over three years")
            << std::uint64_t{99'999'999'999} << on(summer, 23h, 59min, 59s);
    }

    void mainWindowLinesStayWhole() {
        QFETCH(std::uint64_t, reading);
        QFETCH(system_clock::time_point, now);
        ScriptedCounter counter{{reading}};
        auto window = std::make_unique<Form1>(counter.counter(), [now] { return now; });
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->Timer1_Timer();

        for (const char* name : {"Label1", "Label2", "Label3"}) {
            QLabel* label = child(window.get(), name);
            const QString cut = cutText(label, label->text(), false);
            QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("%1 \"%2\" in %3 %4 pt: %5")
                                                   .arg(QLatin1String(name), label->text(),
                                                        QFontInfo(label->font()).family())
                                                   .arg(label->font().pointSizeF())
                                                   .arg(cut)));
            if (hasNamedFaces()) // they fit as they are: nothing may change
                QCOMPARE(label->font().pointSizeF(), tickwerk::kDefaultPointSize);
            // Only the size may change, never the face.
            QCOMPARE(QFontInfo(label->font()).family(), faceShownFor("MS Sans Serif"));
        }
        if (reading == 99'999'999'999)
            QCOMPARE(child(window.get(), "Label2")->text(),
                     QStringLiteral("Das sind etwa 27777 Stunden und 47 Minuten!"));
    }

    void aboutWindowTextsStayWhole() {
        auto* about = new tickwerk::frmAbout;
        about->showAndActivate();
        QVERIFY(QTest::qWaitForWindowExposed(about));
        const struct {
            const char* name;
            const char* family;
            qreal points;
            QString text; // as it should be painted
            bool wraps;   // at the label's width, or one line per line
        } texts[] = {
            {"lblTitle", "MS Sans Serif", 9.75, QStringLiteral("Tickwerk"), false},
            {"lblVersion", "MS Sans Serif", 8.25, QStringLiteral("Version: " TICKWERK_VERSION),
             false},
            {"lblDescription", "Arial", 8.25, child(about, "lblDescription")->text(), true},
            {"lblDisclaimer", "MS Sans Serif", 8.25, child(about, "lblDisclaimer")->text(), true},
            {"Label1", "Times New Roman", 8.25,
             QStringLiteral("Besuche doch mal meine Website " TICKWERK_WEBSITE "\n"
                            "Dort findest du noch weitere interessante Programme"),
             false},
        };
        for (const auto& expected : texts) {
            QLabel* label = child(about, expected.name);
            const QString cut = cutText(label, expected.text, expected.wraps);
            QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("%1 in %2 %3 pt: %4")
                                                   .arg(QLatin1String(expected.name),
                                                        QFontInfo(label->font()).family())
                                                   .arg(label->font().pointSizeF())
                                                   .arg(cut)));
            if (hasNamedFaces())
                QCOMPARE(label->font().pointSizeF(), expected.points);
            QCOMPARE(QFontInfo(label->font()).family(), faceShownFor(expected.family));
        }
        about->close();
    }

    // A drop-down is a window of its own: it shows the window's face and
    // size only when it is given them.
    void dropDownMenuShowsTheWindowFont() {
        auto window = std::make_unique<Form1>(tickwerk::systemTickCounter(), afternoon);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        auto* datei = window->findChild<QMenu*>(QStringLiteral("mnuDatei"));
        QVERIFY(datei);
        window->menuBar()->setActiveAction(datei->menuAction());
        QVERIFY(QTest::qWaitForWindowExposed(datei));
        const QFontInfo shown(datei->font());
        QCOMPARE(shown.family(), faceShownFor("MS Sans Serif"));
        QCOMPARE(shown.pointSizeF(), tickwerk::kDefaultPointSize);
        datei->close();
    }
};

QTEST_MAIN(TestFontFallback)
#include "tst_font_fallback.moc"
