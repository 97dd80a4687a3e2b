// SPDX-License-Identifier: MIT
#include "twips.h"

#include <QScreen>
#include <QWidget>

namespace tickwerk {

// The DPI that the widget's fonts are sized by, so that text and layout grow
// together.
TwipsScale TwipsScale::of(const QWidget* widget) {
    return {qreal(widget->logicalDpiX()), qreal(widget->logicalDpiY())};
}

TwipsScale TwipsScale::of(const QScreen* screen) {
    if (!screen)
        return {};
    return {qreal(qRound(screen->logicalDotsPerInchX())),
            qreal(qRound(screen->logicalDotsPerInchY()))};
}

} // namespace tickwerk
