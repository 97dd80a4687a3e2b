// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>

namespace tickwerk {

// The windows name the classic Windows faces. Where those are missing, the
// metric-compatible Liberation faces keep every text at its intended width.
void installFontSubstitutes();

// The size of every text the windows do not size otherwise.
constexpr qreal kDefaultPointSize = 8.25;

// These faces, each named as installed: the face itself, else the first of its
// substitutes found, else its own name, left to Qt's matching.
QFont msSansSerif(qreal pointSize = kDefaultPointSize, QFont::Weight weight = QFont::Normal);
QFont arial(qreal pointSize = kDefaultPointSize);
QFont timesNewRoman(qreal pointSize = kDefaultPointSize);

} // namespace tickwerk
