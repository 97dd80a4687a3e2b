// SPDX-License-Identifier: MIT
#include "whole_text.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QStyle>

#include <cmath>

namespace tickwerk {
namespace {

// Small enough a step to lose no more size than needed.
constexpr qreal kPointStep = 0.25;
constexpr qreal kSmallestPoints = 4;

// Where the label paints its text, as QLabel lays it out.
QRect room(const QLabel& label) {
    const int margin = label.margin();
    return label.contentsRect().adjusted(margin, margin, -margin, -margin);
}

// Whether the text, painted as the label paints it but with nothing cut off,
// puts all of its ink inside the label's room.
bool staysInside(const QLabel& label, const QFont& font, const QString& text) {
    const QRect inside = room(label);
    const QFontMetricsF metrics(font, &label);
    // Room around it for ink that spills over: a line above and below, and
    // an even number of pixels, whole at any device pixel ratio.
    const int pad = 2 * int(std::ceil(metrics.height() / 2 + 1));
    const qreal ratio = label.devicePixelRatioF();
    QImage canvas((inside.size() + QSize(2 * pad, 2 * pad)) * ratio,
                  QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(ratio);
    // The painter sizes the font by the canvas's DPI, which is the label's.
    canvas.setDotsPerMeterX(qRound(label.logicalDpiX() / 0.0254));
    canvas.setDotsPerMeterY(qRound(label.logicalDpiY() / 0.0254));
    canvas.fill(Qt::white);
    // The label clips its text to its room; here nothing is clipped, so that
    // what would be cut off shows.
    const int flags = QStyle::visualAlignment(label.layoutDirection(), label.alignment()) |
                      (label.wordWrap() ? Qt::TextWordWrap : 0) | Qt::TextDontClip;
    {
        QPainter painter(&canvas);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRect(QPoint(pad, pad), inside.size()), flags, text);
    }
    const QRect kept = QRectF(QRectF(pad, pad, inside.width(), inside.height()).topLeft() * ratio,
                              QSizeF(inside.size()) * ratio)
                           .toAlignedRect();
    for (int y = 0; y < canvas.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        const bool rowInside = y >= kept.top() && y <= kept.bottom();
        for (int x = 0; x < canvas.width(); ++x)
            if (line[x] != 0xffffffff && !(rowInside && x >= kept.left() && x <= kept.right()))
                return false;
    }
    return true;
}

bool allStayInside(const QLabel& label, const QFont& font, const QStringList& texts) {
    for (const QString& text : texts)
        if (!staysInside(label, font, text))
            return false;
    return true;
}

// The line with every digit made '0': lines of one shape differ only in
// their figures.
QString shapeOf(const QString& line) {
    QString shape = line;
    for (QChar& c : shape)
        if (c >= u'0' && c <= u'9')
            c = u'0';
    return shape;
}

// The shape with the digit that is widest in the font, as wide as any line
// of that shape gets.
QString widest(const QString& shape, const QLabel& label, const QFont& font) {
    const QFontMetricsF metrics(font, &label);
    QChar digit = u'0';
    for (char16_t d = u'1'; d <= u'9'; ++d)
        if (metrics.horizontalAdvance(QChar(d)) > metrics.horizontalAdvance(digit))
            digit = QChar(d);
    QString line = shape;
    line.replace(u'0', digit);
    return line;
}

// The intended font, or the largest smaller size of it in which every text
// it is asked about stays inside.
template <typename TextsIn>
QFont fittingFont(const QLabel& label, const QFont& intended, TextsIn textsIn) {
    if (intended.pointSizeF() <= 0 || allStayInside(label, intended, textsIn(intended)))
        return intended;
    QFont font = intended;
    for (qreal points = intended.pointSizeF() - kPointStep; points >= kSmallestPoints;
         points -= kPointStep) {
        font.setPointSizeF(points);
        if (allStayInside(label, font, textsIn(font)))
            return font;
    }
    return font; // nothing fits; the smallest size cuts least
}

} // namespace

QFont wholeTextFont(const QLabel& label, const QFont& intended, const QStringList& texts) {
    // Each About window asks again for the same fixed texts.
    static QHash<QString, QFont> chosen;
    const QString key = QStringLiteral("%1|%2x%3|%4|%5|%6|%7|%8")
                            .arg(intended.key())
                            .arg(room(label).width())
                            .arg(room(label).height())
                            .arg(label.logicalDpiX())
                            .arg(label.logicalDpiY())
                            .arg(label.devicePixelRatioF())
                            .arg(int(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0))
                            .arg(texts.join(QChar(0)));
    if (const auto found = chosen.constFind(key); found != chosen.cend())
        return *found;
    if (chosen.size() > 64)
        chosen.clear();
    return *chosen.insert(key, fittingFont(label, intended, [&](const QFont&) { return texts; }));
}

WholeLine::WholeLine(QLabel* label, QFont intended)
    : label_(label)
    , intended_(std::move(intended)) {}

void WholeLine::expect(const QString& line) {
    // Ten times a second, mostly of the shape before: tell that without
    // building the shape.
    if (line.size() == lastShape_.size()) {
        const auto* text = reinterpret_cast<const char16_t*>(line.constData());
        const auto* shape = reinterpret_cast<const char16_t*>(lastShape_.constData());
        qsizetype i = 0;
        while (i < line.size() && shape[i] == (text[i] >= u'0' && text[i] <= u'9' ? u'0' : text[i]))
            ++i;
        if (i == line.size())
            return;
    }
    QString shape = shapeOf(line);
    lastShape_ = shape;
    if (shapes_.contains(shape))
        return;
    const bool fits = staysInside(*label_, label_->font(), widest(shape, *label_, label_->font()));
    shapes_.insert(std::move(shape));
    if (!fits)
        refit();
}

void WholeLine::refit() {
    // The widest digit may differ from size to size.
    label_->setFont(fittingFont(*label_, intended_, [&](const QFont& font) {
        QStringList lines;
        for (const QString& shape : std::as_const(shapes_))
            lines.append(widest(shape, *label_, font));
        return lines;
    }));
}

} // namespace tickwerk
