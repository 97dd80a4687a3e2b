// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QRect>
#include <QtMath>

class QScreen;
class QWidget;

// The windows are laid out in twips, 1440 to the logical inch. How many
// device-independent pixels make a logical inch is the screen's logical DPI:
// 96 where Qt scales the whole window by the screen's device pixel ratio
// (15 twips to the pixel), more where the fonts are scaled by a higher DPI
// instead. Either way the layout keeps its proportions to the text.
namespace tickwerk {

class TwipsScale {
public:
    constexpr TwipsScale(qreal dpiX = 96, qreal dpiY = 96)
        : dpiX_(dpiX)
        , dpiY_(dpiY) {}

    // The scale of the screen the widget is on, or will be shown on.
    static TwipsScale of(const QWidget* widget);
    static TwipsScale of(const QScreen* screen);

    int x(int twips) const { return qRound(twips * dpiX_ / kTwipsPerInch); }
    int y(int twips) const { return qRound(twips * dpiY_ / kTwipsPerInch); }
    QPoint point(int x, int y) const { return {this->x(x), this->y(y)}; }
    QSize size(int width, int height) const { return {x(width), y(height)}; }
    // Both corners are rounded, so that neighbours still meet.
    QRect rect(int left, int top, int width, int height) const {
        return {point(left, top), point(left + width, top + height) - QPoint(1, 1)};
    }

    friend bool operator==(const TwipsScale&, const TwipsScale&) = default;

private:
    static constexpr qreal kTwipsPerInch = 1440;
    qreal dpiX_;
    qreal dpiY_;
};

} // namespace tickwerk
