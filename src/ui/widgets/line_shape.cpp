// SPDX-License-Identifier: MIT
#include "line_shape.h"

#include <QPainter>
#include <QPen>
#include <QWidget>

namespace tickwerk {

LineShape::LineShape(QPoint from, QPoint to, int width, QColor colour, QWidget* parent)
    : QObject(parent)
    , from_(from)
    , to_(to)
    , width_(width)
    , colour_(colour) {
    parent->update(strip());
}

void LineShape::setEnds(QPoint from, QPoint to, int width) {
    const QRect before = strip();
    from_ = from;
    to_ = to;
    width_ = width;
    canvas()->update(before | strip());
}

QWidget* LineShape::canvas() const {
    return static_cast<QWidget*>(parent());
}

QColor LineShape::colour() const {
    return colour_.isValid() ? colour_ : canvas()->palette().color(QPalette::WindowText);
}

QRect LineShape::strip() const {
    const int reach = (width_ + 1) / 2;
    return QRect(from_, to_).normalized().adjusted(-reach, -reach, reach, reach);
}

void LineShape::paint(QPainter& painter) const {
    painter.setPen(QPen(colour(), width_, Qt::SolidLine, Qt::SquareCap));
    painter.drawLine(from_, to_);
}

} // namespace tickwerk
