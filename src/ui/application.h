// SPDX-License-Identifier: MIT
#pragma once

namespace tickwerk {

// Starts the toolkit, shows the main window and runs the event loop until the
// last window is closed or the user ends the program. Returns the exit status.
int runApplication(int argc, char* argv[]);

} // namespace tickwerk
