// SPDX-License-Identifier: MIT
#pragma once

#include <QtMessageHandler>

namespace tickwerk {

// Before the application object is made, asks the X11 and Wayland displays
// that the toolkit will try, in its order, to answer, up to the first one
// that does. One that takes the connection and never answers would keep the
// toolkit waiting for ever: then one line says which displays did not
// answer, and the program ends with status 1.
void leaveUnlessDisplayAnswers(int argc, char* argv[]);

// Before anything else: raises the limit of open files as far as the
// program needs, where only the soft limit is lower; where the hard limit is
// lower too, says so in one line, with the limit, and ends the program with
// status 1. The toolkit would fail for want of them at random places.
void leaveUnlessEnoughFileHandles();

// While the toolkit starts, holds back its messages. If it cannot start,
// prints one line that says what failed instead of aborting: the display
// when an X11 or Wayland display does not answer (then nothing else), or
// else the platform plugin that is unknown or cannot start, followed by the
// toolkit's own messages; and exits with status 1. From then on, while the
// program runs, a thread that the system refuses the toolkit ends it with
// one line and status 1 too: the toolkit would wait for it for ever.
class StartupGuard {
public:
    StartupGuard();
    ~StartupGuard();
    StartupGuard(const StartupGuard&) = delete;
    StartupGuard& operator=(const StartupGuard&) = delete;

    // Once the application object exists: hands the held messages on, after
    // one line that says so if the platform has no screen to show windows
    // on, or one of fewer colours than windows are painted in. Returns
    // whether there is a screen to paint on; without, start-up has failed.
    [[nodiscard]] bool release();

private:
    void replayHeldMessages();

    QtMessageHandler previous_ = nullptr;
    bool active_ = true;
};

} // namespace tickwerk
