// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

namespace tickwerk {

// The number of files the program may hold open at once, raised first to
// `wanted` where the system allows it; none where the system sets no such
// limit to a process.
std::optional<long> fileHandleLimit(long wanted);

// Runs the program anew with the arguments it was started with (the
// original `argv`, before the toolkit took its own out) and the environment
// as it is now; this run does not come back. Returns only where that fails.
void startOver(char* argv[]);

} // namespace tickwerk
