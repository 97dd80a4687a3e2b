// SPDX-License-Identifier: MIT
#include "line_painter.h"

#include "line_shape.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

namespace tickwerk {

LinePainter::LinePainter(QWidget* canvas, std::initializer_list<const LineShape*> bottomFirst)
    : QObject(canvas)
    , canvas_(canvas)
    , lines_(bottomFirst) {
    // The canvas's own paint event draws nothing over its background, so
    // the lines are drawn just before it.
    canvas->installEventFilter(this);
    canvas->update();
}

bool LinePainter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != canvas_ || event->type() != QEvent::Paint)
        return false;
    const QRegion& region = static_cast<QPaintEvent*>(event)->region();
    QPainter painter(canvas_);
    for (const LineShape* line : lines_)
        if (region.intersects(line->strip()))
            line->paint(painter);
    return false;
}

} // namespace tickwerk
