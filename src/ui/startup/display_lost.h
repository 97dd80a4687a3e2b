// SPDX-License-Identifier: MIT
#pragma once

namespace tickwerk {

// Before the application object exists: notes which display the toolkit
// will connect to, named as the user named it (-display or DISPLAY).
void noteDisplayName(int argc, char* argv[]);

// Once it exists: keeps an eye on the toolkit's connection to that display.
void watchDisplayConnection();

// If that connection has broken, as when the X server dies while the
// program runs, ends it with one line and status 1 (the toolkit would say
// so in English only). Asks nobody, so that it can be asked from a message
// handler.
void leaveIfDisplayLost();

} // namespace tickwerk
