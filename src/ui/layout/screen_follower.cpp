// SPDX-License-Identifier: MIT
#include "screen_follower.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QEvent>
#include <QPixmapCache>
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
    // had; the window system's new geometry comes after. It is painted anew,
    // whole, at the new scale. One change can tell it more than once (the
    // screen's DPI, then its geometry): it follows once, from the size it had
    // before, not from the window manager's first answer to its new size.
    if (changePending_)
        return;
    changePending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this, sizeBefore = window_->size()] {
            changePending_ = false;
            remeasureFonts();
            onChange_(sizeBefore);
            repaintWhole();
        },
        Qt::QueuedConnection);
}

void ScreenFollower::remeasureFonts() {
    // The fonts are sized in points, so at another DPI in other pixels. Qt
    // measures a widget's font anew when the widget comes onto another
    // screen, not when its screen's DPI changes: the menu bar, its drop-down
    // (a window of its own) and every other control would keep their text's
    // old size. Each is told as on a change of screen.
    QList<QWidget*> widgets = window_->findChildren<QWidget*>();
    widgets.prepend(window_);
    for (QWidget* widget : widgets) {
        QEvent screenChange(QEvent::ScreenChangeInternal);
        QCoreApplication::sendEvent(widget, &screenChange);
    }
}

void ScreenFollower::repaintWhole() {
    // Where its size in device-independent pixels stays, Qt keeps the picture
    // it painted at the old scale, in the old number of device pixels. A
    // backing store of another size than the window's is made anew, and the
    // window with every control in it painted into it. One pixel, not an
    // invalid size: the X11 store would reserve gigabytes for that.
    if (QBackingStore* store = window_->backingStore())
        store->resize(QSize(1, 1));
    // The style keeps the faces of buttons it has drawn by their size in
    // device-independent pixels, at the scale they were drawn for.
    QPixmapCache::clear();
    window_->update();
}

} // namespace tickwerk
