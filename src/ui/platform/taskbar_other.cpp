// SPDX-License-Identifier: MIT
#include "taskbar.h"

namespace tickwerk {

// Window systems without an X11 taskbar request: the window's dialog type
// is all the window manager is told.
void keepOutOfTaskbar(QWidget*) {}

} // namespace tickwerk
