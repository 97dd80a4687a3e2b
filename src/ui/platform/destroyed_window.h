// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

namespace tickwerk {

// Closes the window as its close button would when another program destroys
// it on the window system (`xdotool windowclose`, a window manager's cleanup
// after a crash): the program then goes on, or ends, as after that close.
// Qt itself never notices and would run on without the window.
void closeWhenDestroyedOutside(QWidget* window);

} // namespace tickwerk
