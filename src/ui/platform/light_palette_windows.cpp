// SPDX-License-Identifier: MIT
#include "light_palette.h"

#include <QStyle>
#include <QStyleFactory>

#include <memory>

namespace tickwerk {

QPalette lightPalette(const QStyle* style) {
    // Windows' own styles hand out the application's palette as their
    // standard one, dark under a dark theme: Fusion's light one stands in.
    if (const std::unique_ptr<QStyle> fusion{QStyleFactory::create(QStringLiteral("Fusion"))})
        return fusion->standardPalette();
    return style->standardPalette();
}

} // namespace tickwerk
