// SPDX-License-Identifier: MIT
#pragma once

#include <QtMessageHandler>

namespace tickwerk {

// While the toolkit starts, holds back its messages. If it cannot open a
// display, prints one line that names the problem and exits with status 1
// instead of aborting; once released, hands the held messages on.
class StartupGuard {
public:
    StartupGuard();
    ~StartupGuard();
    StartupGuard(const StartupGuard&) = delete;
    StartupGuard& operator=(const StartupGuard&) = delete;

    void release();

private:
    QtMessageHandler previous_ = nullptr;
    bool active_ = true;
};

} // namespace tickwerk
