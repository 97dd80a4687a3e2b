// SPDX-License-Identifier: MIT
#pragma once

namespace tickwerk {

// Qt paints every widget at a device pixel ratio of at least 1: where
// QT_SCALE_FACTOR or a factor of QT_SCREEN_SCALE_FACTORS makes a screen's
// ratio smaller, each window shows only the top-left part of itself, drawn
// at full size. Such a scale is served by the font DPI instead: the part
// below 1 goes into QT_FONT_DPI, which the windows are laid out and their
// fonts sized by, and every screen keeps a ratio of 1 or more, with the
// same size in device pixels as it was set to. Call it before the
// application object is made, which reads them; where the whole scale
// would be too small to read, it leaves the settings for that check.
void serveScaleBelowOne();

} // namespace tickwerk
