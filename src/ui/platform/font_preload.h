// SPDX-License-Identifier: MIT
#pragma once

#include <thread>

namespace tickwerk {

// Reads the system's font configuration on a thread of its own while the
// toolkit connects to the display: a third of what the program does before
// its window shows, done by the time the window first asks for a font.
// Where the system keeps no such configuration, where no thread can be
// started, or where the toolkit changes the environment as it starts (an X11
// startup id), it does nothing and the toolkit reads it when it needs it.
class FontPreload {
public:
    FontPreload();
    ~FontPreload();
    FontPreload(const FontPreload&) = delete;
    FontPreload& operator=(const FontPreload&) = delete;

    // Waits until the configuration is read. Called before the first font
    // is asked for, which would otherwise read it a second time alongside.
    void finish();

private:
    std::thread reader_;
};

} // namespace tickwerk
