// SPDX-License-Identifier: MIT
#pragma once

#include <QtMessageHandler>

namespace tickwerk {

// While the toolkit starts, holds back its messages. If it cannot start,
// prints one line that says what failed instead of aborting: the display
// when an X11 or Wayland display does not answer (then nothing else), or
// else the platform plugin that is unknown or cannot start, followed by the
// toolkit's own messages; and exits with status 1.
class StartupGuard {
public:
    StartupGuard();
    ~StartupGuard();
    StartupGuard(const StartupGuard&) = delete;
    StartupGuard& operator=(const StartupGuard&) = delete;

    // Once the application object exists: hands the held messages on, after
    // one line that says so if the platform has no screen to show windows
    // on. Returns whether there is one; without, start-up has failed.
    [[nodiscard]] bool release();

private:
    void replayHeldMessages();

    QtMessageHandler previous_ = nullptr;
    bool active_ = true;
};

} // namespace tickwerk
