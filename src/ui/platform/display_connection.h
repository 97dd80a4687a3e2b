// SPDX-License-Identifier: MIT
#pragma once

namespace tickwerk {

// Once the application object exists: keeps the toolkit's own connection to
// an X server, if it has one.
void rememberDisplayConnection();

// Whether that connection has broken (the X server died or went away).
// Asks nobody: what the connection already knows.
bool displayConnectionBroken();

} // namespace tickwerk
