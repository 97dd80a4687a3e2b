// SPDX-License-Identifier: MIT
// The program's lines as a manual page shows them, read from the page as
// `man` renders it: each bold line that starts with "tickwerk: ", its parts in
// italics standing for any value.
#pragma once

#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace tickwerk::testing {

// Empty where `man` cannot render the page.
inline QList<QRegularExpression> manualPageLines(const QString& page) {
    QProcess man;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Bold and italics as a terminal of old prints them, over one line each.
    environment.insert(QStringLiteral("MAN_KEEP_FORMATTING"), QStringLiteral("1"));
    environment.insert(QStringLiteral("MANWIDTH"), QStringLiteral("1000"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    man.setProcessEnvironment(environment);
    man.start(QStringLiteral("man"), {QStringLiteral("-l"), page});
    if (!man.waitForFinished(30000) || man.exitCode() != 0)
        return {};
    QList<QRegularExpression> lines;
    const QStringList rendered = QString::fromUtf8(man.readAllStandardOutput()).split(u'\n');
    for (const QString& line : rendered) {
        // "X\bX" is a bold X, "_\bX" an italic one; "_\b_" either, as its
        // neighbour is.
        QString pattern;
        QString text;   // from the first letter on
        QString spaces; // after italics, until what comes next tells
        bool italic = false;
        bool startsBold = false;
        for (qsizetype i = 0; i < line.size(); ++i) {
            QChar shown = line.at(i);
            bool isItalic = false;
            bool isBold = false;
            if (i + 2 < line.size() && line.at(i + 1) == u'\b') {
                shown = line.at(i + 2);
                isItalic = line.at(i) == u'_' && (shown != u'_' || italic);
                isBold = !isItalic;
                i += 2;
            }
            if (text.isEmpty() && shown.isSpace())
                continue;
            if (text.isEmpty())
                startsBold = isBold;
            text += shown;
            // Spaces are neither bold nor italic: between italics, one value's.
            if (shown.isSpace() && italic && !isBold) {
                spaces += shown;
                continue;
            }
            if (!isItalic)
                pattern += QRegularExpression::escape(spaces) + QRegularExpression::escape(shown);
            else if (!italic)
                pattern += QStringLiteral(".+");
            spaces.clear();
            italic = isItalic;
        }
        if (startsBold && text.startsWith(QLatin1String("tickwerk: ")))
            lines.append(QRegularExpression(u'^' + pattern + u'$'));
    }
    return lines;
}

// The first of the program's lines in that text that none of the page's
// matches; empty when each of them has its line there.
inline QString lineMissingFrom(const QList<QRegularExpression>& page, const QString& errors) {
    for (const QString& line : errors.split(u'\n')) {
        if (!line.startsWith(QLatin1String("tickwerk: ")))
            continue;
        bool found = false;
        for (const QRegularExpression& shown : page)
            found = found || shown.match(line).hasMatch();
        if (!found)
            return line;
    }
    return {};
}

} // namespace tickwerk::testing
