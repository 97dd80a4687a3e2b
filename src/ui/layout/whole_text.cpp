// SPDX-License-Identifier: MIT
#include "whole_text.h"

#include "text_ink.h"

#include <QFontMetricsF>
#include <QHash>
#include <QLabel>

#include <utility>

namespace tickwerk {
namespace {

// Small enough a step to lose no more size than needed.
constexpr qreal kPointStep = 0.25;
constexpr qreal kSmallestPoints = 4;

bool allStayInside(const QLabel& label, const QFont& font, const QStringList& texts) {
    for (const QString& text : texts)
        if (!inkStaysInside(label, font, text))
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
                            .arg(textRoom(label).width())
                            .arg(textRoom(label).height())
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

void WholeLine::fitTo(const QString& line) {
    // Ten times a second, mostly of the shape before: tell that without
    // building the shape.
    if (foreseen_.empty() && line.size() == lastShape_.size()) {
        const auto* text = reinterpret_cast<const char16_t*>(line.constData());
        const auto* shape = reinterpret_cast<const char16_t*>(lastShape_.constData());
        qsizetype i = 0;
        while (i < line.size() && shape[i] == (text[i] >= u'0' && text[i] <= u'9' ? u'0' : text[i]))
            ++i;
        if (i == line.size())
            return;
    }
    // A font set anew since the lines were foreseen stands for them.
    const bool weighForeseen = label_->font() == foreseenIn_;
    QStringList fresh = learnForeseen();
    if (!weighForeseen)
        fresh.clear();
    QString shape = shapeOf(line);
    lastShape_ = shape;
    if (!shapes_.contains(shape)) {
        shapes_.insert(shape);
        fresh.append(std::move(shape));
    }
    for (const QString& each : std::as_const(fresh))
        if (!inkStaysInside(*label_, label_->font(), widest(each, *label_, label_->font()))) {
            refit();
            return;
        }
}

void WholeLine::foresee(std::function<QStringList()> lines) {
    if (foreseen_.empty())
        foreseenIn_ = label_->font();
    foreseen_.push_back(std::move(lines));
}

// The shapes of the lines foreseen so far that were not known yet, now known.
QStringList WholeLine::learnForeseen() {
    QStringList fresh;
    for (const auto& lines : std::exchange(foreseen_, {}))
        for (const QString& line : lines()) {
            QString shape = shapeOf(line);
            if (!shapes_.contains(shape)) {
                shapes_.insert(shape);
                fresh.append(std::move(shape));
            }
        }
    return fresh;
}

void WholeLine::refit() {
    learnForeseen();
    // The widest digit may differ from size to size.
    label_->setFont(fittingFont(*label_, intended_, [&](const QFont& font) {
        QStringList lines;
        for (const QString& shape : std::as_const(shapes_))
            lines.append(widest(shape, *label_, font));
        return lines;
    }));
}

} // namespace tickwerk
