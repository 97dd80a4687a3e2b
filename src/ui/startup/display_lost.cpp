// SPDX-License-Identifier: MIT
#include "display_lost.h"

#include "leave.h"
#include "platform/display_connection.h"

#include <QByteArray>
#include <QByteArrayView>

namespace tickwerk {
namespace {

QByteArray lostLine; // made before it is needed: leaving allocates nothing more

} // namespace

void noteDisplayName(int argc, char* argv[]) {
    QByteArray named = "DISPLAY=" + qgetenv("DISPLAY");
    for (int i = 1; i + 1 < argc; ++i)
        if (QByteArrayView(argv[i]) == "-display" || QByteArrayView(argv[i]) == "--display")
            named = "-display " + QByteArray(argv[i + 1]);
    lostLine = "Die Verbindung zur grafischen Anzeige ist abgebrochen (" + named + ").";
}

void watchDisplayConnection() {
    rememberDisplayConnection();
}

void leaveIfDisplayLost() {
    if (displayConnectionBroken())
        leaveWithLine(lostLine);
}

} // namespace tickwerk
