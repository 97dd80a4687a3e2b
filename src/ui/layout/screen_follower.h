// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QSize>

#include <functional>

class QScreen;
class QWidget;

namespace tickwerk {

// Tells a window when it has come onto another screen (one of another
// scale, say, on a desktop with monitors of mixed scale) or its screen's
// logical DPI has changed, so that it can lay itself out again. It is told
// once the move is done, with its size from before: the window system may
// have kept its size in device pixels, which is another size on the new
// screen.
class ScreenFollower : public QObject {
    Q_OBJECT

public:
    using Change = std::function<void(QSize sizeBefore)>;
    ScreenFollower(QWidget* window, Change onChange);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(QScreen* screen);
    void changed();
    void remeasureFonts();
    void repaintWhole();

    QWidget* window_;
    Change onChange_;
    bool following_ = false;
    bool changePending_ = false;
    QMetaObject::Connection dpiChange_;
};

} // namespace tickwerk
