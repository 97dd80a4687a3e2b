// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QLabel;

namespace tickwerk {

// The font in which every one of `texts` shows whole in the label, painted
// as the label paints it in its contents: `intended` wherever they fit in
// it, else the largest smaller size of the same face in which they all do.
// A face the system lacks falls back to one that may be wider; this keeps
// every word of the windows readable whatever faces are installed.
QFont wholeTextFont(const QLabel& label, const QFont& intended, const QStringList& texts);

// Keeps a line whose figures change whole in its label: the font is chosen
// for the widest figures each shape of line (its text less its digits) can
// hold, so that it does not change from tick to tick.
class WholeLine {
public:
    WholeLine(QLabel* label, QFont intended);

    // A line the label is about to show, or may show; of a shape not seen
    // before, it chooses the font anew.
    void fitTo(const QString& line);

    // Lines the label may show later, made and weighed only once it is about
    // to show a line, or is refit: a window starts without waiting for its
    // fonts. A font the label is given in between stands for them, as it
    // would had they been weighed at once.
    void foresee(std::function<QStringList()> lines);

    // Chooses the font anew, for the label's present size and screen.
    void refit();

private:
    QStringList learnForeseen();

    QLabel* label_;
    QFont intended_;
    QSet<QString> shapes_;
    QString lastShape_;
    std::vector<std::function<QStringList()>> foreseen_;
    QFont foreseenIn_;
};

} // namespace tickwerk
