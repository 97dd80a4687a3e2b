// SPDX-License-Identifier: MIT
#include "font_preload.h"

#include <fontconfig/fontconfig.h>
#include <locale.h>
#include <malloc.h>

#include <cstdlib>
#include <exception>

namespace tickwerk {

namespace {

// Reads the configuration in a "C" locale of the thread's own: meanwhile
// the toolkit sets the program's locale, and fontconfig reads its numbers
// ("1.2") in the locale of the moment, a German one with a decimal comma.
void readConfiguration() {
    const locale_t plain = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    if (plain)
        uselocale(plain);
    FcInit();
    if (plain) {
        uselocale(LC_GLOBAL_LOCALE);
        freelocale(plain);
    }
}

} // namespace

FontPreload::FontPreload() {
    // On X11 the toolkit takes the desktop's startup id out of the
    // environment as it connects, and fontconfig reads the environment
    // (HOME, XDG_CONFIG_HOME, ...): glibc may then miss a variable. Where a
    // desktop gave such an id, the toolkit reads the configuration itself.
    if (std::getenv("DESKTOP_STARTUP_ID"))
        return;
#ifdef M_ARENA_MAX
    // glibc gives each new thread a heap of its own, kept after the thread
    // ends (70 to 80 KiB for the reader's); the reader and the toolkit's
    // few threads share the main one instead, seldom at the same time.
    mallopt(M_ARENA_MAX, 1);
#endif
    try {
        // fontconfig keeps the configuration it loads first; the toolkit's
        // own call then finds it loaded.
        reader_ = std::thread(readConfiguration);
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
