// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

namespace tickwerk {

// Asks the window manager to leave the window out of the taskbar. Call it
// before each show: the request is read when the window is mapped.
void keepOutOfTaskbar(QWidget* window);

} // namespace tickwerk
