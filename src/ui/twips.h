// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QRect>

// The windows are laid out in twips, 1440 to the logical inch. Qt's
// device-independent pixels are 96 to the logical inch, so 15 twips make one
// pixel and the layout scales with the screen's scale factor.
namespace tickwerk {

constexpr int kTwipsPerPixel = 15;

constexpr int twips(int value) {
    return value / kTwipsPerPixel;
}

constexpr QPoint twipsPoint(int x, int y) {
    return {twips(x), twips(y)};
}

constexpr QRect twipsRect(int left, int top, int width, int height) {
    return {twips(left), twips(top), twips(width), twips(height)};
}

} // namespace tickwerk
