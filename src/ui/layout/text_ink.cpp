// SPDX-License-Identifier: MIT
#include "text_ink.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QRawFont>
#include <QStyle>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace tickwerk {
namespace {

// How far, in logical pixels, painted ink may lie outside the glyphs' boxes
// before a text counts as cut: antialiasing, glyphs placed between pixels,
// offsets rounded to whole pixels and hinting at scaled sizes move it. The
// most measured in seven faces at scales 1 to 3 was 2 pixels.
constexpr qreal kInkSlack = 3;

// The largest canvas painted on, 64 MiB. A larger one would only be asked
// for at a device pixel ratio no window could be drawn at.
constexpr qreal kMostCanvasPixels = 16 * 1024 * 1024;

enum class Ink { Inside, Outside, Unsure };

// The device pixels to the logical one that text is painted at: QPainter
// paints at no fewer than one, also on a screen scaled below 1.
qreal paintedRatio(const QLabel& label) {
    return std::max<qreal>(1, label.devicePixelRatioF());
}

int paintFlags(const QLabel& label) {
    return static_cast<int>(QStyle::visualAlignment(label.layoutDirection(), label.alignment())) |
           (label.wordWrap() ? Qt::TextWordWrap : 0);
}

// Room around the label's room for ink that spills over: a line above and
// below, and an even number of pixels, whole at any device pixel ratio.
int canvasPad(const QFontMetricsF& metrics) {
    return 2 * int(std::ceil(metrics.height() / 2 + 1));
}

// Whether the text is one line that the metrics lay out as painting does:
// left to right, with nothing that breaks, wraps or turns it, and every
// glyph from the font itself rather than a face standing in for it.
bool measurableLine(const QLabel& label, const QFontMetricsF& metrics, const QString& text) {
    if (text.isEmpty() || label.wordWrap() || (label.alignment() & Qt::AlignJustify) ||
        label.layoutDirection() != Qt::LeftToRight ||
        QGuiApplication::layoutDirection() != Qt::LeftToRight || text.front().isSpace() ||
        text.back().isSpace())
        return false;
    for (const char32_t c : text.toUcs4()) {
        if (!QChar::isPrint(c) || c == QChar::LineSeparator || c == QChar::ParagraphSeparator ||
            !metrics.inFontUcs4(c))
            return false;
        switch (QChar::direction(c)) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI:
            return false;
        default:
            break;
        }
    }
    return true;
}

// The ink of one line: its glyphs' boxes where its layout puts them, the
// line at (0, 0).
QRectF lineInk(const QLabel& label, const QFont& font, const QString& text) {
    QTextLayout layout(text, font, &label);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(0x01000000); // as wide as QPainter lays out an unwrapped line
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    QRectF ink;
    for (const QGlyphRun& run : line.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i)
            ink |= raw.boundingRect(glyphs[i]).translated(positions[i]);
    }
    return ink;
}

// What the font's metrics tell of the text's ink, in the device pixels of
// the canvas that inkPaintedInside() paints on.
Ink inkByMetrics(const QLabel& label, const QFont& font, const QString& text) {
    const qreal ratio = paintedRatio(label);
    const QFontMetricsF metrics(font, &label);
    if (!measurableLine(label, metrics, text))
        return Ink::Unsure;
    const QSizeF inside = textRoom(label).size();
    // Where QPainter::drawText puts the line in the room.
    const QPointF origin =
        metrics.boundingRect(QRectF(QPointF(0, 0), inside), paintFlags(label), text).topLeft();
    const QRectF ink = lineInk(label, font, text);
    if (ink.isEmpty())
        return Ink::Unsure;
    const qreal pad = canvasPad(metrics);
    const QRectF painted((QPointF(pad, pad) + origin + ink.topLeft()) * ratio, ink.size() * ratio);
    // The room's whole device pixels, as inkPaintedInside() keeps them.
    const qreal left = std::floor(pad * ratio);
    const qreal top = std::floor(pad * ratio);
    const qreal right = std::ceil((pad + inside.width()) * ratio);
    const qreal bottom = std::ceil((pad + inside.height()) * ratio);
    const qreal slack = kInkSlack * ratio;
    if (painted.left() - slack >= left && painted.top() - slack >= top &&
        painted.right() + slack <= right && painted.bottom() + slack <= bottom)
        return Ink::Inside;
    if (painted.left() + slack < left || painted.top() + slack < top ||
        painted.right() - slack > right || painted.bottom() - slack > bottom)
        return Ink::Outside;
    return Ink::Unsure;
}

// Paints the text as the label paints it, but with nothing cut off, and
// looks for ink outside the room.
bool inkPaintedInside(const QLabel& label, const QFont& font, const QString& text) {
    const QRect inside = textRoom(label);
    const QFontMetricsF metrics(font, &label);
    const int pad = canvasPad(metrics);
    const qreal ratio = paintedRatio(label);
    const qreal width = (inside.width() + 2 * pad) * ratio;
    const qreal height = (inside.height() + 2 * pad) * ratio;
    // Too large to paint: taken as not fitting, so that the text stays
    // whole in a smaller size, where the metrics can tell.
    if (!(width * height <= kMostCanvasPixels))
        return false;
    QImage canvas(QSize(qRound(width), qRound(height)), QImage::Format_ARGB32_Premultiplied);
    if (canvas.isNull())
        return false;
    canvas.setDevicePixelRatio(ratio);
    // The painter sizes the font by the canvas's DPI, which is the label's.
    canvas.setDotsPerMeterX(qRound(label.logicalDpiX() / 0.0254));
    canvas.setDotsPerMeterY(qRound(label.logicalDpiY() / 0.0254));
    canvas.fill(Qt::white);
    // The label clips its text to its room; here nothing is clipped, so that
    // what would be cut off shows.
    {
        QPainter painter(&canvas);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRect(QPoint(pad, pad), inside.size()),
                         paintFlags(label) | Qt::TextDontClip, text);
    }
    const QRect kept =
        QRectF(QPointF(pad, pad) * ratio, QSizeF(inside.size()) * ratio).toAlignedRect();
    for (int y = 0; y < canvas.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        const bool rowInside = y >= kept.top() && y <= kept.bottom();
        for (int x = 0; x < canvas.width(); ++x)
            if (line[x] != 0xffffffff && !(rowInside && x >= kept.left() && x <= kept.right()))
                return false;
    }
    return true;
}

} // namespace

QRect textRoom(const QLabel& label) {
    const int margin = label.margin();
    return label.contentsRect().adjusted(margin, margin, -margin, -margin);
}

bool inkStaysInside(const QLabel& label, const QFont& font, const QString& text) {
    switch (inkByMetrics(label, font, text)) {
    case Ink::Inside:
        return true;
    case Ink::Outside:
        return false;
    case Ink::Unsure:
        break;
    }
    return inkPaintedInside(label, font, text);
}

} // namespace tickwerk
