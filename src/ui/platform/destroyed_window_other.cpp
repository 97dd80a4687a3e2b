// SPDX-License-Identifier: MIT
#include "destroyed_window.h"

namespace tickwerk {

// Window systems where no other program takes a window away from its owner.
void closeWhenDestroyedOutside(QWidget*) {}

} // namespace tickwerk
