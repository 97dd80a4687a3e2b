// SPDX-License-Identifier: MIT
#include "dialog_frame.h"

namespace tickwerk {

// Window systems without such requests: the window's dialog type and fixed
// size are all the window manager is told.
Qt::WindowType fixedDialogType() {
    return Qt::Dialog;
}

void askForFixedDialogFrame(QWidget*) {}

void askForNormalState(QWidget*) {}

} // namespace tickwerk
