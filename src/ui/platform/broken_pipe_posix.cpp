// SPDX-License-Identifier: MIT
#include "broken_pipe.h"

#include <csignal>

namespace tickwerk {

void ignoreBrokenPipes() {
    std::signal(SIGPIPE, SIG_IGN);
}

} // namespace tickwerk
