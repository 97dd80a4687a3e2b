// SPDX-License-Identifier: MIT
#include "system_faces.h"

namespace tickwerk {

// Here the classic Windows faces are never the system's: where one is
// installed at all, its substitutes stand by as well.
bool isSystemFace(const QString&) {
    return false;
}

} // namespace tickwerk
