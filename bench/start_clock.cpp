// SPDX-License-Identifier: MIT
// How long programs take from being started to their window being mapped,
// timed by the X server's own map event rather than by looking for the
// window again and again, which would give the X server work of its own. It
// watches the root window's children (a window manager maps its frame
// there), starts the programs in turns, one at a time, and ends each as soon
// as its window is mapped.
//
//   start_clock ROUNDS PROGRAM...
//
// Prints a line per start after a first round that is not counted (the
// programs may still be read from disk): the program's place among the
// arguments, from 0, and the milliseconds. Each round starts with the next
// program, so that drift on the machine spreads over all of them.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using Event = std::unique_ptr<xcb_generic_event_t, decltype(&std::free)>;

Event nextEvent(xcb_connection_t* connection) {
    return {xcb_poll_for_event(connection), &std::free};
}

// Starts the program with its output thrown away.
pid_t start(const char* program) {
    const pid_t pid = fork();
    if (pid == 0) {
        const int nowhere = open("/dev/null", O_WRONLY);
        dup2(nowhere, STDOUT_FILENO);
        dup2(nowhere, STDERR_FILENO);
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// Waits at most 10 s for the next window mapped on the root window, not
// counting menus and other windows the manager leaves alone.
std::optional<Clock::time_point> nextMapped(xcb_connection_t* connection) {
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    for (;;) {
        while (Event event = nextEvent(connection)) {
            if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY)
                continue;
            const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
            if (!map->override_redirect)
                return Clock::now();
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd socket{xcb_get_file_descriptor(connection), POLLIN, 0};
        if (left.count() <= 0 || poll(&socket, 1, int(left.count())) <= 0)
            return std::nullopt;
    }
}

} // namespace

int main(int argc, char* argv[]) {
    int rounds = 0;
    const std::string_view roundsText = argc > 1 ? argv[1] : "";
    if (argc < 3 ||
        std::from_chars(roundsText.data(), roundsText.data() + roundsText.size(), rounds).ec !=
            std::errc{} ||
        rounds < 1) {
        std::fprintf(stderr, "usage: %s ROUNDS PROGRAM...\n", argv[0]);
        return 2;
    }
    const int programs = argc - 2;

    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "start_clock: no X display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &events);
    xcb_flush(connection);

    for (int round = 0; round <= rounds; ++round) {
        for (int turn = 0; turn < programs; ++turn) {
            const int which = (turn + round) % programs;
            while (nextEvent(connection)) {
            }
            const auto started = Clock::now();
            const pid_t pid = start(argv[2 + which]);
            const std::optional<Clock::time_point> mapped = nextMapped(connection);
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
            if (!mapped) {
                std::fprintf(stderr, "start_clock: no window from %s\n", argv[2 + which]);
                return 1;
            }
            if (round > 0)
                std::printf("%d %.2f\n", which,
                            std::chrono::duration<double, std::milli>(*mapped - started).count());
            // The window manager lets go of the last window before the next.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    xcb_disconnect(connection);
    return 0;
}
