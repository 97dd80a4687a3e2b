// SPDX-License-Identifier: MIT
#include "destroyed_window.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QMetaObject>
#include <QWidget>

namespace tickwerk {
namespace {

// Watches the X server's events for the end of one window, as long as the
// window lives. Its own window's structure events are the ones Qt asks for.
class DestroyedWindowWatch final : public QObject, public QAbstractNativeEventFilter {
public:
    explicit DestroyedWindowWatch(QWidget* window)
        : QObject(window)
        , window_(window) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) != XCB_DESTROY_NOTIFY)
            return false;
        const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
        const WId own = window_->internalWinId();
        if (own != 0 && destroyed->window == own)
            // After Qt has handled the event, as a close of the frame's.
            QMetaObject::invokeMethod(window_, &QWidget::close, Qt::QueuedConnection);
        return false;
    }

private:
    QWidget* window_;
};

} // namespace

void closeWhenDestroyedOutside(QWidget* window) {
    new DestroyedWindowWatch(window);
}

} // namespace tickwerk
