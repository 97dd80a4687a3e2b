// SPDX-License-Identifier: MIT
#include "scale_factor.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstdio>

namespace tickwerk {
namespace {

// From a quarter to eight times the normal size. Below, the text is under
// three pixels high; above, even the small main window is wider than most
// screens and its back buffer weighs megabytes. Qt itself takes anything,
// and draws nothing at 0, nan or inf, a 1 x 1 window at -1, a 118 MB one at
// 1000.
constexpr double kSmallestScaleFactor = 0.25;
constexpr double kLargestScaleFactor = 8;

} // namespace

void ignoreUnusableScaleFactor() {
    const QByteArray setting = qgetenv("QT_SCALE_FACTOR");
    bool isNumber = false;
    // Read as the toolkit reads it; what it does not read as a number, it
    // leaves alone itself.
    const double factor = setting.toDouble(&isNumber);
    if (!isNumber || (factor >= kSmallestScaleFactor && factor <= kLargestScaleFactor))
        return;
    qunsetenv("QT_SCALE_FACTOR");
    std::fprintf(stderr,
                 "tickwerk: QT_SCALE_FACTOR=%s wird nicht beachtet (möglich sind 0,25 bis 8).\n",
                 setting.constData());
    std::fflush(stderr);
}

} // namespace tickwerk
