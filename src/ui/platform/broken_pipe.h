// SPDX-License-Identifier: MIT
#pragma once

namespace tickwerk {

// Nobody may read what goes to stderr (`tickwerk 2>&1 >/dev/null | true`):
// a write there then fails quietly instead of ending the program.
void ignoreBrokenPipes();

} // namespace tickwerk
