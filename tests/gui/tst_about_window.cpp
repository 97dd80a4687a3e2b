// SPDX-License-Identifier: MIT
#include "about_window.h"
#include "gui_test_support.h"
#include "layout/fonts.h"
#include "main_window.h"
#include "tickwerk_version.h"
#include "widgets/line_shape.h"

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>

using tickwerk::Form1;
using tickwerk::frmAbout;
using tickwerk::LineShape;
using namespace tickwerk::testing;

namespace {

// The website note's two sentences, as the About window says them for a
// website, and as the user should read them: one a line.
QString websiteSentence(const QString& website) {
    return QStringLiteral("Besuche doch mal meine Website ") + website;
}
const QString kMoreProgramsSentence =
    QStringLiteral("Dort findest du noch weitere interessante Programme");

QString websiteNote(const QString& website) {
    return websiteSentence(website) + QString(16, QLatin1Char(' ')) + kMoreProgramsSentence;
}

// The author and website this build was configured with.
const QString kAuthor = QString::fromUtf8(TICKWERK_AUTHOR);
const QString kWebsite = QString::fromUtf8(TICKWERK_WEBSITE);
const QString kProductName = QString::fromUtf8(TICKWERK_PRODUCT_NAME);

// A label as painted on white, without the window behind it.
QImage rendered(QWidget* widget) {
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// How many lines of text an image shows: runs of rows with ink in them.
int textLines(const QImage& image) {
    int lines = 0;
    bool inLine = false;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < image.width() && !ink; ++x)
            ink = image.pixelColor(x, y) != QColor(Qt::white);
        lines += ink && !inLine ? 1 : 0;
        inLine = ink;
    }
    return lines;
}

} // namespace

class TestAboutWindow : public QObject {
    Q_OBJECT

public:
    // The ways a user closes the About window.
    enum class Closing { OkClicked, Enter, Esc, CloseButton };
    Q_ENUM(Closing)

private:
    QPointer<Form1> mainWindow_;

    // Chooses "Info" in the main window as the user does and returns the
    // About window that it shows.
    frmAbout* openAbout() {
        child<QAction>(mainWindow_, "mnuInfo")->trigger();
        const QList<QWidget*> open = openWindows("frmAbout");
        return open.size() == 1 ? qobject_cast<frmAbout*>(open.first()) : nullptr;
    }

private Q_SLOTS:
    void initTestCase() { tickwerk::installFontSubstitutes(); }

    void init() {
        mainWindow_ = new Form1(tickwerk::systemTickCounter(), afternoon);
        mainWindow_->show();
        QVERIFY(QTest::qWaitForWindowActive(mainWindow_));
    }

    void cleanup() {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == QLatin1String("frmAbout"))
                window->close();
        delete mainWindow_.data();
        settleClosedWindows();
        QVERIFY(openWindows("frmAbout").isEmpty());
    }

    void infoOpensOneModelessWindowWithoutOwner() {
        QVERIFY(openWindows("frmAbout").isEmpty()); // not loaded at start

        QTest::keyClick(mainWindow_, Qt::Key_I, Qt::AltModifier);
        QTRY_COMPARE(openWindows("frmAbout").size(), 1);
        auto* about = qobject_cast<frmAbout*>(openWindows("frmAbout").first());
        QVERIFY(QTest::qWaitForWindowActive(about));
        QVERIFY(!about->isModal());
        QCOMPARE(about->parentWidget(), nullptr);
        QCOMPARE(QApplication::focusWidget(), child<QPushButton>(about, "cmdOK"));

        // A second "Info" brings the same window forward.
        mainWindow_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(mainWindow_));
        QCOMPARE(openAbout(), about);
        QVERIFY(QTest::qWaitForWindowActive(about));
        QCOMPARE(openWindows("frmAbout").size(), 1);
    }

    void showsTheFixedTexts() {
        frmAbout* about = openAbout();
        QVERIFY(about);
        QCOMPARE(about->windowTitle(), QStringLiteral("Info zu ") + kProductName);

        const struct {
            const char* name;
            QString text;
        } texts[] = {
            {"lblTitle", kProductName},
            {"lblVersion", QStringLiteral("Version: " TICKWERK_VERSION)},
            {"lblDescription",
             QStringLiteral("Dieses Programm liest aus, wie lange der Computer schon an ist. Und "
                            "gibt diese Zeit dann in Millisekunden und umgerechnet in Stunden und "
                            "Minuten aus.")},
            {"lblDisclaimer", QStringLiteral("Dieses Programm wurde von ") + kAuthor +
                                  QStringLiteral(" programmiert.")},
            {"Label1", websiteNote(kWebsite)},
        };
        for (const auto& expected : texts) {
            QLabel* label = child(about, expected.name);
            QCOMPARE(label->text(), expected.text);
            QCOMPARE(label->textFormat(), Qt::PlainText);
        }
        QCOMPARE(child<QPushButton>(about, "cmdOK")->text(), QStringLiteral("OK"));
    }

    void controlsSitWhereTheyShouldInTheirFonts() {
        frmAbout* about = openAbout();
        QVERIFY(about);
        QCOMPARE(about->size(), QSize(351, 201));

        const struct {
            const char* name;
            QRect geometry;
            const char* family;
            qreal points;
            bool bold;
        } labels[] = {
            {"lblTitle", {8, 8, 339, 16}, "Liberation Sans", 9.75, true},
            {"lblVersion", {8, 32, 331, 15}, "Liberation Sans", 8.25, false},
            {"lblDescription", {64, 64, 275, 46}, "Liberation Sans", 8.25, false},
            {"lblDisclaimer", {8, 136, 258, 31}, "Liberation Sans", 8.25, true},
            {"Label1", {8, 168, 337, 33}, "Liberation Serif", 8.25, false},
        };
        for (const auto& expected : labels) {
            QLabel* label = child(about, expected.name);
            QCOMPARE(label->geometry(), expected.geometry);
            QCOMPARE(QFontInfo(label->font()).family(), QString::fromLatin1(expected.family));
            QCOMPARE(label->font().pointSizeF(), expected.points);
            QCOMPARE(label->font().bold(), expected.bold);
            QCOMPARE(label->palette().color(label->foregroundRole()), QColor(Qt::black));
        }
        QCOMPARE(child(about, "lblTitle")->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        QCOMPARE(child(about, "lblVersion")->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        QCOMPARE(child<QPushButton>(about, "cmdOK")->geometry(), QRect(264, 136, 84, 23));

        // The picture box fits around the 32 x 32 program icon.
        QLabel* picture = child(about, "picIcon");
        QCOMPARE(picture->pos(), QPoint(8, 56));
        QCOMPARE(picture->pixmap().deviceIndependentSize(), QSizeF(32, 32));
        QCOMPARE(picture->size(), QSize(36, 36));

        // One etched separator: white over two pixels, grey over one.
        const struct {
            const char* name;
            QPoint from, to;
            int width;
            QColor colour;
        } lines[] = {{"Line1_0", {8, 128}, {345, 128}, 2, QColor(255, 255, 255)},
                     {"Line1_1", {8, 128}, {346, 128}, 1, QColor(128, 128, 128)}};
        for (const auto& expected : lines) {
            auto* line = child<LineShape>(about, expected.name);
            QCOMPARE(line->from(), expected.from);
            QCOMPARE(line->to(), expected.to);
            QCOMPARE(line->lineWidth(), expected.width);
            QCOMPARE(line->colour(), expected.colour);
        }
    }

    // What the user sees of the separator: the white line's two rows, the
    // grey line drawn over the lower one, from end to end.
    void separatorShowsWhiteOverGrey() {
        frmAbout* about = openAbout();
        QVERIFY(about);
        const QImage shot = about->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shot.size(), QSize(351, 201));
        for (int x = 8; x <= 345; ++x) {
            QCOMPARE(QColor(shot.pixel(x, 127)), QColor(255, 255, 255));
            QCOMPARE(QColor(shot.pixel(x, 128)), QColor(128, 128, 128));
        }
        QCOMPARE(QColor(shot.pixel(346, 128)), QColor(128, 128, 128)); // the grey one is longer
    }

    // The separator on screens of other scales, as the window paints it for
    // them: the white band right above the grey one, each as many device
    // pixels high as the scale makes its width (2 and 1 at 1), the grey one
    // reaching its 15 twips further right. One window for all scales: under
    // Wine each window takes seconds.
    void separatorIsUprightAtEveryScale() {
        const struct {
            qreal scale;
            int whiteTop;   // device rows
            int whiteRows;  // of white left showing
            int greyRows;   // right below it
            int left;       // first column of both
            int whiteRight; // last column of each
            int greyRight;
        } scales[] = {{1.0, 127, 1, 1, 8, 345, 346},  {1.25, 158, 2, 1, 10, 432, 433},
                      {1.5, 191, 1, 2, 12, 518, 520}, {1.75, 222, 2, 2, 14, 605, 606},
                      {2.0, 254, 2, 2, 16, 691, 693}, {3.0, 381, 3, 3, 24, 1037, 1040}};
        frmAbout* about = openAbout();
        QVERIFY(about);
        const QColor white(255, 255, 255), grey(128, 128, 128);
        for (const auto& at : scales) {
            QImage shot(about->size() * at.scale, QImage::Format_RGB32);
            shot.setDevicePixelRatio(at.scale);
            shot.fill(Qt::black);
            // The rows around the separator only, which no control reaches.
            const QRect around(0, 120, about->width(), 14);
            about->render(&shot, around.topLeft(), QRegion(around));
            const QColor background = QColor(shot.pixel(at.left, at.whiteTop - 1));
            QVERIFY(background != white && background != grey);
            const int greyTop = at.whiteTop + at.whiteRows;
            for (int y = at.whiteTop - 1; y <= greyTop + at.greyRows; ++y) {
                const bool inWhite = y >= at.whiteTop && y < greyTop;
                const bool inGrey = y >= greyTop && y < greyTop + at.greyRows;
                const int right = inGrey ? at.greyRight : at.whiteRight;
                for (int x = at.left - 1; x <= right + 1; ++x) {
                    const bool inLine = x >= at.left && x <= right;
                    const QColor expected = inLine && inWhite  ? white
                                            : inLine && inGrey ? grey
                                                               : background;
                    const QColor seen(shot.pixel(x, y));
                    if (inLine || inWhite || inGrey ? seen != expected
                                                    : seen == white || seen == grey)
                        QFAIL(qPrintable(QStringLiteral("scale %1: pixel %2, %3 is %4, not %5")
                                             .arg(at.scale)
                                             .arg(x)
                                             .arg(y)
                                             .arg(seen.name(), expected.name())));
                }
            }
        }
    }

    // "OK" reads as well as black text on the light window: at least 4.5 : 1
    // (WCAG) between its face and its caption under each Qt style there is,
    // light or dark (adwaita-qt6 has the Adwaita ones). The face is read
    // beside the caption, the caption where it stands out most.
    void okIsReadableUnderEveryStyle() {
        const QString original = QApplication::style()->name();
        const auto restore = qScopeGuard([original] { QApplication::setStyle(original); });
        const auto luminance = [](QColor c) {
            const auto linear = [](qreal v) {
                return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) +
                   0.0722 * linear(c.blueF());
        };
        int tried = 0;
        for (const char* style : {"Fusion", "Windows", "Adwaita", "Adwaita-Dark",
                                  "Adwaita-HighContrast", "Adwaita-HighContrastInverse"}) {
            if (!QStyleFactory::keys().contains(QLatin1String(style), Qt::CaseInsensitive)) {
                qInfo("%s is not installed", style);
                continue;
            }
            ++tried;
            QApplication::setStyle(QLatin1String(style));
            frmAbout* about = openAbout();
            QVERIFY(about);
            auto* ok = child<QPushButton>(about, "cmdOK");
            const QImage shot = ok->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QRect text = ok->fontMetrics().boundingRect(ok->text());
            const QRect caption = text.translated(ok->rect().center() - text.center());
            const QColor face(shot.pixel(caption.left() - 6, ok->height() / 2));
            qreal best = 1;
            for (int y = caption.top(); y <= caption.bottom(); ++y)
                for (int x = caption.left(); x <= caption.right(); ++x) {
                    const qreal a = luminance(face), b = luminance(QColor(shot.pixel(x, y)));
                    best = qMax(best, (qMax(a, b) + 0.05) / (qMin(a, b) + 0.05));
                }
            QVERIFY2(best >= 4.5, qPrintable(QStringLiteral("%1: contrast %2 on %3")
                                                 .arg(QLatin1String(style))
                                                 .arg(best)
                                                 .arg(face.name())));
            about->close();
            settleClosedWindows();
        }
        QVERIFY(tried > 0);
    }

    // Each window's icon has every picture there is of it: title bars and
    // taskbars show the small one as drawn, not the large one scaled down.
    void windowIconsCarryEverySize() {
        frmAbout* about = openAbout();
        QVERIFY(about);
        const struct {
            QWidget* window;
            QList<QSize> sizes;
        } windows[] = {{mainWindow_, {{16, 16}, {32, 32}, {48, 48}, {64, 64}}},
                       {about, {{64, 64}}}};
        for (const auto& expected : windows) {
            QList<QSize> sizes = expected.window->windowIcon().availableSizes();
            std::sort(sizes.begin(), sizes.end(),
                      [](QSize a, QSize b) { return a.width() < b.width(); });
            QCOMPARE(sizes, expected.sizes);
        }
        QCOMPARE(
            mainWindow_->windowIcon().pixmap(16).toImage().convertToFormat(QImage::Format_ARGB32),
            QImage(QStringLiteral(":/icons/tickwerk-16.png"))
                .convertToFormat(QImage::Format_ARGB32));
    }

    // A screen reader reads the website note's two sentences as two lines.
    void websiteNoteIsReadAsTwoLines() {
        frmAbout* about = openAbout();
        QVERIFY(about);
        QCOMPARE(child(about, "Label1")->accessibleName(),
                 websiteSentence(kWebsite) + QLatin1Char('\n') + kMoreProgramsSentence);
        QCOMPARE(child(about, "Label1")->text(), websiteNote(kWebsite));
    }

    void everyTextIsWhollyVisible() {
        frmAbout* about = openAbout();
        QVERIFY(about);
        const struct {
            const char* name;
            QString shown; // as the user reads it
        } labels[] = {
            {"lblTitle", child(about, "lblTitle")->text()},
            {"lblVersion", child(about, "lblVersion")->text()},
            {"lblDescription", child(about, "lblDescription")->text()},
            {"lblDisclaimer", child(about, "lblDisclaimer")->text()},
            {"Label1", websiteSentence(kWebsite) + QLatin1Char('\n') + kMoreProgramsSentence},
        };
        for (const auto& expected : labels) {
            QLabel* label = child(about, expected.name);
            const QRect room = label->contentsRect();
            const QRect needed = label->fontMetrics().boundingRect(
                room, int(label->alignment()) | Qt::TextWordWrap, expected.shown);
            QVERIFY2(room.contains(needed), expected.name);
        }
    }

    // The run of spaces ends the first line of the website note: the second
    // sentence is all of the second line, painted where a line break would
    // put it, for a website that leaves room after it on the first line and
    // for one that nearly fills it.
    void websiteNoteBreaksAfterTheWebsite_data() {
        QTest::addColumn<QString>("website");
        QTest::newRow("this build's website") << kWebsite;
        QTest::newRow("short website") << QStringLiteral("a.de");
        QTest::newRow("long website") << QStringLiteral("www.weitere-programme.example.org");
    }

    void websiteNoteBreaksAfterTheWebsite() {
        QFETCH(QString, website);
        frmAbout* about = openAbout();
        QVERIFY(about);
        QLabel* note = child(about, "Label1");
        note->setText(websiteNote(website));

        // The same sentences with a line break between them, in a plain label.
        QLabel expected(websiteSentence(website) + QLatin1Char('\n') + kMoreProgramsSentence);
        expected.setTextFormat(Qt::PlainText);
        expected.setFont(note->font());
        expected.setPalette(note->palette());
        expected.setAlignment(note->alignment());
        expected.setWordWrap(true);
        expected.setIndent(0);
        expected.resize(note->size());
        const QImage expectedImage = rendered(&expected);
        QCOMPARE(textLines(expectedImage), 2);
        QCOMPARE(rendered(note), expectedImage);
    }

    void isAFixedDialogOutOfTheWay() {
        frmAbout* about = openAbout();
        QVERIFY(about);
        const Qt::WindowFlags flags = about->windowFlags();
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QCOMPARE(about->minimumSize(), QSize(351, 201));
        QCOMPARE(about->maximumSize(), QSize(351, 201));
        // It keeps the program alive on its own and is gone once closed.
        QVERIFY(about->testAttribute(Qt::WA_QuitOnClose));
        QVERIFY(about->testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(about->geometry().topLeft(), QPoint(156, 129));
    }

    void focusGoesFromOkToThePicture() {
        frmAbout* about = openAbout();
        QVERIFY(QTest::qWaitForWindowActive(about));
        auto* ok = child<QPushButton>(about, "cmdOK");
        QVERIFY(ok->isDefault());
        QCOMPARE(QApplication::focusWidget(), ok);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), child(about, "picIcon"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), ok);
    }

    void closesAndIsDestroyed_data() {
        QTest::addColumn<Closing>("closing");
        QTest::newRow("OK clicked") << Closing::OkClicked;
        QTest::newRow("Enter") << Closing::Enter;
        QTest::newRow("Esc") << Closing::Esc;
        QTest::newRow("close button") << Closing::CloseButton;
    }

    void closesAndIsDestroyed() {
        QFETCH(Closing, closing);
        QPointer<frmAbout> about = openAbout();
        QVERIFY(QTest::qWaitForWindowActive(about));
        switch (closing) {
        case Closing::OkClicked:
            QTest::mouseClick(child<QPushButton>(about, "cmdOK"), Qt::LeftButton);
            break;
        case Closing::Enter:
            QTest::keyClick(about, Qt::Key_Return);
            break;
        case Closing::Esc:
            QTest::keyClick(about, Qt::Key_Escape);
            break;
        case Closing::CloseButton:
            QVERIFY(about->close()); // what the frame's close button asks for
            break;
        }
        QTRY_VERIFY(openWindows("frmAbout").isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(about.isNull());
        QVERIFY(mainWindow_); // the main window stays
    }

    void reopensAtItsPlaceAfterBeingMoved() {
        frmAbout* about = openAbout();
        QVERIFY(about);
        about->setGeometry(QRect(QPoint(300, 250), about->size()));
        QTRY_COMPARE(about->geometry().topLeft(), QPoint(300, 250));
        about->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        about = openAbout();
        QVERIFY(about);
        QCOMPARE(about->geometry().topLeft(), QPoint(156, 129));
    }

    void mainWindowKeepsRefreshingWhileItIsOpen() {
        delete mainWindow_.data();
        ScriptedCounter counter{{1000, 2000, 3000, 4000}};
        mainWindow_ = new Form1(counter.counter(), afternoon);
        mainWindow_->show();
        frmAbout* about = openAbout();
        QVERIFY(QTest::qWaitForWindowActive(about));

        QLabel* milliseconds = child(mainWindow_, "Label1");
        QTRY_VERIFY(!milliseconds->text().isEmpty());
        const QString first = milliseconds->text();
        QTRY_VERIFY(milliseconds->text() != first); // further ticks arrive
        QVERIFY(about->isVisible());
    }

    void keepsItsColoursUnderADarkTheme() {
        const QPalette original = QApplication::palette();
        // Also when a check below fails: the next test runs in the usual colours.
        const auto restore = qScopeGuard([original] { QApplication::setPalette(original); });
        QPalette dark = original;
        dark.setColor(QPalette::Window, QColor(32, 32, 32));
        dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
        QApplication::setPalette(dark);

        frmAbout* about = openAbout();
        QVERIFY(about);
        QVERIFY(about->palette().color(QPalette::Window).lightness() > 200);
        QCOMPARE(child(about, "lblTitle")->palette().color(QPalette::WindowText),
                 QColor(Qt::black));
    }

    // How the program ends with two windows, observed through the end of
    // the event loop and its status.
    void beendenClosesBothWindowsAndEnds() {
        QPointer<frmAbout> about = openAbout();
        QVERIFY(about);
        QTimer::singleShot(0, mainWindow_,
                           [this] { child<QAction>(mainWindow_, "mnuEnd")->trigger(); });
        QCOMPARE(QApplication::exec(), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(about.isNull());
        QVERIFY(mainWindow_.isNull());
    }

    void closingEitherWindowFirstLeavesTheOtherRunning_data() {
        QTest::addColumn<bool>("mainFirst");
        QTest::newRow("main window, then About") << true;
        QTest::newRow("About, then main window") << false;
    }

    void closingEitherWindowFirstLeavesTheOtherRunning() {
        QFETCH(bool, mainFirst);
        QPointer<frmAbout> about = openAbout();
        QVERIFY(about);
        QWidget* first = mainFirst ? static_cast<QWidget*>(mainWindow_) : about;
        QWidget* second = mainFirst ? static_cast<QWidget*>(about) : mainWindow_;

        bool runningAfterFirstClose = false;
        QSignalSpy quitting(qApp, &QCoreApplication::aboutToQuit);
        QTimer::singleShot(0, first, [first] { first->close(); });
        QTimer::singleShot(200, second, [&] {
            // Still in the event loop: the first close did not end the program.
            runningAfterFirstClose = quitting.isEmpty() && second->isVisible();
            second->close();
        });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(runningAfterFirstClose);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(about.isNull());
        QVERIFY(mainWindow_.isNull());
    }
};

QTEST_MAIN(TestAboutWindow)
#include "tst_about_window.moc"
