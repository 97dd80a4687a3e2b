// SPDX-License-Identifier: MIT
// The windows on a machine without a German locale and without any of the
// fonts they name, as this test is run: they still open and show every text.
#include "about_window.h"
#include "gui_test_support.h"
#include "layout/fonts.h"
#include "main_window.h"
#include "time_of_day_format.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace tickwerk::testing;

namespace {

// Whether anything is drawn inside the label's frame.
bool showsInk(QLabel* label) {
    const QImage image = label->grab(label->contentsRect()).toImage();
    const QRgb background = label->palette().color(label->backgroundRole()).rgb();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qRgb(qRed(image.pixel(x, y)), qGreen(image.pixel(x, y)),
                     qBlue(image.pixel(x, y))) != background)
                return true;
    return false;
}

} // namespace

class TestEnvironment : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        tickwerk::installFontSubstitutes();
        // What this test is about.
        QVERIFY(!tickwerk::TimeOfDayFormat::user().hasLocale());
        for (const char* family :
             {"Arial", "Times New Roman", "Liberation Sans", "Liberation Serif"})
            QVERIFY2(!QFontDatabase::hasFamily(QString::fromLatin1(family)), family);
    }
    void cleanup() { settleClosedWindows(); }

    void mainWindowShowsEveryLine() {
        ScriptedCounter counter{{9'876'543}};
        std::unique_ptr<tickwerk::Form1> window(new tickwerk::Form1(counter.counter(), afternoon));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->Timer1_Timer();

        const struct {
            const char* name;
            QString line;
        } lines[] = {
            {"Label1", QStringLiteral("Der Computer l\u00e4uft schon 9876543 Millisekunden.")},
            {"Label2", QStringLiteral("Das sind etwa 2 Stunden und 45 Minuten!")},
            // Without the locale the time is written on a 24-hour clock.
            {"Label3", QStringLiteral("Es ist 14:05:09 Uhr.")},
        };
        for (const auto& expected : lines) {
            QLabel* label = child(window.get(), expected.name);
            QCOMPARE(label->text(), expected.line);
            QVERIFY2(showsInk(label), expected.name);
        }
    }

    void aboutWindowShowsEveryText() {
        auto* about = new tickwerk::frmAbout;
        about->showAndActivate();
        QVERIFY(QTest::qWaitForWindowExposed(about));
        for (const char* name :
             {"lblTitle", "lblVersion", "lblDescription", "lblDisclaimer", "Label1"}) {
            QLabel* label = child(about, name);
            QVERIFY2(!label->text().isEmpty(), name);
            QVERIFY2(showsInk(label), name);
        }
        QCOMPARE(child<QPushButton>(about, "cmdOK")->text(), QStringLiteral("OK"));
        about->close();
    }
};

QTEST_MAIN(TestEnvironment)
#include "tst_environment.moc"
