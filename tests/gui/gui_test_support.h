// SPDX-License-Identifier: MIT
// Shared helpers for the window tests: scripted readings and finding windows.
#pragma once

#include "main_window.h"

#include <QApplication>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace tickwerk::testing {

// Hands out the given readings one call at a time, over and over, and counts
// the calls.
struct ScriptedCounter {
    std::vector<std::uint64_t> readings;
    std::size_t calls = 0;

    TickCounter counter() {
        return [this] {
            return readings.at(calls++ % readings.size());
        };
    }
};

// 14:05:09 in Berlin in winter.
inline std::chrono::system_clock::time_point afternoon() {
    using namespace std::chrono;
    return sys_days{2026y / December / 18} + 13h + 5min + 9s;
}

// A line as the core builds it, as the labels show it.
inline QString text(const std::string& utf8) {
    return QString::fromUtf8(utf8);
}

template <typename Widget = QLabel> Widget* child(QWidget* window, const char* name) {
    auto* found = window->findChild<Widget*>(QString::fromLatin1(name));
    Q_ASSERT_X(found, "child", name);
    return found;
}

// The open top-level windows with this object name.
inline QList<QWidget*> openWindows(const char* name) {
    QList<QWidget*> found;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String(name) && window->isVisible())
            found.append(window);
    return found;
}

// Deletes what closed windows left to be deleted later, and drops the
// request to quit that closing the last window posts, so that the next test
// can run an event loop of its own.
inline void settleClosedWindows() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::removePostedEvents(qApp, QEvent::Quit);
}

} // namespace tickwerk::testing
