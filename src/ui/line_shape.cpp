// SPDX-License-Identifier: MIT
#include "line_shape.h"

#include <QPainter>
#include <QPen>

namespace tickwerk {

LineShape::LineShape(QPoint from, QPoint to, int width, QColor colour, QWidget* parent)
    : QWidget(parent)
    , from_(from)
    , to_(to)
    , width_(width)
    , colour_(colour) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // A square cap reaches half the width past each end, so lines that meet
    // at a corner close it; the widget's strip covers that too.
    const int reach = (width + 1) / 2;
    setGeometry(QRect(from, to).normalized().adjusted(-reach, -reach, reach, reach));
}

QColor LineShape::colour() const {
    return colour_.isValid() ? colour_ : palette().color(QPalette::WindowText);
}

void LineShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QPen(colour(), width_, Qt::SolidLine, Qt::SquareCap));
    painter.translate(-pos());
    painter.drawLine(from_, to_);
}

} // namespace tickwerk
