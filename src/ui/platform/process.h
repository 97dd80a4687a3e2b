// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

namespace tickwerk {

// The number of files the program may hold open at once, raised first to
// `wanted` where the system allows it; none where the system sets no such
// limit to a process.
std::optional<long> fileHandleLimit(long wanted);

} // namespace tickwerk
