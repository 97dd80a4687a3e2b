// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QObject>
#include <QPoint>
#include <QRect>

class QPainter;
class QWidget;

namespace tickwerk {

// A straight line between two points of its parent, like a drawing-tool
// line. It is decoration, not a control: a LinePainter paints it on the
// parent beneath its children, so it takes no input, no focus and no place
// in what a screen reader is told, and repainting the labels beside it
// never repaints it.
class LineShape : public QObject {
    Q_OBJECT

public:
    // from and to are in the parent's pixels; a null colour means the
    // palette's text colour.
    LineShape(QPoint from, QPoint to, int width, QColor colour, QWidget* parent);

    // Moves the line, for a new scale of the layout.
    void setEnds(QPoint from, QPoint to, int width);

    QPoint from() const { return from_; }
    QPoint to() const { return to_; }
    int lineWidth() const { return width_; }
    QColor colour() const;

    // What the line covers; a square cap reaches half the width past each end.
    QRect strip() const;
    void paint(QPainter& painter) const;

private:
    QWidget* canvas() const;

    QPoint from_;
    QPoint to_;
    int width_;
    QColor colour_;
};

} // namespace tickwerk
