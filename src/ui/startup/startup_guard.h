// SPDX-License-Identifier: MIT
#pragma once

#include "display_check.h"

#include <QList>

namespace tickwerk {

// While the toolkit starts, holds back its messages. If it cannot start,
// prints one line that says what failed instead of aborting, chosen from
// what the display check found of the `platforms` it tried: the displays
// that did not answer (then nothing else), or else the platform plugin that
// is unknown or cannot start, followed by the toolkit's own messages; and
// exits with status 1. From then on, while the program runs, a thread that
// the system refuses the toolkit ends it with one line and status 1 too.
class StartupGuard {
public:
    explicit StartupGuard(const QList<PlatformCheck>& platforms);
    ~StartupGuard();
    StartupGuard(const StartupGuard&) = delete;
    StartupGuard& operator=(const StartupGuard&) = delete;

    // Once the application object exists: hands the held messages on, after
    // one line that says so if the platform has no screen to show windows
    // on, or one of fewer colours than windows are painted in. Returns
    // whether there is a screen to paint on; without, start-up has failed.
    [[nodiscard]] bool release();
};

} // namespace tickwerk
