// SPDX-License-Identifier: MIT
// Both windows on screens scaled 1.5 and 2 times, as this test is run:
// scaled by Qt (a device pixel ratio) or by a higher font DPI with Qt's
// scaling turned off, and a window moved onto a screen of another scale.
// Either way they keep their proportions in device pixels and every text
// stays whole.
#include "about_window.h"
#include "gui_test_support.h"
#include "ink.h"
#include "layout/fonts.h"
#include "main_window.h"
#include "tickwerk_version.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <cmath>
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

const Figures* figuresFor(const QScreen* screen) {
    for (const Figures& figures : kFigures)
        if (std::abs(figures.scale - scaleOf(screen)) < 0.01)
            return &figures;
    return nullptr;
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
            QVERIFY2(figuresFor(each), "a screen of a scale this test has no figures for");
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
        const Figures* figures = figuresFor(window->screen());
        QCOMPARE(deviceSize(window->centralWidget()), figures->mainClient);
        const QString cut = cutTextIn(window);
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
    }

    void aboutWindowKeepsItsProportionsAndPlace() {
        frmAbout* about = showAbout();
        QVERIFY(about);
        const Figures* figures = figuresFor(about->screen());
        QCOMPARE(deviceSize(about), figures->aboutClient);
        QCOMPARE(devicePosition(about), figures->aboutPosition);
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
        const qreal scale = figuresFor(about->screen())->scale;
        QCOMPARE(shown.contents.size(), QSize(qRound(32 * scale), qRound(32 * scale)));
        const QString file = QStringLiteral(":/icons/tickwerk-%1.png").arg(shown.contents.width());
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
        QTRY_COMPARE(deviceSize(window->centralWidget()), figuresFor(other)->mainClient);
        QString cut = cutTextIn(window);
        QVERIFY2(cut.isEmpty(), qPrintable(cut));

        frmAbout* about = showAbout();
        QVERIFY(about);
        about->move(other->geometry().topLeft() + QPoint(60, 60));
        QTRY_COMPARE(about->screen(), other);
        QTRY_COMPARE(deviceSize(about), figuresFor(other)->aboutClient);
        cut = cutTextIn(about);
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
    }
};

QTEST_MAIN(TestScaling)
#include "tst_scaling.moc"
