// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace tickwerk {

// Writes one line of diagnostics, with its newline, to stderr if stderr can
// take it now; otherwise drops it. stderr may be a full pipe or a FIFO that
// nobody reads, and a line must never hold the program up. The stream itself
// is left blocking: other processes may share it.
void writeDiagnosticLine(std::string_view line);

} // namespace tickwerk
