// SPDX-License-Identifier: MIT
// The main window's labels repaint only the glyphs that change. To the user
// they must stay what a plain QLabel with the same settings is: the same
// pixels on screen after every tick, and the same text for a screen reader.
#include "fonts.h"
#include "gui_test_support.h"
#include "main_window.h"

#include <QAccessible>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QTest>

#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>

using namespace std::chrono;
using namespace tickwerk::testing;

namespace {

constexpr const char* kLabels[] = {"Label1", "Label2", "Label3"};

// A plain QLabel set up as `label` is, showing the same text.
std::unique_ptr<QLabel> plainTwin(const QLabel* label) {
    auto twin = std::make_unique<QLabel>();
    twin->setFont(label->font());
    twin->setPalette(label->palette());
    twin->setFrameStyle(label->frameStyle());
    twin->setLineWidth(label->lineWidth());
    twin->setIndent(label->indent());
    twin->setMargin(label->margin());
    twin->setAlignment(label->alignment());
    twin->setTextFormat(label->textFormat());
    twin->setWordWrap(label->wordWrap());
    twin->resize(label->size());
    twin->setText(label->text());
    return twin;
}

// What the window shows of the label: its part of the window's backing
// store, built up by all the repaints so far.
QImage onScreen(const QWidget* label) {
    const QWidget* window = label->window();
    const QImage shown = window->screen()->grabWindow(window->winId()).toImage();
    return shown.copy(QRect(label->mapTo(window, QPoint()), label->size()))
        .convertToFormat(QImage::Format_RGB32);
}

// Delivers the posted events and those they post in turn: the new texts
// are painted after this.
void paintNewTexts() {
    for (int round = 0; round < 3; ++round)
        QCoreApplication::sendPostedEvents();
}

} // namespace

class TestLineLabel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { tickwerk::installFontSubstitutes(); }
    void cleanup() { settleClosedWindows(); }

    void looksLikeAPlainLabelAfterEveryTick_data() {
        QTest::addColumn<quint64>("start");
        QTest::addColumn<quint64>("step");
        QTest::addColumn<int>("clockStepMs");
        QTest::newRow("a few digits a tick") << quint64{9'876'543} << quint64{100} << 100;
        QTest::newRow("one digit more") << quint64{9'999'000} << quint64{100} << 100;
        QTest::newRow("minute and hour roll over") << quint64{3'599'000} << quint64{100} << 100;
        QTest::newRow("past 2^32, a second a tick")
            << quint64{(1ULL << 32) - 1000} << quint64{111} << 1000;
        QTest::newRow("too long for one line")
            << quint64{std::numeric_limits<std::uint64_t>::max() - 2000} << quint64{100} << 100;
    }

    void looksLikeAPlainLabelAfterEveryTick() {
        QFETCH(quint64, start);
        QFETCH(quint64, step);
        QFETCH(int, clockStepMs);
        std::uint64_t reading = start;
        system_clock::time_point now = afternoon();
        auto* window = new tickwerk::Form1([&] { return reading; }, [&] { return now; });
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));

        for (int tick = 0; tick < 20; ++tick) {
            window->Timer1_Timer();
            paintNewTexts();
            for (const char* name : kLabels) {
                QLabel* label = child(window, name);
                const QImage expected =
                    plainTwin(label)->grab().toImage().convertToFormat(QImage::Format_RGB32);
                QVERIFY2(onScreen(label) == expected,
                         qPrintable(QStringLiteral("tick %1, %2: \"%3\"")
                                        .arg(tick)
                                        .arg(QLatin1String(name), label->text())));
                // Painted afresh, too.
                QVERIFY(label->grab().toImage().convertToFormat(QImage::Format_RGB32) == expected);
            }
            reading += step;
            now += milliseconds(clockStepMs);
        }
        delete window;
    }

    void tellsAScreenReaderWhatAPlainLabelTells() {
        std::uint64_t reading = 1'000'000;
        auto* window = new tickwerk::Form1([&] { return reading; }, afternoon);
        window->show();
        window->Timer1_Timer();
        reading += 100; // a new text for line 1
        window->Timer1_Timer();

        for (const char* name : kLabels) {
            QLabel* label = child(window, name);
            const auto twin = plainTwin(label);
            QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(label);
            QAccessibleInterface* plain = QAccessible::queryAccessibleInterface(twin.get());
            QVERIFY(heard && plain);
            QCOMPARE(heard->role(), QAccessible::StaticText);
            QCOMPARE(heard->role(), plain->role());
            QCOMPARE(heard->text(QAccessible::Name), label->text());
            QCOMPARE(heard->text(QAccessible::Name), plain->text(QAccessible::Name));
        }
        delete window;
    }
};

QTEST_MAIN(TestLineLabel)
#include "tst_line_label.moc"
