// SPDX-License-Identifier: MIT
// What a label paints, for the tests that every text shows whole: where its
// ink lies, and where the same text's ink lies when nothing can cut it.
#pragma once

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QString>

#include <cmath>

namespace tickwerk::testing {

// The smallest rectangle around every pixel of `image` within `area` that is
// not `background`; null when there is none.
inline QRect inkBounds(const QImage& image, QRect area, QColor background) {
    QRect ink;
    const QRgb paper = background.rgb() | 0xff000000;
    area &= image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((image.pixel(x, y) | 0xff000000) != paper)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// What the label shows, in device pixels.
struct PaintedLabel {
    QImage image;
    QRect contents; // the room inside the frame
    QRect ink;      // null if nothing is painted
};

inline PaintedLabel painted(QLabel* label) {
    PaintedLabel result;
    result.image = label->grab().toImage();
    const qreal ratio = result.image.devicePixelRatio();
    // Only whole device pixels inside the frame: at a fractional ratio the
    // frame covers part of the next pixel.
    const QRect contents = label->contentsRect();
    const QPoint topLeft(int(std::ceil(contents.left() * ratio)),
                         int(std::ceil(contents.top() * ratio)));
    const QPoint end(int(std::floor((contents.right() + 1) * ratio)),
                     int(std::floor((contents.bottom() + 1) * ratio)));
    result.contents = QRect(topLeft, end - QPoint(1, 1));
    result.ink =
        inkBounds(result.image, result.contents, label->palette().color(label->backgroundRole()));
    return result;
}

// The ink of `text` painted in the label's font, on its screen, where
// nothing cuts it off: on one line per line of the text, or wrapped at the
// label's width with as many lines as it takes.
inline QSize freeInkSize(QLabel* label, const QString& text, bool wrapAtLabelWidth) {
    const qreal ratio = label->devicePixelRatioF();
    const QRect contents = label->contentsRect();
    const int pad = 4 * contents.height() + 100;
    const QSize canvasSize(contents.width() + 2 * pad, contents.height() + 2 * pad);
    QImage canvas(canvasSize * ratio, QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(ratio);
    canvas.setDotsPerMeterX(qRound(label->logicalDpiX() / 0.0254));
    canvas.setDotsPerMeterY(qRound(label->logicalDpiY() / 0.0254));
    const QColor paper = label->palette().color(label->backgroundRole());
    canvas.fill(paper);
    {
        QPainter painter(&canvas);
        painter.setFont(label->font());
        painter.setPen(label->palette().color(label->foregroundRole()));
        const QRect box = wrapAtLabelWidth
                              ? QRect(pad, pad, contents.width(), canvasSize.height() - pad)
                              : QRect(0, pad, canvasSize.width(), canvasSize.height() - pad);
        painter.drawText(
            box, Qt::AlignHCenter | Qt::AlignTop | (wrapAtLabelWidth ? Qt::TextWordWrap : 0), text);
    }
    return inkBounds(canvas, canvas.rect(), paper).size();
}

// Why the label does not show `text` whole, or empty if it does: the ink
// inside its room must be all the ink the text has.
inline QString cutText(QLabel* label, const QString& text, bool wrapAtLabelWidth) {
    const PaintedLabel shown = painted(label);
    const QSize free = freeInkSize(label, text, wrapAtLabelWidth);
    const auto describe = [](QSize size) {
        return QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
    };
    if (shown.ink.isNull())
        return QStringLiteral("nothing painted");
    // Antialiasing may spread a glyph by a pixel either way where it lands
    // on another fraction of a pixel.
    if (std::abs(shown.ink.width() - free.width()) > 1 ||
        std::abs(shown.ink.height() - free.height()) > 1)
        return QStringLiteral("ink %1 px where the whole text has %2 px")
            .arg(describe(shown.ink.size()), describe(free));
    return {};
}

} // namespace tickwerk::testing
