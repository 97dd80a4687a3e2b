// SPDX-License-Identifier: MIT
#include "dialog_frame.h"

#include <windows.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QWidget>

namespace tickwerk {
namespace {

// Marks a window that is to stay out of the taskbar.
constexpr wchar_t kOutOfTaskbar[] = L"TickwerkOutOfTaskbar";

// Windows gives a taskbar button to every shown window that has no owner,
// unless it is a tool window, whose caption is a small one. An owner that is
// never shown keeps the dialog's own frame and leaves the button out. It
// lives as long as the program: destroying it would take its windows along.
HWND hiddenOwner() {
    static const HWND owner = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                                              nullptr, GetModuleHandleW(nullptr), nullptr);
    return owner;
}

// Qt sets the owner from the window's transient parent each time it shows the
// window, and takes a window with a transient parent for a secondary one that
// does not keep the program running. So the owner is set natively, when the
// window is told it is about to be shown: after Qt's own setting, before the
// taskbar sees the window.
class OwnerOnShow : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "windows_generic_MSG")
            return false;
        const auto* msg = static_cast<const MSG*>(message);
        if (msg->message == WM_SHOWWINDOW && msg->wParam && GetPropW(msg->hwnd, kOutOfTaskbar))
            SetWindowLongPtrW(msg->hwnd, GWLP_HWNDPARENT,
                              reinterpret_cast<LONG_PTR>(hiddenOwner()));
        else if (msg->message == WM_NCDESTROY)
            RemovePropW(msg->hwnd, kOutOfTaskbar);
        return false;
    }
};

} // namespace

// Windows' own dialog frame; no window is made its owner but a hidden one.
Qt::WindowType fixedDialogType() {
    return Qt::Dialog;
}

// The frame itself is fixed by the window flags; the taskbar takes an owner.
void askForFixedDialogFrame(QWidget* window) {
    static OwnerOnShow* filter = [] {
        auto* installed = new OwnerOnShow;
        QCoreApplication::instance()->installNativeEventFilter(installed);
        return installed;
    }();
    (void)filter;
    SetPropW(reinterpret_cast<HWND>(window->winId()), kOutOfTaskbar, reinterpret_cast<HANDLE>(1));
}

// Windows tells Qt of a minimise at once.
void askForNormalState(QWidget*) {}

} // namespace tickwerk
