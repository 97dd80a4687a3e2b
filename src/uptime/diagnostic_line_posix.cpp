// SPDX-License-Identifier: MIT
#include "diagnostic_line.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>

namespace tickwerk {
namespace {

// Whether stderr takes a write now. For a pipe that means room for PIPE_BUF
// bytes, which a write of no more than that fills at once.
bool writableNow() {
    pollfd stream{STDERR_FILENO, POLLOUT, 0};
    int ready = 0;
    do
        ready = ::poll(&stream, 1, 0);
    while (ready < 0 && errno == EINTR);
    return ready == 1 && (stream.revents & (POLLOUT | POLLERR | POLLHUP | POLLNVAL)) == POLLOUT;
}

} // namespace

void writeDiagnosticLine(std::string_view line) {
    std::string text(line);
    text += '\n';
    // In pieces of PIPE_BUF bytes, each of them whole; the rest of a line
    // that stops fitting is dropped.
    std::string_view rest = text;
    while (!rest.empty() && writableNow()) {
        const std::string_view piece = rest.substr(0, PIPE_BUF);
        const ssize_t written = ::write(STDERR_FILENO, piece.data(), piece.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        rest.remove_prefix(std::size_t(written));
    }
}

} // namespace tickwerk
