// SPDX-License-Identifier: MIT
#pragma once

#include <QSize>

namespace tickwerk {

// Drops each setting that scales the windows by a factor that would leave
// no usable window on any screen, with one line that says so:
// QT_SCALE_FACTOR or a factor of QT_SCREEN_SCALE_FACTORS outside 0.25 to 8
// (zero, negative, not a number, infinite, or far beyond any screen), a
// QT_FONT_DPI outside 24 to 768. Call it before the application object is
// made, which reads them.
void ignoreUnusableScaleFactor();

// Once the application object exists, before any window: judges the scale
// the main window, of `clientTwips`, would really get on the primary screen,
// all factors together, the desktop's Xft.dpi among them. Where the window
// would not fit the screen, or its text would be too small to read, sets
// aside the setting most to blame, says so in one line, and starts the
// program over without it (`argv` as the program was started); where no
// setting is to blame, returns.
void startOverUnlessWindowFits(QSize clientTwips, char* argv[]);

} // namespace tickwerk
