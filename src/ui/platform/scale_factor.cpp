// SPDX-License-Identifier: MIT
#include "scale_factor.h"

#include "layout/twips.h"
#include "process.h"
#include "x_resources.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QGuiApplication>
#include <QList>
#include <QScreen>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace tickwerk {
namespace {

// From a quarter to eight times the normal size, for each setting alone.
// Below, the text is under three pixels high; above, even the small main
// window is wider than most screens and its back buffer weighs megabytes.
// Qt itself takes anything, and draws nothing at 0, nan or inf, a 1 x 1
// window at -1, a 118 MB one at 1000.
constexpr double kSmallestScaleFactor = 0.25;
constexpr double kLargestScaleFactor = 8;
// The font DPI that scales by 1; 24 to 768 are the same quarter to eight.
constexpr double kNormalDpi = 96;

bool isUsable(double factor) {
    return factor >= kSmallestScaleFactor && factor <= kLargestScaleFactor; // false for nan
}

void sayIgnored(const QByteArray& name, const QByteArray& value, const char* why) {
    std::fprintf(stderr, "tickwerk: %s=%s wird nicht beachtet (%s).\n", name.constData(),
                 value.constData(), why);
    std::fflush(stderr);
}

constexpr char kFactorRange[] = "möglich sind 0,25 bis 8";
constexpr char kDpiRange[] = "möglich sind 24 bis 768";

// The factors of QT_SCREEN_SCALE_FACTORS, "1.5;2" or "HDMI-1=1.5;DP-2=2",
// that the toolkit reads as numbers.
QList<double> screenFactors() {
    QList<double> factors;
    for (const QByteArray& entry : qgetenv("QT_SCREEN_SCALE_FACTORS").split(';')) {
        bool isNumber = false;
        const double factor = entry.mid(entry.lastIndexOf('=') + 1).toDouble(&isNumber);
        if (isNumber)
            factors.append(factor);
    }
    return factors;
}

// QT_FONT_DPI as the toolkit reads it; it leaves 0 and below alone.
std::optional<int> fontDpiVariable() {
    bool isNumber = false;
    const int dpi = qEnvironmentVariableIntValue("QT_FONT_DPI", &isNumber);
    return isNumber && dpi > 0 ? std::optional<int>(dpi) : std::nullopt;
}

// One setting that scales the windows, and by how much.
struct ScaleSetting {
    QByteArray name;
    QByteArray value;
    double factor;
    bool inRange;
};

// The settings that scale the main window, each with the factor it is most
// to blame for a window `tooLarge` or too small.
QList<ScaleSetting> scaleSettings(bool tooLarge) {
    QList<ScaleSetting> settings;
    bool isNumber = false;
    const double globalFactor = qgetenv("QT_SCALE_FACTOR").toDouble(&isNumber);
    if (isNumber)
        settings.append({"QT_SCALE_FACTOR", qgetenv("QT_SCALE_FACTOR"), globalFactor, true});
    const QList<double> factors = screenFactors();
    if (!factors.isEmpty())
        settings.append({"QT_SCREEN_SCALE_FACTORS", qgetenv("QT_SCREEN_SCALE_FACTORS"),
                         tooLarge ? *std::max_element(factors.begin(), factors.end())
                                  : *std::min_element(factors.begin(), factors.end()),
                         true});
    // QT_FONT_DPI stands for the desktop's DPI where set.
    if (const std::optional<int> dpi = fontDpiVariable())
        settings.append({"QT_FONT_DPI", QByteArray::number(*dpi), *dpi / kNormalDpi, true});
    else if (const std::optional<int> desktopDpi = xftDpi(); desktopDpi && *desktopDpi > 0)
        settings.append({"Xft.dpi", QByteArray::number(*desktopDpi), *desktopDpi / kNormalDpi,
                         isUsable(*desktopDpi / kNormalDpi)});
    return settings;
}

} // namespace

void ignoreUnusableScaleFactor() {
    const QByteArray setting = qgetenv("QT_SCALE_FACTOR");
    bool isNumber = false;
    // Read as the toolkit reads it; what it does not read as a number, it
    // leaves alone itself.
    const double factor = setting.toDouble(&isNumber);
    if (isNumber && !isUsable(factor)) {
        qunsetenv("QT_SCALE_FACTOR");
        sayIgnored("QT_SCALE_FACTOR", setting, kFactorRange);
    }

    const QList<double> factors = screenFactors();
    if (!std::all_of(factors.begin(), factors.end(), isUsable)) {
        sayIgnored("QT_SCREEN_SCALE_FACTORS", qgetenv("QT_SCREEN_SCALE_FACTORS"), kFactorRange);
        qunsetenv("QT_SCREEN_SCALE_FACTORS");
    }

    if (const std::optional<int> dpi = fontDpiVariable(); dpi && !isUsable(*dpi / kNormalDpi)) {
        sayIgnored("QT_FONT_DPI", qgetenv("QT_FONT_DPI"), kDpiRange);
        qunsetenv("QT_FONT_DPI");
    }
}

void startOverUnlessWindowFits(QSize clientTwips, char* argv[]) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Window and screen in the screen's device-independent pixels: the
    // device pixel ratio scales both alike.
    const QSize window = TwipsScale::of(screen).size(clientTwips.width(), clientTwips.height());
    const QSize room = screen->availableGeometry().size();
    const bool tooLarge = window.width() > room.width() || window.height() > room.height();
    // In device pixels, against the window at 96 DPI unscaled.
    const double scale = screen->devicePixelRatio() * screen->logicalDotsPerInchY() / kNormalDpi;
    const bool tooSmall = !(scale >= kSmallestScaleFactor);
    if (!tooLarge && !tooSmall)
        return;

    const QList<ScaleSetting> settings = scaleSettings(tooLarge);
    const ScaleSetting* blamed = nullptr;
    for (const ScaleSetting& setting : settings) {
        // A desktop DPI out of all measure goes first, as a setting of the
        // environment would have gone before.
        if (!setting.inRange) {
            blamed = &setting;
            break;
        }
        if (tooLarge && setting.factor > 1 && (!blamed || setting.factor > blamed->factor))
            blamed = &setting;
        if (tooSmall && setting.factor < 1 && (!blamed || setting.factor < blamed->factor))
            blamed = &setting;
    }
    if (!blamed)
        return;

    sayIgnored(blamed->name, blamed->value,
               !blamed->inRange ? kDpiRange
               : tooLarge       ? "das Fenster wäre größer als der Bildschirm"
                                : "die Schrift wäre zu klein zum Lesen");
    if (blamed->name == "Xft.dpi")
        qputenv("QT_FONT_DPI", QByteArray::number(int(kNormalDpi)));
    else
        qunsetenv(blamed->name.constData());
    startOver(argv);
}

} // namespace tickwerk
