// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>

namespace tickwerk {

// The windows name the classic Windows faces. Where those are missing, the
// metric-compatible Liberation faces keep every text at its intended width.
void installFontSubstitutes();

QFont msSansSerif(qreal pointSize = 8.25, QFont::Weight weight = QFont::Normal);
QFont arial(qreal pointSize);
QFont timesNewRoman(qreal pointSize);

} // namespace tickwerk
