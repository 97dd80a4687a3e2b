// SPDX-License-Identifier: MIT
#pragma once

namespace tickwerk {

// Drops a QT_SCALE_FACTOR that would leave no usable window (zero, negative,
// not a number, infinite, or far beyond any screen), with one line that says
// so. Call it before the application object is made, which reads it.
void ignoreUnusableScaleFactor();

} // namespace tickwerk
