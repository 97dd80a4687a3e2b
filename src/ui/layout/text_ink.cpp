// SPDX-License-Identifier: MIT
#include "text_ink.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace tickwerk {
namespace {

// The largest canvas painted on, 64 MiB. A larger one would only be asked
// for at a device pixel ratio no window could be drawn at.
constexpr qreal kMostCanvasPixels = 16 * 1024 * 1024;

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

} // namespace

QRect textRoom(const QLabel& label) {
    const int margin = label.margin();
    return label.contentsRect().adjusted(margin, margin, -margin, -margin);
}

// Paints the text as the label paints it, but with nothing cut off, and
// looks for ink outside the room. The glyphs' boxes cannot stand in for the
// pixels: hinting and antialiasing put a glyph's ink up to a few device
// pixels inside its box, or up to three beyond it, so no slack on them
// keeps a text whole without making it smaller than it has to be.
bool inkStaysInside(const QLabel& label, const QFont& font, const QString& text) {
    const QRect inside = textRoom(label);
    const QFontMetricsF metrics(font, &label);
    const int pad = canvasPad(metrics);
    const qreal ratio = paintedRatio(label);
    const qreal width = (inside.width() + 2 * pad) * ratio;
    const qreal height = (inside.height() + 2 * pad) * ratio;
    // Too large to paint: taken as not fitting, so that the text stays
    // whole in a smaller size, where it can be painted.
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

} // namespace tickwerk
