// SPDX-License-Identifier: MIT
// Both windows on screens scaled as this test is run, from a quarter to
// eight times: scaled by Qt (a device pixel ratio, QT_SCALE_FACTOR or
// QT_SCREEN_SCALE_FACTORS), by the font DPI with Qt's scaling on or off,
// and a window moved onto a screen of another scale. Either way they keep
// their proportions in device pixels and every text stays whole, tick
// after tick, as the figures grow.
#include "about_window.h"
#include "gui_test_support.h"
#include "ink.h"
#include "layout/fonts.h"
#include "main_window.h"
#include "startup/scale_below_one.h"
#include "tickwerk_version.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <cmath>
#include <cstdint>
#include <memory>

using namespace tickwerk::testing;
using tickwerk::Form1;
using tickwerk::frmAbout;

namespace {

// How the windows look in device pixels at each scale of the screen.
struct Figures {
    qreal scale;
    QSize mainClient;
    QSize aboutClient;
    QPoint aboutPosition;
};
constexpr Figures kFigures[] = {
    {1.0, {301, 102}, {351, 201}, {156, 129}},
    {1.5, {452, 153}, {527, 302}, {234, 194}},
    {2.0, {602, 204}, {702, 402}, {312, 258}},
};

// Device pixels to the 96-DPI pixel, whoever scales: Qt, or the font DPI.
qreal scaleOf(const QScreen* screen) {
    return screen->logicalDotsPerInchX() / 96 * screen->devicePixelRatio();
}

// The scale each screen was set to, where the test is told it
// (TICKWERK_TEST_SCALES, one factor a screen): a scale below 1 is served
// at another device pixel ratio and DPI, and the DPI has whole numbers only.
qreal intendedScaleOf(const QScreen* screen) {
    const QList<QByteArray> scales = qgetenv("TICKWERK_TEST_SCALES").split(';');
    const qsizetype index = QGuiApplication::screens().indexOf(screen);
    bool isNumber = false;
    const qreal scale = index < scales.size() ? scales.at(index).toDouble(&isNumber) : 0;
    return isNumber ? scale : scaleOf(screen);
}

// The figures at 96 DPI times the scale, each within two pixels of it, for
// the scales the table does not have: rounding, and a scale served by a DPI
// of whole numbers (0.9 by 86 DPI) is up to half a DPI smaller.
Figures scaledFigures(qreal scale) {
    const Figures& normal = kFigures[0];
    const auto times = [scale](QSize size) {
        return QSize(qRound(size.width() * scale), qRound(size.height() * scale));
    };
    return {scale, times(normal.mainClient), times(normal.aboutClient),
            (QPointF(normal.aboutPosition) * scale).toPoint()};
}

// Exactly the table's figures for its scales, else the scaled ones; so too
// on a screen served at a lower DPI, whose layout is multiplied from
// pixels rounded at that DPI.
struct Expected {
    Figures figures;
    int slack;
};

Expected figuresFor(const QScreen* screen) {
    const qreal scale = intendedScaleOf(screen);
    // Laid out at fewer pixels, a screen's layout is rounded more coarsely.
    if (screen->logicalDotsPerInchX() >= 96)
        for (const Figures& figures : kFigures)
            if (std::abs(figures.scale - scale) < 0.01)
                return {figures, 0};
    return {scaledFigures(scale), 2};
}

// Why `shown` is not `wanted`, give or take `slack` pixels either way.
QString offBy(QSize shown, QSize wanted, int slack) {
    if (std::abs(shown.width() - wanted.width()) <= slack &&
        std::abs(shown.height() - wanted.height()) <= slack)
        return {};
    return QStringLiteral("%1 x %2 where %3 x %4 (within %5) were expected")
        .arg(shown.width())
        .arg(shown.height())
        .arg(wanted.width())
        .arg(wanted.height())
        .arg(slack);
}

QSize deviceSize(QWidget* widget) {
    return widget->grab().size();
}

QPoint devicePosition(QWidget* window) {
    return (QPointF(window->geometry().topLeft() - window->screen()->geometry().topLeft()) *
            window->devicePixelRatioF())
        .toPoint();
}

// Why one of the window's texts is not whole, or empty if all are.
QString cutTextIn(QWidget* window) {
    struct Text {
        const char* name;
        QString text;
        bool wraps;
    };
    QList<Text> texts;
    if (qobject_cast<Form1*>(window)) {
        for (const char* name : {"Label1", "Label2", "Label3"})
            texts.append({name, child(window, name)->text(), false});
    } else {
        texts = {
            {"lblTitle", QStringLiteral("Tickwerk"), false},
            {"lblVersion", QStringLiteral("Version: " TICKWERK_VERSION), false},
            {"lblDescription", child(window, "lblDescription")->text(), true},
            {"lblDisclaimer", child(window, "lblDisclaimer")->text(), true},
            {"Label1",
             QStringLiteral("Besuche doch mal meine Website " TICKWERK_WEBSITE "\n"
                            "Dort findest du noch weitere interessante Programme"),
             false},
        };
    }
    for (const Text& text : std::as_const(texts))
        if (const QString cut = cutText(child(window, text.name), text.text, text.wraps);
            !cut.isEmpty())
            return QStringLiteral("%1: %2").arg(QLatin1String(text.name), cut);
    return {};
}

} // namespace

class TestScaling : public QObject {
    Q_OBJECT

public:
    // As the program starts: a scale below 1 is served before the
    // application object reads the settings.
    static void initMain() { tickwerk::serveScaleBelowOne(); }

private:
    ScriptedCounter counter_{{99'999'999'999}}; // over three years of running
    std::unique_ptr<Form1> mainWindow_;

    static frmAbout* showAbout() {
        auto* about = new frmAbout;
        about->showAndActivate();
        return QTest::qWaitForWindowExposed(about) ? about : nullptr;
    }

    Form1* showMainWindow(QPoint at) {
        mainWindow_ = std::make_unique<Form1>(counter_.counter(), afternoon);
        mainWindow_->move(at);
        mainWindow_->show();
        if (!QTest::qWaitForWindowExposed(mainWindow_.get()))
            return nullptr;
        mainWindow_->Timer1_Timer();
        return mainWindow_.get();
    }

private Q_SLOTS:
    void initTestCase() {
        tickwerk::installFontSubstitutes();
        const QScreen* screen = QGuiApplication::primaryScreen();
        qInfo("%lld screen(s); the first at %g DPI, device pixel ratio %g",
              qlonglong(QGuiApplication::screens().size()), screen->logicalDotsPerInchX(),
              screen->devicePixelRatio());
        for (const QScreen* each : QGuiApplication::screens())
            qInfo("%s: scale %g", qPrintable(each->name()), intendedScaleOf(each));
    }
    void cleanup() {
        mainWindow_.reset();
        for (QWidget* window : openWindows("frmAbout"))
            window->close();
        settleClosedWindows();
    }

    void mainWindowKeepsItsProportions() {
        Form1* window = showMainWindow(QPoint(40, 40));
        QVERIFY(window);
        const Expected expected = figuresFor(window->screen());
        const QString off =
            offBy(deviceSize(window->centralWidget()), expected.figures.mainClient, expected.slack);
        QVERIFY2(off.isEmpty(), qPrintable(off));
        // Line 1 from 9 to 13 digits, a few ticks each.
        for (const std::uint64_t reading :
             {999'999'900ULL, 9'999'999'900ULL, 99'999'999'900ULL, 1'234'567'890'123ULL}) {
            counter_.readings = {reading};
            for (int tick = 0; tick < 3; ++tick) {
                window->Timer1_Timer();
                counter_.readings[0] += 100;
            }
            const QString cut = cutTextIn(window);
            QVERIFY2(cut.isEmpty(), qPrintable(QString::number(reading) + u' ' + cut));
        }
    }

    void aboutWindowKeepsItsProportionsAndPlace() {
        frmAbout* about = showAbout();
        QVERIFY(about);
        const Expected expected = figuresFor(about->screen());
        const QString off = offBy(deviceSize(about), expected.figures.aboutClient, expected.slack);
        QVERIFY2(off.isEmpty(), qPrintable(off));
        const QPoint place = devicePosition(about) - expected.figures.aboutPosition;
        QVERIFY2(std::abs(place.x()) <= expected.slack && std::abs(place.y()) <= expected.slack,
                 qPrintable(QStringLiteral("placed %1, %2 off").arg(place.x()).arg(place.y())));
        const QString cut = cutTextIn(about);
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
    }

    // The program icon drawn from the image made for the screen's density,
    // pixel for pixel, not an enlarged smaller one.
    void aboutPictureIsCrisp() {
        frmAbout* about = showAbout();
        QVERIFY(about);
        QLabel* picture = child(about, "picIcon");
        const PaintedLabel shown = painted(picture);
        // 32 x 32 at 96 DPI, as large in device pixels as the screen's scale.
        const qreal scale = figuresFor(about->screen()).figures.scale;
        const QString file = QStringLiteral(":/icons/tickwerk-%1.png").arg(qRound(32 * scale));
        if (!QFile::exists(file))
            QSKIP("no picture is made for this scale");
        QCOMPARE(shown.contents.size(), QSize(qRound(32 * scale), qRound(32 * scale)));
        QImage image(file);
        QVERIFY2(!image.isNull(), qPrintable(file));
        image = image.convertToFormat(QImage::Format_ARGB32);
        // Drawn over the box's background, where the image is transparent.
        QImage expected(image.size(), QImage::Format_ARGB32);
        expected.fill(picture->palette().color(picture->backgroundRole()));
        QPainter(&expected).drawImage(0, 0, image);
        const QImage drawn =
            shown.image.copy(shown.contents).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(drawn.size(), expected.size());
        int differing = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                differing +=
                    (drawn.pixel(x, y) | 0xff000000) != (expected.pixel(x, y) | 0xff000000);
        QCOMPARE(differing, 0);
    }

    // Tab from OK brings the focus to the picture, and it shows.
    void aboutPictureShowsItsFocus() {
        auto* about = new frmAbout;
        about->showAndActivate();
        QVERIFY(QTest::qWaitForWindowActive(about));
        QLabel* picture = child(about, "picIcon");
        const QImage unfocused = picture->grab().toImage();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), picture);
        QVERIFY(picture->grab().toImage() != unfocused);
        QCOMPARE(picture->accessibleName(), QStringLiteral("Programmsymbol"));
    }

    // Shown maximised on either screen, the window fills it and keeps its
    // controls at their places, laid out for that screen.
    void maximisedWindowKeepsItsLayout() {
        for (QScreen* screen : QGuiApplication::screens()) {
            mainWindow_ = std::make_unique<Form1>(counter_.counter(), afternoon);
            mainWindow_->move(screen->geometry().topLeft() + QPoint(40, 40));
            mainWindow_->showMaximized();
            QVERIFY(QTest::qWaitForWindowExposed(mainWindow_.get()));
            QTRY_COMPARE(mainWindow_->screen(), screen);
            mainWindow_->Timer1_Timer();
            const Expected expected = figuresFor(screen);
            const QSize laidOut = expected.figures.mainClient;
            QTRY_VERIFY2(deviceSize(mainWindow_->centralWidget()).width() > laidOut.width() &&
                             deviceSize(mainWindow_->centralWidget()).height() > laidOut.height(),
                         qPrintable(screen->name()));
            // Label1 at 240, 240 twips, 4095 twips wide.
            QLabel* label = child(mainWindow_.get(), "Label1");
            const qreal ratio = label->devicePixelRatioF();
            const QPoint at = (QPointF(label->pos()) * ratio).toPoint();
            const QPoint wanted = (QPointF(16, 16) * expected.figures.scale).toPoint();
            QVERIFY2(std::abs(at.x() - wanted.x()) <= 1 + expected.slack &&
                         std::abs(at.y() - wanted.y()) <= 1 + expected.slack,
                     qPrintable(QStringLiteral("%1: Label1 at %2, %3")
                                    .arg(screen->name())
                                    .arg(at.x())
                                    .arg(at.y())));
            const QString cut = cutTextIn(mainWindow_.get());
            QVERIFY2(cut.isEmpty(), qPrintable(cut));
            mainWindow_.reset();
        }
    }

    // Dragged onto a monitor of another scale, a window is laid out for
    // that monitor.
    void windowMovedToAnotherScreenStaysWhole() {
        const QList<QScreen*> screens = QGuiApplication::screens();
        if (screens.size() < 2)
            QSKIP("one screen only");
        QScreen* other = screens.at(1);
        QVERIFY(scaleOf(other) != scaleOf(screens.at(0)));

        Form1* window = showMainWindow(QPoint(40, 40));
        QVERIFY(window);
        window->move(other->geometry().topLeft() + QPoint(40, 40));
        QTRY_COMPARE(window->screen(), other);
        const Expected there = figuresFor(other);
        QTRY_VERIFY2(
            offBy(deviceSize(window->centralWidget()), there.figures.mainClient, there.slack)
                .isEmpty(),
            qPrintable(
                offBy(deviceSize(window->centralWidget()), there.figures.mainClient, there.slack)));
        QString cut = cutTextIn(window);
        QVERIFY2(cut.isEmpty(), qPrintable(cut));

        frmAbout* about = showAbout();
        QVERIFY(about);
        about->move(other->geometry().topLeft() + QPoint(60, 60));
        QTRY_COMPARE(about->screen(), other);
        QTRY_VERIFY2(offBy(deviceSize(about), there.figures.aboutClient, there.slack).isEmpty(),
                     qPrintable(offBy(deviceSize(about), there.figures.aboutClient, there.slack)));
        cut = cutTextIn(about);
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
    }
};

QTEST_MAIN(TestScaling)
#include "tst_scaling.moc"
