// SPDX-License-Identifier: MIT
#include "font_preload.h"

#include <fontconfig/fontconfig.h>
#include <malloc.h>

#include <exception>

namespace tickwerk {

FontPreload::FontPreload() {
#ifdef M_ARENA_MAX
    // glibc gives each new thread a heap of its own, kept after the thread
    // ends (70 to 80 KiB for the reader's); the reader and the toolkit's
    // few threads share the main one instead, seldom at the same time.
    mallopt(M_ARENA_MAX, 1);
#endif
    try {
        // fontconfig keeps the configuration it loads first; the toolkit's
        // own call then finds it loaded.
        reader_ = std::thread([] { FcInit(); });
    } catch (const std::exception&) {
        // No thread to spare (a process limit) or no memory for one: the
        // toolkit reads it itself, or says itself that it cannot start.
    }
}

FontPreload::~FontPreload() {
    finish();
}

void FontPreload::finish() {
    if (reader_.joinable())
        reader_.join();
}

} // namespace tickwerk
