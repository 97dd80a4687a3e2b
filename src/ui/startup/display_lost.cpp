// SPDX-License-Identifier: MIT
#include "display_lost.h"

#include "display_check.h"
#include "leave.h"
#include "platform/display_connection.h"
#include "tickwerk_messages.h"

#include <QByteArray>

namespace tickwerk {
namespace {

// Keeps the line that names the display ready from start-up, so noteDisplayName() must run before
// leaveIfDisplayLost() can leave with it.
QByteArray lostLine; // made before it is needed: leaving allocates nothing more

} // namespace

void noteDisplayName(int argc, char* argv[]) {
    const QByteArray option = toolkitOption(argc, argv, "-display");
    // The option wins over the variable, as when the display was asked: "--display :1" gives
    // "-display :1"; without it, DISPLAY set to ":0" gives "DISPLAY=:0".
    const QByteArray named =
        option.isEmpty() ? "DISPLAY=" + qgetenv("DISPLAY") : "-display " + option;
    lostLine = filledIn(kDisplayLost, named);
}

void watchDisplayConnection() {
    rememberDisplayConnection();
}

void leaveIfDisplayLost() {
    if (displayConnectionBroken())
        leaveWithLine(lostLine);
}

} // namespace tickwerk
