// SPDX-License-Identifier: MIT
#include "fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace tickwerk {
namespace {

// The font holds only the requested family name. Qt looks up substitutes when it matches the font,
// so none are resolved here. Fractional sizes such as 9.75 are kept.
QFont face(const QString& family, qreal pointSize, QFont::Weight weight = QFont::Normal) {
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setWeight(weight);
    return font;
}

// Elsewhere every face gets its substitutes; on Windows, where these faces are
// the system's own, only one that is missing.
void substitute(const QString& family, const QStringList& substitutes) {
#ifdef Q_OS_WIN
    // Reads the font database, so the application object must already exist.
    if (QFontDatabase::families().contains(family, Qt::CaseInsensitive))
        return;
#endif
    QFont::insertSubstitutions(family, substitutes);
}

} // namespace

// Call once the QApplication exists and before the first window lays out its texts, which are
// measured in these fonts.
void installFontSubstitutes() {
    const QStringList sans{QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial"),
                           QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")};
    substitute(QStringLiteral("MS Sans Serif"), sans);
    substitute(QStringLiteral("Arial"),
               {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")});
    substitute(QStringLiteral("Times New Roman"),
               {QStringLiteral("Liberation Serif"), QStringLiteral("Tinos")});
}

QFont msSansSerif(qreal pointSize, QFont::Weight weight) {
    return face(QStringLiteral("MS Sans Serif"), pointSize, weight);
}

QFont arial(qreal pointSize) {
    return face(QStringLiteral("Arial"), pointSize);
}

QFont timesNewRoman(qreal pointSize) {
    return face(QStringLiteral("Times New Roman"), pointSize);
}

} // namespace tickwerk
