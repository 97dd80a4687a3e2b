// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QPoint>
#include <QWidget>

namespace tickwerk {

// A straight line between two points of its parent, like a drawing-tool line:
// it covers only the strip it is drawn in, so repainting the labels beside it
// never repaints the line.
class LineShape : public QWidget {
    Q_OBJECT

public:
    // from and to are in the parent's pixels; a null colour means the
    // palette's text colour.
    LineShape(QPoint from, QPoint to, int width, QColor colour, QWidget* parent);

    QPoint from() const { return from_; }
    QPoint to() const { return to_; }
    int lineWidth() const { return width_; }
    QColor colour() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint from_;
    QPoint to_;
    int width_;
    QColor colour_;
};

} // namespace tickwerk
