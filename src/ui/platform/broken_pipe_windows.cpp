// SPDX-License-Identifier: MIT
#include "broken_pipe.h"

namespace tickwerk {

// A write to a closed pipe fails with an error here and sends no signal.
void ignoreBrokenPipes() {}

} // namespace tickwerk
