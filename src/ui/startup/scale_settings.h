// SPDX-License-Identifier: MIT
#pragma once

#include <QSize>

namespace tickwerk {

// Before the application object exists, which reads them: drops each
// setting that scales the windows by a factor that leaves no usable window,
// with one line that says so. QT_SCALE_FACTOR, a factor of
// QT_SCREEN_SCALE_FACTORS outside 0.25 to 8 (zero, negative, not a number,
// infinite, far beyond any screen), a QT_FONT_DPI or the desktop's Xft.dpi
// outside 24 to 768, then, where the screen's size is known (an X server
// told it), the setting most to blame for a main window of `clientTwips`
// larger than the screen or with text too small to read. Where the size is
// not known before the toolkit starts (Wayland), the settings in range stand.
void keepUsableScaleSettings(QSize screenPixels, int xftDpi, QSize clientTwips);

} // namespace tickwerk
