// SPDX-License-Identifier: MIT
// The plain version: the comparison window whose 100 ms timer writes a new
// figure into label 1 every tick, and texts that change once a minute and
// once a second into labels 2 and 3. The cheapest program that does the same
// visible work as Tickwerk.
#include "comparison_window.h"

#include <QDeadlineTimer>
#include <QTime>
#include <QTimer>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    comparison::Window shown(QStringLiteral("Tickwerk plain"));

    QTimer timer;
    timer.setTimerType(Qt::CoarseTimer);
    QObject::connect(&timer, &QTimer::timeout, [&shown] {
        // The monotonic clock counts from boot, as Tickwerk's counter does.
        const qint64 ms = QDeadlineTimer::current().deadline();
        shown.labels[0]->setText(
            QStringLiteral("Der Computer l\u00e4uft schon %1 Millisekunden.").arg(ms));
        shown.labels[1]->setText(QStringLiteral("Das sind etwa %1 Stunden und %2 Minuten!")
                                     .arg(ms / 3'600'000)
                                     .arg(ms / 60'000 % 60));
        shown.labels[2]->setText(
            QStringLiteral("Es ist %1 Uhr.").arg(QTime::currentTime().toString(u"HH:mm:ss")));
    });
    timer.start(100);

    shown.window.show();
    return QApplication::exec();
}
