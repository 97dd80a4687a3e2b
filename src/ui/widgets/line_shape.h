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

    // How a line's width lies across it. Centred, as a pen draws it; or
    // raised, for a horizontal line of an etched edge: from the bottom of
    // its pixel row upward, in whole device pixels, so that lines at one
    // height end on the same row at every scale and a wider one drawn
    // first shows above a narrower one.
    enum class Thickness { Centred, Raised };
    void setThickness(Thickness thickness);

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
    Thickness thickness_ = Thickness::Centred;
};

} // namespace tickwerk
