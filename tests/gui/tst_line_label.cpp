// SPDX-License-Identifier: MIT
// The main window's labels repaint only the glyphs that change. To the user
// they must stay what a plain QLabel with the same settings is: the same
// pixels on screen after every tick, and the same text for a screen reader,
// told of each change as a plain label tells it (where accessibility is on:
// on X11 with the accessibility bus, not on the offscreen platform).
#include "gui_test_support.h"
#include "layout/fonts.h"
#include "main_window.h"
#include "startup/scale_below_one.h"

#include <QAccessible>
#include <QBackingStore>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QMetaEnum>
#include <QScreen>
#include <QTest>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <vector>

using namespace std::chrono;
using namespace tickwerk::testing;

namespace {

constexpr const char* kLabels[] = {"Label1", "Label2", "Label3"};

// A face whose digits differ in width (from fonts-cantarell).
const QString kProportional = QStringLiteral("Cantarell");

// What changes about the three labels, before the first tick or halfway.
enum class Restyle { Nothing, LargerFont, ProportionalDigits, TextColour };

void restyle(QLabel* label, Restyle how) {
    QFont font = label->font();
    QPalette palette = label->palette();
    switch (how) {
    case Restyle::Nothing:
        return;
    case Restyle::LargerFont:
        font.setPointSizeF(font.pointSizeF() * 1.5);
        break;
    case Restyle::ProportionalDigits:
        font.setFamily(kProportional);
        break;
    case Restyle::TextColour:
        palette.setColor(QPalette::WindowText, QColor(160, 0, 40));
        break;
    }
    label->setFont(font);
    label->setPalette(palette);
}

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

// The label's whole device pixels in its window: at a fractional device
// pixel ratio its edges share pixels with what lies beside it.
QRect devicePixels(const QWidget* label) {
    const qreal ratio = label->devicePixelRatioF();
    const QRectF area(QPointF(label->mapTo(label->window(), QPoint())) * ratio,
                      QSizeF(label->size()) * ratio);
    const QPoint topLeft(int(std::ceil(area.left())), int(std::ceil(area.top())));
    const QPoint end(int(std::floor(area.right())), int(std::floor(area.bottom())));
    return QRect(topLeft, end - QPoint(1, 1));
}

// What the window shows of the label: its part of the window's backing
// store, built up by all the repaints so far, in device pixels.
QImage onScreen(const QWidget* label) {
    // The offscreen platform's screen grab keeps only the window's size in
    // device-independent pixels; its backing store is an image in device ones.
    QPaintDevice* store = label->window()->backingStore()->paintDevice();
    if (store->devType() != QInternal::Image)
        return {};
    QImage shown = *static_cast<QImage*>(store);
    shown.setDevicePixelRatio(1);
    return shown.copy(devicePixels(label)).convertToFormat(QImage::Format_RGB32);
}

// What a plain label shows in its place, painted where the label is in its
// window, so that it lands on the same fractions of device pixels.
QImage plainInPlace(const QLabel* label, QLabel* plain) {
    const qreal ratio = label->devicePixelRatioF();
    const QSize windowSize = label->window()->size();
    QImage canvas(QSize(qCeil(windowSize.width() * ratio), qCeil(windowSize.height() * ratio)),
                  QImage::Format_RGB32);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(label->palette().color(QPalette::Window));
    plain->render(&canvas, label->mapTo(label->window(), QPoint()));
    canvas.setDevicePixelRatio(1);
    return canvas.copy(devicePixels(label));
}

// What a screen reader is told of, as Qt hands it on: the event and the
// name its object has by then.
struct Heard {
    const QObject* object;
    QString told;
};

std::vector<Heard>& heard() {
    static std::vector<Heard> events;
    return events;
}

void hear(QAccessibleEvent* event) {
    const QAccessibleInterface* object = event->accessibleInterface();
    const char* type = QMetaEnum::fromType<QAccessible::Event>().valueToKey(event->type());
    heard().push_back({event->object(), QStringLiteral("%1: %2").arg(
                                            QLatin1String(type),
                                            object ? object->text(QAccessible::Name) : QString())});
}

// What `object` was told of since the events were last cleared, in order.
QStringList heardBy(const QObject* object) {
    QStringList told;
    for (const Heard& event : heard())
        if (event.object == object)
            told.append(event.told);
    return told;
}

// What a screen reader reads of a label.
QStringList readOut(QObject* label) {
    QAccessibleInterface* object = QAccessible::queryAccessibleInterface(label);
    if (!object)
        return {};
    QStringList texts;
    for (QAccessible::Text kind :
         {QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help})
        texts.append(object->text(kind));
    return texts;
}

// Delivers the posted events and those they post in turn: the new texts
// are painted after this.
void paintNewTexts() {
    for (int round = 0; round < 3; ++round)
        QCoreApplication::sendPostedEvents();
}

} // namespace

Q_DECLARE_METATYPE(Restyle)

class TestLineLabel : public QObject {
    Q_OBJECT

public:
    // As the program starts: a scale below 1 is served before the
    // application object reads the settings.
    static void initMain() { tickwerk::serveScaleBelowOne(); }

private Q_SLOTS:
    void initTestCase() {
        tickwerk::installFontSubstitutes();
        QAccessible::installUpdateHandler(hear);
        // Where accessibility is to be on, it is on once Qt has found the
        // accessibility bus, which it asks for without waiting.
        if (qEnvironmentVariableIsSet("TICKWERK_TEST_ACCESSIBILITY"))
            QTRY_VERIFY2_WITH_TIMEOUT(
                QAccessible::isActive(),
                "accessibility is off: no screen reader would be told anything", 10000);
    }
    void cleanup() { settleClosedWindows(); }

    void looksLikeAPlainLabelAfterEveryTick_data() {
        QTest::addColumn<quint64>("start");
        QTest::addColumn<quint64>("step");
        QTest::addColumn<int>("clockStepMs");
        QTest::addColumn<Restyle>("atTheStart");
        QTest::addColumn<Restyle>("halfway");
        const auto row = [](const char* name, std::uint64_t start, std::uint64_t step,
                            int clockStepMs, Restyle atTheStart = Restyle::Nothing,
                            Restyle halfway = Restyle::Nothing) {
            QTest::newRow(name) << quint64{start} << quint64{step} << clockStepMs << atTheStart
                                << halfway;
        };
        row("a few digits a tick", 9'876'543, 100, 100);
        row("one digit more", 9'999'000, 100, 100);
        row("999 999 to 1 000 000, one at a time", 999'990, 1, 100);
        // Liberation Sans moves the second of two ones closer to the first.
        row("kerned ones come and go", 9'876'050, 10, 100);
        row("minute and hour roll over", 3'599'000, 100, 100);
        row("past 2^32, a second a tick", (1ULL << 32) - 1000, 111, 1000);
        row("too long for one line", std::numeric_limits<std::uint64_t>::max() - 2000, 100, 100);
        row("digits of different widths", 999'950, 7, 1000, Restyle::ProportionalDigits);
        row("a larger font halfway", 9'876'543, 100, 100, Restyle::Nothing, Restyle::LargerFont);
        row("digits of different widths halfway", 9'876'543, 100, 100, Restyle::Nothing,
            Restyle::ProportionalDigits);
        row("another text colour halfway", 9'876'543, 100, 100, Restyle::Nothing,
            Restyle::TextColour);
    }

    void looksLikeAPlainLabelAfterEveryTick() {
        QFETCH(quint64, start);
        QFETCH(quint64, step);
        QFETCH(int, clockStepMs);
        QFETCH(Restyle, atTheStart);
        QFETCH(Restyle, halfway);
        std::uint64_t reading = start;
        system_clock::time_point now = afternoon();
        auto* window = new tickwerk::Form1([&] { return reading; }, [&] { return now; });
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        for (const char* name : kLabels)
            restyle(child(window, name), atTheStart);
        // Plain labels told the same texts, tick after tick.
        const bool listened = QAccessible::isActive();
        std::map<QString, std::unique_ptr<QLabel>> plainLabels;
        for (const char* name : kLabels)
            plainLabels[QLatin1String(name)] = plainTwin(child(window, name));
        heard().clear();
        bool heardAny = false;

        constexpr int kTicks = 20;
        for (int tick = 0; tick < kTicks; ++tick) {
            if (tick == kTicks / 2)
                for (const char* name : kLabels) {
                    restyle(child(window, name), halfway);
                    restyle(plainLabels[QLatin1String(name)].get(), halfway);
                }
            window->Timer1_Timer();
            paintNewTexts();
            for (const char* name : kLabels) {
                QLabel* label = child(window, name);
                QLabel* plain = plainLabels[QLatin1String(name)].get();
                plain->setText(label->text());
                const QString where =
                    QStringLiteral("tick %1, %2").arg(tick).arg(QLatin1String(name));
                QVERIFY2(heardBy(label) == heardBy(plain),
                         qPrintable(QStringLiteral("%1: told %2 instead of %3")
                                        .arg(where, heardBy(label).join(QStringLiteral("; ")),
                                             heardBy(plain).join(QStringLiteral("; ")))));
                QVERIFY2(readOut(label) == readOut(plain), qPrintable(where));
                heardAny = heardAny || !heardBy(plain).isEmpty();
                if (atTheStart == Restyle::ProportionalDigits)
                    QVERIFY2(QFontInfo(label->font()).family() == kProportional,
                             "needs fonts-cantarell");
                const auto twin = plainTwin(label);
                QVERIFY2(onScreen(label) == plainInPlace(label, twin.get()),
                         qPrintable(QStringLiteral("tick %1, %2: \"%3\"")
                                        .arg(tick)
                                        .arg(QLatin1String(name), label->text())));
                // Painted afresh, too.
                QVERIFY(label->grab().toImage().convertToFormat(QImage::Format_RGB32) ==
                        twin->grab().toImage().convertToFormat(QImage::Format_RGB32));
            }
            heard().clear();
            reading += step;
            now += milliseconds(clockStepMs);
        }
        // Else the events compared were none at all.
        QCOMPARE(heardAny, listened);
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
