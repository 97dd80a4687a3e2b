// SPDX-License-Identifier: MIT
#include "light_palette.h"

#include <QStyle>

namespace tickwerk {

QPalette lightPalette(const QStyle* style) {
    return style->standardPalette();
}

} // namespace tickwerk
