// SPDX-License-Identifier: MIT
#include "display_connection.h"

namespace tickwerk {

// Windows and Wayland tell of a display gone in their own way.
void rememberDisplayConnection() {}

bool displayConnectionBroken() {
    return false;
}

} // namespace tickwerk
