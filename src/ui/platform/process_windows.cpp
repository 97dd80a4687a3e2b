// SPDX-License-Identifier: MIT
#include "process.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace tickwerk {

// Windows sets no small limit on the handles of a process.
std::optional<long> fileHandleLimit(long) {
    return std::nullopt;
}

// Windows cannot replace a running program by another: the new run is
// waited for, and its status is this one's.
void startOver(char*[]) {
    std::fflush(stderr);
    QStringList arguments = QCoreApplication::arguments(); // as given, Qt's own too
    const QString program = arguments.takeFirst();
    QProcess run;
    run.setProcessChannelMode(QProcess::ForwardedChannels);
    run.setInputChannelMode(QProcess::ForwardedInputChannel);
    run.start(QCoreApplication::applicationFilePath(), arguments);
    if (!run.waitForStarted())
        return;
    run.waitForFinished(-1);
    std::_Exit(run.exitStatus() == QProcess::NormalExit ? run.exitCode() : 1);
}

} // namespace tickwerk
