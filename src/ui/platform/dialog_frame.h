// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

namespace tickwerk {

// Asks the window system for a fixed dialog frame: a window that can be
// moved and closed, but not resized, maximised or made full screen, and
// that has no taskbar entry. Call it before each show: the requests are
// read when the window is mapped.
void askForFixedDialogFrame(QWidget* window);

} // namespace tickwerk
