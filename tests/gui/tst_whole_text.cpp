// SPDX-License-Identifier: MIT
// A text is fitted into its label at the largest size, in quarter points,
// at which every pixel of its ink falls inside the label's room: no pixel
// outside, and none lost to a size smaller than needed. Rooms a pixel at a
// time narrower and lower than the text, around the edges where the ink
// just fits, in faces of other widths; a line's font chosen for the
// longest lines it may show, before it shows the first; and at a device
// pixel ratio of 100 no canvas of hundreds of megabytes.
#include "ink.h"
#include "layout/whole_text.h"

#include <sys/resource.h>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QTest>

using namespace tickwerk::testing;
using tickwerk::WholeLine;
using tickwerk::wholeTextFont;

namespace {

constexpr qreal kQuarterPoint = 0.25;

// The label's room (contents less margin) with every pixel of the text's
// ink, painted as the label paints it in `font` but with nothing cut off,
// in device pixels: whole when the first holds the second.
bool paintsWhole(const QLabel& label, const QFont& font, const QString& text) {
    const QRect room = label.contentsRect().adjusted(label.margin(), label.margin(),
                                                     -label.margin(), -label.margin());
    const qreal ratio = label.devicePixelRatioF();
    const int around = 2 * room.height() + 40; // far more than any ink spills over
    const QRect placed(QPoint(around, around), room.size());
    QImage canvas((room.size() + 2 * QSize(around, around)) * ratio,
                  QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(ratio);
    canvas.setDotsPerMeterX(qRound(label.logicalDpiX() / 0.0254));
    canvas.setDotsPerMeterY(qRound(label.logicalDpiY() / 0.0254));
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(placed,
                         int(QStyle::visualAlignment(label.layoutDirection(), label.alignment())) |
                             (label.wordWrap() ? Qt::TextWordWrap : 0) | Qt::TextDontClip,
                         text);
    }
    const QRect ink = inkBounds(canvas, canvas.rect(), Qt::white);
    const QRect roomPixels =
        QRectF(QPointF(placed.topLeft()) * ratio, QSizeF(placed.size()) * ratio).toAlignedRect();
    return roomPixels.contains(ink);
}

QFont face(const QString& family, bool bold) {
    QFont font(family);
    font.setPointSizeF(8.25);
    font.setBold(bold);
    return font;
}

QString describe(const QFont& font) {
    return QStringLiteral("%1 %2 pt").arg(QFontInfo(font).family()).arg(font.pointSizeF());
}

// The most this process has had in memory so far, in KiB.
long peakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

const QString kLongLine = QString::fromUtf8("Der Computer läuft schon 99999999999 Millisekunden.");
const QString kShortLine = QString::fromUtf8("Der Computer läuft schon 9876543 Millisekunden.");
const QString kWrapped = QStringLiteral(
    "Dieses Programm liest aus, wie lange der Computer schon an ist. Und gibt diese Zeit dann in "
    "Millisekunden und umgerechnet in Stunden und Minuten aus.");

} // namespace

class TestWholeText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void textGetsTheLargestWholeSize_data() {
        QTest::addColumn<QFont>("intended");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<bool>("wraps");
        QTest::addColumn<QSize>("room");

        const struct {
            const char* name;
            QString text;
            Qt::Alignment alignment;
        } lines[] = {
            {"long line", kLongLine, Qt::AlignCenter},
            {"hours", QStringLiteral("Das sind etwa 27777 Stunden und 47 Minuten!"),
             Qt::AlignLeft | Qt::AlignTop},
            {"clock", QStringLiteral("Es ist 11:59:59 PM CEST Uhr."),
             Qt::AlignRight | Qt::AlignBottom},
            {"title", QStringLiteral("Tickwerk"), Qt::AlignHCenter | Qt::AlignTop},
        };
        for (const QString& family :
             {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
              QStringLiteral("Noto Serif")}) {
            for (const bool bold : {false, true}) {
                const QFont intended = face(family, bold);
                const QFontMetricsF metrics(intended);
                for (const auto& line : lines) {
                    const QRectF ink = metrics.tightBoundingRect(line.text);
                    const int width = qCeil(ink.width());
                    const int height = qCeil(metrics.height());
                    // Narrower by a pixel at a time, then lower.
                    for (int less = -3; less <= 12; ++less)
                        QTest::addRow("%s, %s%s, %d px narrower", line.name, qPrintable(family),
                                      bold ? " bold" : "", less)
                            << intended << line.text << int(line.alignment) << false
                            << QSize(width - less, height + 4);
                    for (int less = -2; less <= 6; ++less)
                        QTest::addRow("%s, %s%s, %d px lower", line.name, qPrintable(family),
                                      bold ? " bold" : "", less)
                            << intended << line.text << int(line.alignment) << false
                            << QSize(width + 20, height - less);
                }
            }
            for (const int width : {180, 240, 275, 330})
                QTest::addRow("wrapped, %s, %d px wide", qPrintable(family), width)
                    << face(family, false) << kWrapped << int(Qt::AlignLeft | Qt::AlignTop) << true
                    << QSize(width, 46);
        }
    }

    void textGetsTheLargestWholeSize() {
        QFETCH(QFont, intended);
        QFETCH(QString, text);
        QFETCH(int, alignment);
        QFETCH(bool, wraps);
        QFETCH(QSize, room);
        QLabel label;
        label.setMargin(0);
        label.setAlignment(Qt::Alignment(alignment));
        label.setWordWrap(wraps);
        label.resize(room);

        const QFont chosen = wholeTextFont(label, intended, {text});
        QCOMPARE(QFontInfo(chosen).family(), QFontInfo(intended).family());
        QCOMPARE(chosen.bold(), intended.bold());
        QVERIFY(chosen.pointSizeF() <= intended.pointSizeF());
        QVERIFY2(paintsWhole(label, chosen, text), qPrintable(describe(chosen) + " cuts it"));
        if (chosen.pointSizeF() < intended.pointSizeF()) {
            QFont larger = chosen;
            larger.setPointSizeF(chosen.pointSizeF() + kQuarterPoint);
            QVERIFY2(!paintsWhole(label, larger, text),
                     qPrintable(describe(larger) + " would have been whole too"));
        }
    }

    // The font is chosen for the longest line foreseen as the first line
    // comes, and stays when that line comes.
    void lineIsFittedForTheLongestLineItForesees() {
        const QFont intended = face(QStringLiteral("Liberation Sans"), false);
        QLabel label;
        label.setMargin(0);
        label.setAlignment(Qt::AlignCenter);
        label.setFont(intended);
        label.resize(qCeil(QFontMetricsF(intended).tightBoundingRect(kLongLine).width()) - 20, 20);
        QVERIFY(paintsWhole(label, intended, kShortLine));
        QVERIFY(!paintsWhole(label, intended, kLongLine));

        WholeLine line(&label, intended);
        line.foresee([] { return QStringList{kLongLine}; });
        line.fitTo(kShortLine);
        const QFont chosen = label.font();
        QVERIFY2(paintsWhole(label, chosen, kLongLine), qPrintable(describe(chosen)));
        line.fitTo(kLongLine);
        QCOMPARE(label.font(), chosen);
    }

    // Run by gui.tst_whole_text.huge_scale at a device pixel ratio of 100:
    // a text that only painting can tell about asks for no canvas of
    // hundreds of megabytes.
    void hugeScaleAsksForNoHugeCanvas() {
        QLabel label;
        if (label.devicePixelRatioF() < 50)
            QSKIP("needs QT_SCALE_FACTOR=100 (gui.tst_whole_text.huge_scale)");
        label.setWordWrap(true);
        label.resize(100, 30);
        const long before = peakResidentKiB();
        const QFont chosen =
            wholeTextFont(label, face(QStringLiteral("Liberation Sans"), false), {kWrapped});
        // No size of it can be painted here to tell: the text goes to the
        // smallest size of its face, 4 pt, where Qt's own layout puts it
        // whole in the room.
        QCOMPARE(QFontInfo(chosen).family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(chosen.bold(), false);
        QCOMPARE(chosen.pointSizeF(), 4.0);
        const QRectF laidOut =
            QFontMetricsF(chosen, &label)
                .boundingRect(QRectF(label.contentsRect()),
                              int(label.alignment()) | Qt::TextWordWrap, kWrapped);
        QVERIFY2(QRectF(label.contentsRect()).contains(laidOut), qPrintable(describe(chosen)));
        const long grown = peakResidentKiB() - before;
        QVERIFY2(grown < 64 * 1024, qPrintable(QStringLiteral("%1 KiB more").arg(grown)));
    }
};

QTEST_MAIN(TestWholeText)
#include "tst_whole_text.moc"
