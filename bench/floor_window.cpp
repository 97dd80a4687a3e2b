// SPDX-License-Identifier: MIT
// The idle floor: the comparison window with a 100 ms timer whose handler
// does nothing. The labels keep the texts they were given at start.
#include "comparison_window.h"

#include <QTimer>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    comparison::Window shown(QStringLiteral("Tickwerk floor"));
    shown.labels[0]->setText(QStringLiteral("Der Computer l\u00e4uft schon 0 Millisekunden."));
    shown.labels[1]->setText(QStringLiteral("Das sind etwa 0 Stunden und 0 Minuten!"));
    shown.labels[2]->setText(QStringLiteral("Es ist 00:00:00 Uhr."));

    QTimer timer;
    timer.setTimerType(Qt::CoarseTimer);
    QObject::connect(&timer, &QTimer::timeout, [] {});
    timer.start(100);

    shown.window.show();
    return QApplication::exec();
}
