// SPDX-License-Identifier: MIT
#pragma once

class QString;

namespace tickwerk {

// Whether the classic face is one of the system's own, installed with it:
// such a face is used as it is and gets no substitutes.
bool isSystemFace(const QString& family);

} // namespace tickwerk
