// SPDX-License-Identifier: MIT
#pragma once

#include <QPalette>

class QStyle;

namespace tickwerk {

// A light palette for the style: black text and a white-and-grey separator
// stay readable on it, also under a dark desktop theme.
QPalette lightPalette(const QStyle* style);

} // namespace tickwerk
