// SPDX-License-Identifier: MIT
#include "font_preload.h"

#include <fontconfig/fontconfig.h>
#include <malloc.h>

#include <system_error>

namespace tickwerk {

FontPreload::FontPreload() {
#ifdef M_ARENA_MAX
    // glibc gives each new thread a heap of its own, kept after the thread
    // ends (about 80 KiB here); the reader and the toolkit's few threads
    // share the main one instead, which they seldom touch at once.
    mallopt(M_ARENA_MAX, 1);
#endif
    try {
        // fontconfig keeps the configuration it loads first; the toolkit's
        // own call then finds it loaded.
        reader_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to spare (a process limit): the toolkit reads it itself.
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
