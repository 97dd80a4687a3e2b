// SPDX-License-Identifier: MIT
#include "diagnostic_line.h"

#include <cstdio>
#include <string>

namespace tickwerk {

// A console or a file on Windows; a plain write.
void writeDiagnosticLine(std::string_view line) {
    std::string text(line);
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

} // namespace tickwerk
