// SPDX-License-Identifier: MIT
#include "line_shape.h"

#include <QPainter>
#include <QPen>
#include <QWidget>

namespace tickwerk {

// Keeps a line's ends, width and colour, and draws it with a painter handed in by the caller. Each
// change repaints the parent over strip(), which must cover all that paint() touches in either
// thickness. The parent must be a widget and not null, as it is used unchecked.
LineShape::LineShape(QPoint from, QPoint to, int width, QColor colour, QWidget* parent)
    : QObject(parent)
    , from_(from)
    , to_(to)
    , width_(width)
    , colour_(colour) {
    parent->update(strip());
}

void LineShape::setEnds(QPoint from, QPoint to, int width) {
    // Taken before the fields change, so that the update also clears the line's old place.
    const QRect before = strip();
    from_ = from;
    to_ = to;
    width_ = width;
    canvas()->update(before | strip());
}

void LineShape::setThickness(Thickness thickness) {
    const QRect before = strip();
    thickness_ = thickness;
    canvas()->update(before | strip());
}

QWidget* LineShape::canvas() const {
    return static_cast<QWidget*>(parent());
}

QColor LineShape::colour() const {
    return colour_.isValid() ? colour_ : canvas()->palette().color(QPalette::WindowText);
}

QRect LineShape::strip() const {
    if (thickness_ == Thickness::Raised)
        return QRect(from_, to_).normalized().adjusted(-1, -width_ - 1, 1, 1);
    // Half the width, rounded up: a width of 3 reaches 2 pixels.
    const int reach = (width_ + 1) / 2;
    return QRect(from_, to_).normalized().adjusted(-reach, -reach, reach, reach);
}

void LineShape::paint(QPainter& painter) const {
    if (thickness_ == Thickness::Raised) {
        // Rounded in device pixels: on a scaled screen a pen's width would
        // fall on half pixels, its rows rounded each its own way.
        const QTransform toDevice = painter.deviceTransform();
        const QPointF left = toDevice.map(QPointF(qMin(from_.x(), to_.x()), from_.y() + 1));
        const QPointF right = toDevice.map(QPointF(qMax(from_.x(), to_.x()) + 1, from_.y() + 1));
        // At scale 1.5 with y 10, the bottom edge 16.5 rounds to 17; width 1 fills two rows, width
        // 2 three, both ending there.
        const int rows = qMax(1, qRound(width_ * toDevice.m22()));
        const QRectF strip(QPointF(qRound(left.x()), qRound(left.y()) - rows),
                           QPointF(qRound(right.x()), qRound(left.y())));
        painter.fillRect(toDevice.inverted().mapRect(strip), colour());
        return;
    }
    painter.setPen(QPen(colour(), width_, Qt::SolidLine, Qt::SquareCap));
    painter.drawLine(from_, to_);
}

} // namespace tickwerk
