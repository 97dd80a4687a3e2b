// SPDX-License-Identifier: MIT
#include "leave.h"

#include "diagnostic_line.h"
#include "platform/process.h"
#include "tickwerk_messages.h"

#include <QByteArray>
#include <QString>

#include <cstdlib>

namespace tickwerk {

void sayLine(const QByteArray& line) {
    writeDiagnosticLine(("tickwerk: " + line).toStdString());
}

void writeToolkitMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    const QString message = qFormatLogMessage(type, context, text);
    if (!message.isNull())
        writeDiagnosticLine(message.toStdString());
}

void writeToolkitMessagesWithoutWaiting() {
    qInstallMessageHandler(writeToolkitMessage);
}

void leaveWithLine(const QByteArray& line) {
    sayLine(line);
    // Nothing of a half-started toolkit is left to clean up.
    std::_Exit(1);
}

void leaveForWantOfAThread() {
    leaveWithLine(kNoThread);
}

void leaveUnlessEnoughFileHandles() {
    // The toolkit holds about ten files open (the display's socket, the
    // session bus's, the event loops' wake-ups, fonts and plugins while they
    // load) and gives up, or aborts later in a thread of its own, without.
    constexpr long kFileHandlesNeeded = 16;
    const std::optional<long> limit = fileHandleLimit(kFileHandlesNeeded);
    if (limit && *limit < kFileHandlesNeeded)
        leaveWithLine(filledIn(kTooFewFileHandles, QByteArray::number(qlonglong(*limit)),
                               QByteArray::number(qlonglong(kFileHandlesNeeded))));
}

} // namespace tickwerk
