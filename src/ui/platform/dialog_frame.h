// SPDX-License-Identifier: MIT
#pragma once

#include <Qt>

class QWidget;

namespace tickwerk {

// The window type that gives a fixed dialog its frame without an owner.
// Qt makes an X11 dialog without a parent transient for its hidden group
// leader, so that window managers keep it above every window of the
// program and minimise it with them: there it is a plain window, its frame
// set by the requests below.
Qt::WindowType fixedDialogType();

// Asks the window system for a fixed dialog frame: a window that can be
// moved and closed, but not resized, maximised or made full screen, and
// that has no taskbar entry. Call it before each show: the requests are
// read when the window is mapped.
void askForFixedDialogFrame(QWidget* window);

// Asks the window manager to bring the shown window back from minimised.
// Qt learns of a minimise only when the window manager has done it and told
// it so, later: a request that comes in between would find the window
// normal and ask for nothing.
void askForNormalState(QWidget* window);

} // namespace tickwerk
