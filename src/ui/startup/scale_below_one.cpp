// SPDX-License-Identifier: MIT
#include "scale_below_one.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace tickwerk {
namespace {

constexpr double kNormalDpi = 96;
// The smallest scale the windows still read at; below, the settings are
// left as they are for the check that sets the one to blame aside.
constexpr double kSmallestScale = 0.25;

// One entry of QT_SCREEN_SCALE_FACTORS: "HDMI-1=1.5" or just "1.5".
struct ScreenFactor {
    QByteArray name; // with its "=", or empty
    double factor;
};

double number(const QByteArray& setting, double otherwise) {
    bool isNumber = false;
    const double value = setting.toDouble(&isNumber);
    return isNumber && value > 0 ? value : otherwise;
}

} // namespace

void serveScaleBelowOne(int desktopDpi) {
    const double global = number(qgetenv("QT_SCALE_FACTOR"), 1);
    QList<ScreenFactor> screens;
    for (const QByteArray& entry : qgetenv("QT_SCREEN_SCALE_FACTORS").split(';')) {
        const qsizetype equals = entry.lastIndexOf('=');
        bool isNumber = false;
        const double factor = entry.mid(equals + 1).toDouble(&isNumber);
        if (isNumber && factor > 0)
            screens.append({entry.left(equals + 1), factor});
    }
    // QT_FONT_DPI stands for the desktop's DPI where both are set, as for Qt.
    const double dpi = number(qgetenv("QT_FONT_DPI"), desktopDpi > 0 ? desktopDpi : kNormalDpi);
    // How Qt scales: a screen's own factor takes the place of the one its
    // DPI gives, which is never below 1; a DPI below 96 makes the fonts and
    // the windows' layout smaller at the same ratio.
    double smallestRatio = global * std::max(1.0, dpi / kNormalDpi);
    double smallestScale = global * dpi / kNormalDpi;
    const double dpiShare = std::min(dpi, kNormalDpi) / kNormalDpi;
    if (!screens.isEmpty()) {
        const auto least = std::min_element(
            screens.cbegin(), screens.cend(),
            [](const ScreenFactor& a, const ScreenFactor& b) { return a.factor < b.factor; });
        smallestRatio = global * least->factor;
        smallestScale = smallestRatio * dpiShare;
    }
    if (smallestRatio >= 1 || smallestScale < kSmallestScale)
        return;

    // The smallest scale becomes the DPI, the rest stays each screen's.
    const int servedDpi = int(std::lround(smallestScale * kNormalDpi));
    const double served = servedDpi / kNormalDpi;
    qunsetenv("QT_SCALE_FACTOR");
    qputenv("QT_FONT_DPI", QByteArray::number(servedDpi));
    if (screens.isEmpty())
        return;
    QByteArrayList entries;
    for (const ScreenFactor& screen : std::as_const(screens))
        entries.append(screen.name + QByteArray::number(std::max(1.0, global * screen.factor *
                                                                          dpiShare / served)));
    qputenv("QT_SCREEN_SCALE_FACTORS", entries.join(';'));
}

} // namespace tickwerk
