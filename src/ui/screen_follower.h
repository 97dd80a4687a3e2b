// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

#include <functional>

class QScreen;
class QWidget;

namespace tickwerk {

// Tells a window when it comes onto another screen (one of another scale,
// say, on a desktop with monitors of mixed scale) or its screen's logical DPI
// changes, so that it can lay itself out again.
class ScreenFollower : public QObject {
    Q_OBJECT

public:
    ScreenFollower(QWidget* window, std::function<void()> onChange);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(QScreen* screen);

    QWidget* window_;
    std::function<void()> onChange_;
    bool following_ = false;
    QMetaObject::Connection dpiChange_;
};

} // namespace tickwerk
