// SPDX-License-Identifier: MIT
#include "process.h"

#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

namespace tickwerk {

std::optional<long> fileHandleLimit(long wanted) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::nullopt;
    if (limit.rlim_cur < rlim_t(wanted) && (limit.rlim_max == RLIM_INFINITY ||
                                             limit.rlim_max >= rlim_t(wanted))) {
        // Only the soft limit is low: as much as is wanted, no more.
        rlimit raised = limit;
        raised.rlim_cur = rlim_t(wanted);
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0)
            limit = raised;
    }
    return long(limit.rlim_cur);
}

void startOver(char* argv[]) {
    std::fflush(stderr);
    // The toolkit's own files and sockets close on exec.
    const QByteArray program = QFile::encodeName(QCoreApplication::applicationFilePath());
    execv(program.constData(), argv);
}

} // namespace tickwerk
