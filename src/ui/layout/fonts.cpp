// SPDX-License-Identifier: MIT
#include "fonts.h"

#include "diagnostic_line.h"
#include "system_faces.h"
#include "tickwerk_faces.h"
#include "tickwerk_messages.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

namespace tickwerk {
namespace {

// Each classic face, then the faces that stand in for it, best first.
const QList<QStringList>& faceLists() {
    static const QList<QStringList> lists = [] {
        QList<QStringList> all;
        for (const char* list : kFaceLists)
            all.append(QString::fromUtf8(list).split(u','));
        return all;
    }();
    return lists;
}

// The first of `family` and the faces that stand in for it that is installed
// and scalable, else the first installed. A face of fixed sizes (Windows' own
// "MS Sans Serif" is a bitmap face) can neither follow the screen's scale nor
// be made smaller to keep a text whole; its scalable stand-in can.
// A font that names the face found spares Qt gathering a list of every
// installed face to fall back on. Whether a face is installed is read from
// the list of families: QFontDatabase::hasFamily() has fontconfig resolve a
// missing face as an alias, which is slow. The windows ask a dozen times as
// they open, so the answers are kept until the application's fonts change.
QString installedFace(const QString& family) {
    static QHash<QString, QString> found;
    static QSet<QString> families; // case-folded, without foundries
    static const bool forgetsOnChange = [] {
        if (qGuiApp)
            QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, [] {
                found.clear();
                families.clear();
            });
        return qGuiApp != nullptr;
    }();
    if (!forgetsOnChange) {
        found.clear();
        families.clear();
    }
    if (const auto known = found.constFind(family); known != found.cend())
        return *known;
    if (families.isEmpty())
        for (const QString& name : QFontDatabase::families()) {
            // "Family [Foundry]" where two foundries have a family of one name
            const qsizetype foundry = name.indexOf(QLatin1String(" ["));
            families.insert(name.left(foundry < 0 ? name.size() : foundry).toCaseFolded());
        }
    QString installed;
    for (const QStringList& list : faceLists()) {
        if (list.first() != family)
            continue;
        for (const QString& candidate : list) {
            if (!families.contains(candidate.toCaseFolded()))
                continue;
            if (QFontDatabase::isSmoothlyScalable(candidate)) {
                installed = candidate;
                break;
            }
            if (installed.isEmpty())
                installed = candidate;
        }
    }
    if (installed.isEmpty())
        installed = family;
    found.insert(family, installed);
    return installed;
}

QFont face(const QString& family, qreal pointSize, QFont::Weight weight = QFont::Normal) {
    QFont font(installedFace(family));
    font.setPointSizeF(pointSize);
    font.setWeight(weight);
    return font;
}

} // namespace

void installFontSubstitutes() {
    for (const QStringList& list : faceLists()) {
        if (isSystemFace(list.first()))
            continue;
        QFont::insertSubstitutions(list.first(), list.mid(1));
    }
    // Without a font that has letters (a minimal system, an empty font
    // configuration, only broken font files) every text is drawn as boxes;
    // the windows still open, and the user is told why they cannot be read.
    if (!QFontMetrics(msSansSerif()).inFont(u'E')) {
        writeDiagnosticLine(
            ("tickwerk: " + QString::fromUtf8(kFontMissing).arg(faceLists().first().first()))
                .toStdString());
    }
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
