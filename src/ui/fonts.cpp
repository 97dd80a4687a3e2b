// SPDX-License-Identifier: MIT
#include "fonts.h"

#include <QStringList>

namespace tickwerk {
namespace {

QFont face(const QString& family, qreal pointSize, QFont::Weight weight = QFont::Normal) {
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setWeight(weight);
    return font;
}

} // namespace

void installFontSubstitutes() {
    const QStringList sans{QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial"),
                           QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")};
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
    QFont::insertSubstitutions(QStringLiteral("Arial"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")});
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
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
