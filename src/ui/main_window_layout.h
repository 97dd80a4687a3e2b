// SPDX-License-Identifier: MIT
#pragma once

#include <QSize>

#include <array>

// Where the main window's controls sit, in twips, as the window is drawn at
// 96 DPI; a line is given by its ends.
namespace tickwerk::main_window_layout {

inline constexpr QSize kClientArea{4515, 1530};
inline constexpr int kLabelLeft = 240;
inline constexpr QSize kLabelSize{4095, 255};
inline constexpr std::array kLabelTops{240, 720, 1200};
inline constexpr int kLabelBorderWidth = 15;
inline constexpr std::array kFrameRows{120, 600, 1080};
inline constexpr std::array kFrameColumns{4440, 120};
inline constexpr int kFrameLeft = 120;
inline constexpr int kFrameRight = 4440;
inline constexpr int kFrameTop = 120;
inline constexpr int kFrameBottom = 1560;
inline constexpr int kFrameLineWidth = 30;

} // namespace tickwerk::main_window_layout
