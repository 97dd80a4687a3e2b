// SPDX-License-Identifier: MIT
#include "process.h"

#include <sys/resource.h>

namespace tickwerk {

std::optional<long> fileHandleLimit(long wanted) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::nullopt;
    if (limit.rlim_cur < rlim_t(wanted) &&
        (limit.rlim_max == RLIM_INFINITY || limit.rlim_max >= rlim_t(wanted))) {
        // Only the soft limit is low: as much as is wanted, no more.
        rlimit raised = limit;
        raised.rlim_cur = rlim_t(wanted);
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0)
            limit = raised;
    }
    return long(limit.rlim_cur);
}

} // namespace tickwerk
