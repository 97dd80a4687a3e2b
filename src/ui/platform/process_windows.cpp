// SPDX-License-Identifier: MIT
#include "process.h"

namespace tickwerk {

// Windows sets no small limit on the handles of a process.
std::optional<long> fileHandleLimit(long) {
    return std::nullopt;
}

} // namespace tickwerk
