// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

#include <initializer_list>
#include <vector>

class QWidget;

namespace tickwerk {

class LineShape;

// Paints a widget's lines beneath its children, in the order given: where
// two lines cross or lie on each other, the later one is drawn over the
// earlier. One painter per widget, so that the order is the window's own
// and not the order in which anything was installed.
class LinePainter : public QObject {
    Q_OBJECT

public:
    LinePainter(QWidget* canvas, std::initializer_list<const LineShape*> bottomFirst);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* canvas_;
    std::vector<const LineShape*> lines_;
};

} // namespace tickwerk
