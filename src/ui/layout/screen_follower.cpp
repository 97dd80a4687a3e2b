// SPDX-License-Identifier: MIT
#include "screen_follower.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace tickwerk {

ScreenFollower::ScreenFollower(QWidget* window, Change onChange)
    : QObject(window)
    , window_(window)
    , onChange_(std::move(onChange)) {
    window->installEventFilter(this);
}

bool ScreenFollower::eventFilter(QObject* watched, QEvent* event) {
    // The native window, and with it its screen, exists once it is shown.
    if (watched == window_ && event->type() == QEvent::Show && !following_) {
        if (QWindow* handle = window_->windowHandle()) {
            following_ = true;
            connect(handle, &QWindow::screenChanged, this, [this](QScreen* screen) {
                follow(screen);
                changed();
            });
            follow(handle->screen());
            // It may have been laid out for another screen before it had one.
            changed();
        }
    }
    return false;
}

void ScreenFollower::follow(QScreen* screen) {
    disconnect(dpiChange_);
    if (screen)
        dpiChange_ =
            connect(screen, &QScreen::logicalDotsPerInchChanged, this, [this] { changed(); });
}

void ScreenFollower::changed() {
    // Told in the middle of the move, the window's size is still the one it
    // had; the window system's new geometry comes after.
    QMetaObject::invokeMethod(
        this, [this, sizeBefore = window_->size()] { onChange_(sizeBefore); },
        Qt::QueuedConnection);
}

} // namespace tickwerk
