// SPDX-License-Identifier: MIT
#include "scale_settings.h"

#include "layout/twips.h"
#include "leave.h"
#include "tickwerk_messages.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <QtGlobal>

#include <algorithm>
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
    sayLine(filledIn(kSettingIgnored, name + '=' + value, why));
}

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

// One setting that scales the main window, and by how much.
struct ScaleSetting {
    QByteArray name;
    QByteArray value;
    double factor;
};

// The settings that scale the main window, as Qt 6 combines them: its
// global factor times the screen's, which QT_SCREEN_SCALE_FACTORS gives
// where set, else the font DPI over 96 (QT_FONT_DPI before Xft.dpi). With
// Qt's scaling off, the font DPI alone scales the screen. Of the screens'
// factors, the largest where the window is `tooLarge`, else the smallest.
QList<ScaleSetting> scaleSettings(int xftDpi, bool tooLarge) {
    QList<ScaleSetting> settings;
    bool isNumber = false;
    const double globalFactor = qgetenv("QT_SCALE_FACTOR").toDouble(&isNumber);
    if (isNumber)
        settings.append({"QT_SCALE_FACTOR", qgetenv("QT_SCALE_FACTOR"), globalFactor});
    const QList<double> factors = screenFactors();
    const bool qtScales = !qEnvironmentVariableIsSet("QT_ENABLE_HIGHDPI_SCALING") ||
                          qEnvironmentVariableIntValue("QT_ENABLE_HIGHDPI_SCALING") != 0;
    if (qtScales && !factors.isEmpty())
        settings.append({"QT_SCREEN_SCALE_FACTORS", qgetenv("QT_SCREEN_SCALE_FACTORS"),
                         tooLarge ? *std::max_element(factors.begin(), factors.end())
                                  : *std::min_element(factors.begin(), factors.end())});
    else if (const std::optional<int> dpi = fontDpiVariable())
        settings.append({"QT_FONT_DPI", QByteArray::number(*dpi), *dpi / kNormalDpi});
    else if (xftDpi > 0)
        settings.append({"Xft.dpi", QByteArray::number(xftDpi), xftDpi / kNormalDpi});
    return settings;
}

double scaleOf(const QList<ScaleSetting>& settings) {
    double scale = 1;
    for (const ScaleSetting& setting : settings)
        scale *= setting.factor;
    return scale;
}

// An X resource cannot be unset for one program; a font DPI of 96 sets it
// aside.
void setAside(const QByteArray& name) {
    if (name == "Xft.dpi")
        qputenv("QT_FONT_DPI", QByteArray::number(int(kNormalDpi)));
    else
        qunsetenv(name.constData());
}

void ignoreSettingsOutOfRange(int xftDpi) {
    const QByteArray setting = qgetenv("QT_SCALE_FACTOR");
    bool isNumber = false;
    // Read as the toolkit reads it; what it does not read as a number, it
    // leaves alone itself.
    if (const double factor = setting.toDouble(&isNumber); isNumber && !isUsable(factor)) {
        sayIgnored("QT_SCALE_FACTOR", setting, kFactorRange);
        setAside("QT_SCALE_FACTOR");
    }
    const QList<double> factors = screenFactors();
    if (!std::all_of(factors.begin(), factors.end(), isUsable)) {
        sayIgnored("QT_SCREEN_SCALE_FACTORS", qgetenv("QT_SCREEN_SCALE_FACTORS"), kFactorRange);
        setAside("QT_SCREEN_SCALE_FACTORS");
    }
    if (const std::optional<int> dpi = fontDpiVariable(); dpi && !isUsable(*dpi / kNormalDpi)) {
        sayIgnored("QT_FONT_DPI", qgetenv("QT_FONT_DPI"), kDpiRange);
        setAside("QT_FONT_DPI");
    }
    // QT_FONT_DPI stands for the desktop's DPI where set.
    if (!fontDpiVariable() && xftDpi > 0 && !isUsable(xftDpi / kNormalDpi)) {
        sayIgnored("Xft.dpi", QByteArray::number(xftDpi), kDpiRange);
        setAside("Xft.dpi");
    }
}

} // namespace

void keepUsableScaleSettings(QSize screenPixels, int xftDpi, QSize clientTwips) {
    ignoreSettingsOutOfRange(xftDpi);
    if (screenPixels.isEmpty())
        return;
    // Until the window fits, the setting most to blame goes, one at a time.
    for (;;) {
        // In device pixels, against the window at 96 DPI unscaled.
        const double largest = scaleOf(scaleSettings(xftDpi, true));
        const QSize window = TwipsScale(kNormalDpi * largest, kNormalDpi * largest)
                                 .size(clientTwips.width(), clientTwips.height());
        const bool tooLarge =
            window.width() > screenPixels.width() || window.height() > screenPixels.height();
        const bool tooSmall = !(scaleOf(scaleSettings(xftDpi, false)) >= kSmallestScaleFactor);
        if (!tooLarge && !tooSmall)
            return;
        const QList<ScaleSetting> settings = scaleSettings(xftDpi, tooLarge);
        const ScaleSetting* blamed = nullptr;
        for (const ScaleSetting& setting : settings) {
            if (tooLarge && setting.factor > 1 && (!blamed || setting.factor > blamed->factor))
                blamed = &setting;
            if (tooSmall && setting.factor < 1 && (!blamed || setting.factor < blamed->factor))
                blamed = &setting;
        }
        if (!blamed)
            return;
        sayIgnored(blamed->name, blamed->value, tooLarge ? kWindowTooLarge : kTextTooSmall);
        setAside(blamed->name);
    }
}

} // namespace tickwerk
